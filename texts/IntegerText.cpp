/*
 * Scans the text once from left to right, moving one index past spaces, sign and base prefix
 * before the digits. The throwing variant wraps the optional one, so both accept exactly the same
 * texts.
 */
#include "texts/IntegerText.h"

#include <limits>

namespace orvalen {
namespace {

int DigitValue(char c, int base) noexcept
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    // A hex letter is refused in base 10 here: 'a' gives 10, which is not below 10.
    return value < base ? value : -1;
}

} // namespace

std::optional<std::int32_t> TryParseInteger(std::string_view text) noexcept
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }

    // Rejects empty text, and a sign or prefix with no digits after it, such as "-", "$" or "0x".
    if (i == text.size())
        return std::nullopt;

    // The magnitude of INT32_MIN is one more than INT32_MAX.
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checking after each digit keeps the 64-bit magnitude from overflowing on long input.
        // "$80000000" is 2147483648 and fails, while "-$80000000" passes as INT32_MIN.
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string InvalidIntegerMessage(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 32);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    return message;
}

std::int32_t ParseInteger(std::string_view text)
{
    if (const auto value = TryParseInteger(text))
        return *value;
    throw ConversionError(text);
}

} // namespace orvalen
