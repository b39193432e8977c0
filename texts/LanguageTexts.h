#pragma once
// Every text the user sees, per language. Texts are UTF-8.

#include "engine/Weekday.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace orvalen {

enum class Language { English, Bulgarian };

// The day names' table: entry k (1..8) names code k going forwards, entry
// 8 + k going backwards; slot 0 is unused.
inline constexpr std::size_t kDayNameEntries = 17;

// The entry of the day names' table for a code of 1..8, as ComputeWeekday
// gives, in its order.
constexpr std::size_t DayNameEntry(WeekdayCode code, DayOrder order) noexcept
{
    return static_cast<std::size_t>(code) + (order == DayOrder::Backward ? 8 : 0);
}

struct LanguageTexts {
    std::string_view weekdayCaption;
    std::string_view greeting;
    std::string_view dayLabel;
    std::string_view monthLabel;
    std::string_view yearLabel;
    std::string_view makerLabel;
    std::string_view computeButton;
    std::string_view exitButton;
    std::string_view aboutButton;
    std::string_view emptyFieldMessage;
    std::string_view aboutCaption;
    std::string_view productLine;
    std::string_view versionLine;
    std::string_view makerLine;
    std::string_view creditLine;
    std::string_view closeButton;
    // Read out by screen readers only: the result field's and the gauge's
    // names, what the clip shows, and the About window's logo picture.
    std::string_view resultFieldName;
    std::string_view gaugeName;
    std::string_view animationDescription;
    std::string_view logoName;
    // Indexed by DayNameEntry.
    std::array<std::string_view, kDayNameEntries> dayNames;
};

// The language window is shown before a language is chosen, so it has one set only.
struct LanguageWindowTexts {
    std::string_view caption;
    std::string_view frameCaption;
    std::string_view english;
    std::string_view bulgarian;
    std::string_view ok;
};

const LanguageTexts& TextsFor(Language language) noexcept;
const LanguageWindowTexts& LanguageWindowTextsFor() noexcept;

// code must be 1..8, as ComputeWeekday gives.
std::string_view DayName(Language language, WeekdayCode code, DayOrder order) noexcept;

} // namespace orvalen
