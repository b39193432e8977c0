#include "cli/batch/DateLine.h"

#include "texts/IntegerText.h"

namespace orvalen::cli {
namespace {

constexpr bool IsBlank(char c) noexcept
{
    return c == ' ' || c == '\t';
}

constexpr bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Nine digits always fit in 32 bits, so no overflow check is needed up to there.
constexpr std::size_t kFastDigits = 9;

} // namespace

DateLine ReadDateLine(std::string_view line) noexcept
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);

    DateLine result;
    const char* const data = line.data();
    const std::size_t size = line.size();
    std::size_t count = 0;
    std::size_t i = 0;
    for (;;) {
        while (i < size && IsBlank(data[i]))
            ++i;
        if (i == size)
            break;
        if (count == result.values.size()) {
            result.outcome = DateLine::Outcome::WrongFieldCount;
            return result;
        }

        // Plain decimal fields (a sign, then up to nine digits) are by far the
        // common case in bulk input, so they are converted during the scan for
        // the field's end. Anything else goes to the window's own conversion,
        // which gives these plain fields the same value.
        const std::size_t begin = i;
        const bool negative = data[i] == '-';
        if (data[i] == '-' || data[i] == '+')
            ++i;
        const std::size_t firstDigit = i;
        std::int32_t value = 0;
        while (i < size && IsDigit(data[i]) && i - firstDigit < kFastDigits) {
            value = value * 10 + (data[i] - '0');
            ++i;
        }
        const bool plain = i > firstDigit && (i == size || IsBlank(data[i]));
        if (plain) {
            result.values[count] = negative ? -value : value;
        } else {
            while (i < size && !IsBlank(data[i]))
                ++i;
            const std::string_view field(data + begin, i - begin);
            if (const auto converted = TryParseInteger(field))
                result.values[count] = *converted;
            else if (result.badField.data() == nullptr)
                result.badField = field;
        }
        ++count;
    }

    if (count != result.values.size())
        result.outcome = DateLine::Outcome::WrongFieldCount;
    else if (result.badField.data() != nullptr)
        result.outcome = DateLine::Outcome::NotAnInteger;
    else
        result.outcome = DateLine::Outcome::Date;
    return result;
}

} // namespace orvalen::cli
