/*
 * Walks the input one character at a time and builds an escaped copy. ASCII goes through a table
 * of escapes, a longer sequence is copied once its bytes prove valid, and a byte that starts no
 * valid sequence is escaped alone. Each step counts as one character toward the limit, however
 * many bytes it takes or gives.
 */
#include "cli/io/TerminalSafe.h"

namespace orvalen::cli {
namespace {

constexpr std::string_view kEllipsis = "...";

bool IsContinuation(unsigned char byte) noexcept
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the front of text, or 0 when its
// first byte does not start one (overlong forms, surrogates and code points
// beyond U+10FFFF included). The first byte is at least 0x80.
std::size_t Utf8SequenceLength(std::string_view text) noexcept
{
    const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    // Leads 0xC0 and 0xC1 are left out, as they could only encode code points that fit in one
    // byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0;   // overlong below U+0800
        else if (lead == 0xED)
            secondHigh = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90;   // overlong below U+10000
        else if (lead == 0xF4)
            secondHigh = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    // The size test must come first: it keeps at(1) and the loop below inside the text. ED A0 80,
    // a surrogate, fails here because A0 is above 9F.
    if (text.size() < length || at(1) < secondLow || at(1) > secondHigh)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(at(i)))
            return 0;
    }
    return length;
}

void AppendHexEscape(std::string& out, unsigned char byte)
{
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

void AppendAscii(std::string& out, char c, char next)
{
    switch (c) {
    case '\0':
        if (next >= '0' && next <= '7')
            out += "\\x00";
        else
            out += "\\0";
        return;
    case '\a': out += "\\a"; return;
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\v': out += "\\v"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    case '\\': out += "\\\\"; return;
    default:
        break;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
        AppendHexEscape(out, byte);
    else
        out += c;
}

} // namespace

std::string TerminalSafe(std::string_view text)
{
    std::string out;
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // Tested before a character is taken, so exactly 64 characters pass whole and a 65th
        // brings the ellipsis instead.
        if (characters == kQuotedCharacterLimit) {
            out += kEllipsis;
            break;
        }
        ++characters;
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            // At the end of the text a space stands in for the next character, so a final NUL
            // takes the short form.
            AppendAscii(out, text[i], i + 1 < text.size() ? text[i + 1] : ' ');
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text.substr(i));
        if (length == 0) {
            // Just one byte is consumed, so the next is judged afresh: E2 82 41 becomes \xe2\x82A.
            AppendHexEscape(out, byte);
            ++i;
            continue;
        }
        // U+0080..U+009F, the C1 controls, are 0xC2 0x80..0x9F; some terminals obey them.
        const bool c1Control = byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        // U+0085, the bytes C2 85, comes out as \xc2\x85.
        for (std::size_t k = 0; k < length; ++k) {
            if (c1Control)
                AppendHexEscape(out, static_cast<unsigned char>(text[i + k]));
            else
                out += text[i + k];
        }
        i += length;
    }
    return out;
}

} // namespace orvalen::cli
