/*
 * Matches WHEN in stages: the two fixed names, then the table of years, then a full date, and the
 * first match decides. The shape of a date is tested before its numbers and those before the
 * calendar, so each kind of failure gets its own message.
 */
#include "ReformOption.h"

#include "TerminalSafe.h"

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

constexpr bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Expects digits only, as IsoDate makes sure; its longest piece has four, so the value stays at or
// below 9999. "1752" goes through 1, 17 and 175 to 1752.
constexpr std::int32_t Digits(std::string_view text) noexcept
{
    std::int32_t value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

// Exactly YYYY-MM-DD, as ISO 8601 writes a day; its numbers need not make a date.
std::optional<DateEntry> IsoDate(std::string_view text) noexcept
{
    // The length is tested first, which keeps the fixed positions below within the text.
    // "1752-9-14" has nine characters and is refused.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    for (const std::size_t k : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!IsDigit(text[k]))
            return std::nullopt;
    }
    // DateEntry takes the day first, the reverse of the text: "1752-09-14" becomes {14, 9, 1752}.
    return DateEntry{Digits(text.substr(8, 2)), Digits(text.substr(5, 2)), Digits(text.substr(0, 4))};
}

ReformReading Problem(std::string_view when, std::string_view what)
{
    return {std::nullopt, "reform '" + TerminalSafe(when) + "' " + std::string(what)};
}

} // namespace

ReformReading ReadReform(std::string_view when)
{
    if (when == "gregorian")
        return {CalendarReform::ProlepticGregorian(), {}};
    if (when == "julian")
        return {CalendarReform::JulianThroughout(), {}};
    for (const NamedReform& named : kNamedReforms) {
        if (when == named.name)
            return {CalendarReform::WithFirstGregorianDay(named.firstGregorianDay), {}};
    }
    const std::optional<DateEntry> first = IsoDate(when);
    if (!first)
        return Problem(when, "is unknown (use gregorian, julian, 1582, 1752, 1916, 1918 or YYYY-MM-DD)");
    // Text of the right shape can still name no day, as 1700-02-30 does. Testing this first leaves
    // "too early" as the reason reported below.
    if (!DateIsValid(first->year, first->month, first->day))
        return Problem(when, "is not a date");
    if (const auto reform = CalendarReform::WithFirstGregorianDay(*first))
        return {reform, {}};
    return Problem(when, "is before 1582-10-15, the first Gregorian day");
}

} // namespace orvalen::cli
