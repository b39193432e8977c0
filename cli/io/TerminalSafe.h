#pragma once
// Text from the input, made fit to quote in a message on a terminal: a field
// holding an escape sequence must not clear the screen or retitle the window,
// and a field of 50 MB must not become 50 MB of standard error.

#include <cstddef>
#include <string>
#include <string_view>

namespace orvalen::cli {

inline constexpr std::size_t kQuotedCharacterLimit = 64;

// Valid UTF-8 passes as it is, except control characters: NUL becomes \0 (\x00
// before a digit, so it cannot read as an octal escape), the C escapes \a \b
// \t \n \v \f \r keep their letters, every other C0 or C1 control and DEL
// becomes \xHH for each of its bytes, and so does every byte that is not part
// of valid UTF-8. A backslash doubles, so the result reads back unambiguously.
// After kQuotedCharacterLimit characters the rest is dropped and "..." ends
// the text.
std::string TerminalSafe(std::string_view text);

} // namespace orvalen::cli
