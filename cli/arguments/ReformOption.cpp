#include "cli/arguments/ReformOption.h"

#include "cli/io/TerminalSafe.h"

namespace orvalen::cli {
namespace {

struct NamedReform {
    std::string_view name;
    DateEntry firstGregorianDay;
};

// The reforms a historian of these lands meets most: Rome and the Catholic
// countries, Britain and its colonies, Bulgaria, Russia.
constexpr std::array<NamedReform, 4> kNamedReforms{{
    {"1582", {15, 10, 1582}},
    {"1752", {14, 9, 1752}},
    {"1916", {14, 4, 1916}},
    {"1918", {14, 2, 1918}},
}};

// kReformNames: the two calendars throughout, then the reforms above.
constexpr bool ReformNamesAgree() noexcept
{
    if (kReformNames[0] != "gregorian" || kReformNames[1] != "julian"
        || kReformNames.size() != 2 + kNamedReforms.size())
        return false;
    for (std::size_t k = 0; k < kNamedReforms.size(); ++k) {
        if (kReformNames[2 + k] != kNamedReforms[k].name)
            return false;
    }
    return true;
}
static_assert(ReformNamesAgree(), "kReformNames lists gregorian, julian and the named reforms in order");

// " is unknown (use gregorian, julian, ..., 1918 or YYYY-MM-DD/YYYY-MM-DD)"
std::string UnknownReformText()
{
    std::string what = " is unknown (use ";
    for (const std::string_view name : kReformNames) {
        what += name;
        what += ", ";
    }
    what.resize(what.size() - 2);
    return what + " or YYYY-MM-DD/YYYY-MM-DD)";
}

constexpr bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

constexpr std::int32_t DigitsValue(std::string_view text) noexcept
{
    std::int32_t value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

// YYYY-MM-DD as ISO 8601 writes a day, the year of four digits or more (up to
// nine, which always fit), so that every date this reading suggests can be
// typed back; its numbers need not make a date.
std::optional<DateEntry> IsoDate(std::string_view text) noexcept
{
    constexpr std::size_t kMonthAndDay = 6;  // "-MM-DD"
    if (text.size() < 4 + kMonthAndDay || text.size() > 9 + kMonthAndDay)
        return std::nullopt;
    const std::size_t yearDigits = text.size() - kMonthAndDay;
    if (text[yearDigits] != '-' || text[yearDigits + 3] != '-')
        return std::nullopt;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (k != yearDigits && k != yearDigits + 3 && !IsDigit(text[k]))
            return std::nullopt;
    }
    return DateEntry{DigitsValue(text.substr(yearDigits + 4, 2)), DigitsValue(text.substr(yearDigits + 1, 2)),
                     DigitsValue(text.substr(0, yearDigits))};
}

// The form IsoDate reads, for a year above zero.
std::string IsoText(const DateEntry& date)
{
    std::string year = std::to_string(date.year);
    if (year.size() < 4)
        year.insert(0, 4 - year.size(), '0');
    const auto twoDigits = [](std::int32_t n) { return std::string{char('0' + n / 10), char('0' + n % 10)}; };
    return year + '-' + twoDigits(date.month) + '-' + twoDigits(date.day);
}

std::string ReformPairText(const CalendarReform& reform)
{
    return IsoText(reform.lastJulianDay()) + '/' + IsoText(reform.firstGregorianDay());
}

ReformReading Refusal(std::string_view when, std::string_view what)
{
    return {std::nullopt, "reform '" + TerminalSafe(when) + "'" + std::string(what)};
}

std::string BeforeFirstReformText()
{
    return " is before the first reform, " + ReformPairText(*CalendarReform::withFirstGregorianDay(kEarliestReform));
}

// A single day could be either end of a reform; each reading it can have is
// offered in full, to be given back as it is meant.
ReformReading ReadOneDay(std::string_view when, const DateEntry& day)
{
    const auto asLast = CalendarReform::withLastJulianDay(day);
    const auto asFirst = CalendarReform::withFirstGregorianDay(day);
    if (!asLast && !asFirst) {
        if (!JulianDateIsValid(day.year, day.month, day.day))
            return Refusal(when, " is not a date");
        return Refusal(when, BeforeFirstReformText());
    }
    const std::string text = IsoText(day);
    std::string what = " is ambiguous: give both days, ";
    if (asLast)
        what += "--reform " + ReformPairText(*asLast) + " if " + text + " was the last Julian day";
    if (asLast && asFirst)
        what += ", or ";
    if (asFirst)
        what += "--reform " + ReformPairText(*asFirst) + " if " + (asLast ? "it" : text) + " was the first Gregorian day";
    return Refusal(when, what);
}

// LAST/FIRST: each day is held to the other, so that a table's last Julian
// day cannot pass for a first Gregorian one, or the other way round.
ReformReading ReadTwoDays(std::string_view when, const DateEntry& last, const DateEntry& first)
{
    if (!JulianDateIsValid(last.year, last.month, last.day))
        return Refusal(when, ": " + IsoText(last) + " is not a Julian date");
    if (!DateIsValid(first.year, first.month, first.day))
        return Refusal(when, ": " + IsoText(first) + " is not a Gregorian date");
    const auto reform = CalendarReform::withLastJulianDay(last);
    if (!reform)
        return Refusal(when, BeforeFirstReformText());
    const DateEntry after = reform->firstGregorianDay();
    if (after.day != first.day || after.month != first.month || after.year != first.year) {
        return Refusal(when, ": the first Gregorian day after " + IsoText(last) + " is " + IsoText(after) + ", not "
                                 + IsoText(first));
    }
    return {reform, {}};
}

} // namespace

ReformReading ReadReform(std::string_view when)
{
    if (when == "gregorian")
        return {CalendarReform::prolepticGregorian(), {}};
    if (when == "julian")
        return {CalendarReform::julianThroughout(), {}};
    for (const NamedReform& named : kNamedReforms) {
        if (when == named.name)
            return {CalendarReform::withFirstGregorianDay(named.firstGregorianDay), {}};
    }
    const std::size_t slash = when.find('/');
    if (slash == std::string_view::npos) {
        if (const std::optional<DateEntry> day = IsoDate(when))
            return ReadOneDay(when, *day);
    } else {
        const std::optional<DateEntry> last = IsoDate(when.substr(0, slash));
        const std::optional<DateEntry> first = IsoDate(when.substr(slash + 1));
        if (last && first)
            return ReadTwoDays(when, *last, *first);
    }
    return Refusal(when, UnknownReformText());
}

} // namespace orvalen::cli
