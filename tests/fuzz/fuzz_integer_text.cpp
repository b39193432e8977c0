// Every field text goes through TryParseInteger/ParseInteger. This target
// compares them with a second reading of the same rules, written here
// separately and on purpose in a different way (prefix table, digit sets and
// strtoull on a normalised copy), and checks the error message and round trips.

#include "texts/IntegerText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using orvalen::ConversionError;
using orvalen::InvalidIntegerMessage;
using orvalen::ParseInteger;
using orvalen::TryParseInteger;

namespace {

void Require(bool condition, const char* what, std::string_view text)
{
    if (condition)
        return;
    std::fprintf(stderr, "integer text check failed: %s for \"", what);
    for (unsigned char c : text)
        std::fprintf(stderr, c >= 0x20 && c < 0x7f ? "%c" : "\\x%02x", c);
    std::fprintf(stderr, "\"\n");
    std::abort();
}

// The rules, read independently: [' '*] [+|-] (decimal | prefix hex), whole text.
std::optional<std::int64_t> OracleValue(std::string_view text)
{
    std::string_view rest = text;
    const std::size_t firstNonSpace = rest.find_first_not_of(' ');
    rest.remove_prefix(firstNonSpace == std::string_view::npos ? rest.size() : firstNonSpace);

    bool negative = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    int base = 10;
    constexpr std::array<std::string_view, 5> hexPrefixes{"0x", "0X", "$", "x", "X"};
    for (const std::string_view prefix : hexPrefixes) {
        if (rest.substr(0, prefix.size()) == prefix) {
            base = 16;
            rest.remove_prefix(prefix.size());
            break;
        }
    }

    const std::string_view digitSet = base == 10 ? "0123456789" : "0123456789abcdefABCDEF";
    if (rest.empty() || rest.find_first_not_of(digitSet) != std::string_view::npos)
        return std::nullopt;

    // Leading zeros never change the value; after them, a long digit run is
    // out of range before strtoull could even be asked.
    const std::size_t firstNonZero = rest.find_first_not_of('0');
    const std::string digits(firstNonZero == std::string_view::npos ? "0" : rest.substr(firstNonZero));
    if (digits.size() > (base == 10 ? 10u : 8u))
        return std::nullopt;
    const unsigned long long magnitude = std::strtoull(digits.c_str(), nullptr, base);
    const unsigned long long limit = negative ? 2147483648ull : 2147483647ull;
    if (magnitude > limit)
        return std::nullopt;
    return negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

std::string HexText(std::int32_t value, bool dollar)
{
    const std::int64_t wide = value;
    const unsigned long long magnitude = static_cast<unsigned long long>(wide < 0 ? -wide : wide);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, dollar ? "%s$%llx" : "%s0X%llX", wide < 0 ? "-" : "", magnitude);
    return buffer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::optional<std::int32_t> parsed = TryParseInteger(text);
    const std::optional<std::int64_t> expected = OracleValue(text);
    Require(parsed.has_value() == expected.has_value(), "accepted differs from the second reading", text);
    if (parsed)
        Require(*parsed == *expected, "value differs from the second reading", text);

    bool threw = false;
    try {
        const std::int32_t value = ParseInteger(text);
        Require(parsed && value == *parsed, "ParseInteger returned a value TryParseInteger did not", text);
    } catch (const ConversionError& error) {
        threw = true;
        const std::string message = "'" + std::string(text) + "' is not a valid integer value";
        // what() is a C string: a NUL typed into the text ends it there.
        Require(std::string(error.what()) == message.c_str(), "wrong conversion error message", text);
        Require(InvalidIntegerMessage(text) == message, "InvalidIntegerMessage differs", text);
    }
    Require(threw == !parsed, "ParseInteger threw when TryParseInteger succeeded, or the reverse", text);

    // Leading spaces are skipped, so one more never changes the outcome.
    Require(TryParseInteger(" " + std::string(text)) == parsed, "a leading space changed the result", text);

    if (parsed) {
        const std::int32_t value = *parsed;
        Require(TryParseInteger(std::to_string(value)) == value, "decimal round trip", text);
        Require(TryParseInteger(HexText(value, true)) == value, "$hex round trip", text);
        Require(TryParseInteger(HexText(value, false)) == value, "0Xhex round trip", text);
    }
    return 0;
}
