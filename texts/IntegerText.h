#pragma once
// The fields' text-to-integer conversion: leading spaces, one optional sign,
// then decimal digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X".
// Anything else, or a value outside the signed 32-bit range, is rejected.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvalen {

std::optional<std::int32_t> TryParseInteger(std::string_view text) noexcept;

// "'<text>' is not a valid integer value", with the text exactly as given.
std::string InvalidIntegerMessage(std::string_view text);

class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text) : std::runtime_error(InvalidIntegerMessage(text)) {}
};

// Throws ConversionError when the text is not an integer.
std::int32_t ParseInteger(std::string_view text);

} // namespace orvalen
