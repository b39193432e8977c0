/*
 * Keeps each language's wording in a constant table and hands out references and views into those
 * tables. TextsFor picks the table by language, and DayName goes through it to turn a weekday code
 * and a counting order into a name. The tables are built at compile time, so what is returned
 * stays valid for the whole run.
 */
#include "texts/LanguageTexts.h"

#include "texts/Version.h"

namespace orvalen {
namespace {

// The version is joined on as a neighbouring string literal, so ORVALEN_VERSION must stay a
// literal. The position of each day name is its meaning: entry 4 is Monday going forwards, entry 8
// + 4 = 12 is Friday going backwards.
constexpr LanguageTexts kEnglish{
    .weekdayCaption = "Orvalen. Ver. " ORVALEN_VERSION,
    .greeting = "Orvalen! Ver. " ORVALEN_VERSION ", Travimex",
    .dayLabel = "Day",
    .monthLabel = "Month",
    .yearLabel = "Year",
    .makerLabel = "°Travimex°",
    .computeButton = "&Result",
    .exitButton = "&Exit",
    .aboutButton = "&About",
    .emptyFieldMessage = "Error",
    .aboutCaption = "About",
    .productLine = "Orvalen",
    .versionLine = "Version " ORVALEN_VERSION,
    .makerLine = "°Travimex°",
    .creditLine = "Mila Dragneva - Fn: 1742",
    .closeButton = "&Close",
    .resultFieldName = "Weekday",
    .gaugeName = "Progress",
    .animationDescription = "A tear-off calendar whose day flips, beside a landscape where the sun and the moon take turns",
    .logoName = "Travimex logo",
    .dayNames = {"", "Wrong date", "Saturday", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                 "Wrong date", "Sunday", "Saturday", "Friday", "Thursday", "Wednesday", "Tuesday", "Monday"},
};

// The day names must keep the same positions as in the English table, since one index serves both.
// A field left out here would still compile and show as empty text.
constexpr LanguageTexts kBulgarian{
    .weekdayCaption = "Orvalen. Версия " ORVALEN_VERSION,
    .greeting = "Orvalen! Версия " ORVALEN_VERSION ", Travimex",
    .dayLabel = "Ден",
    .monthLabel = "Месец",
    .yearLabel = "Година",
    .makerLabel = "°Travimex°",
    .computeButton = "&Резултат",
    .exitButton = "&Изход",
    .aboutButton = "&About",
    .emptyFieldMessage = "Грешка",
    .aboutCaption = "°Travimex°",
    .productLine = "Orvalen",
    .versionLine = "Версия " ORVALEN_VERSION,
    .makerLine = "°Travimex°",
    .creditLine = "Мила Драгнева - Фн: 1742",
    .closeButton = "&Затвори",
    .resultFieldName = "Ден от седмицата",
    .gaugeName = "Напредък",
    .animationDescription = "Откъсвателен календар, чийто ден се сменя, до пейзаж, над който слънцето и луната се редуват",
    .logoName = "Логото на Travimex",
    .dayNames = {"", "Грешна дата", "Събота", "Неделя", "Понеделник", "Вторник", "Сряда", "Четвъртък", "Петък",
                 "Грешна дата", "Неделя", "Събота", "Петък", "Четвъртък", "Сряда", "Вторник", "Понеделник"},
};

constexpr LanguageWindowTexts kLanguageWindow{
    .caption = "°Travimex°",
    .frameCaption = "Choose Language",
    .english = "English",
    .bulgarian = "Bulgarian",
    .ok = "OK",
};

} // namespace

const LanguageTexts& TextsFor(Language language) noexcept
{
    // Any value other than Bulgarian gets the English table.
    return language == Language::Bulgarian ? kBulgarian : kEnglish;
}

const LanguageWindowTexts& LanguageWindowTextsFor() noexcept
{
    return kLanguageWindow;
}

std::string_view DayName(Language language, WeekdayCode code, DayOrder order) noexcept
{
    // Out-of-range codes never come from the engine; reading them as invalid keeps the lookup in bounds.
    const WeekdayCode safeCode = code >= 1 && code <= 8 ? code : kInvalidDateCode;
    // With the code held to 1..8, the highest entry is 8 + 8 = 16, the last of the 17.
    return TextsFor(language).dayNames[DayNameEntry(safeCode, order)];
}

} // namespace orvalen
