/*
 * Compresses one picture at a time into RLE8 codes. For each row, encode() finds the spans that
 * changed, moveTo() brings the output position to a span and paint() writes its pixels. The
 * position in m_x and m_y must match what a decoder would have reached, since moves are written
 * relative to it.
 */
#include "assets/makers/RleEncoder.h"

#include "assets/makers/ClipFormat.h"

#include <algorithm>

namespace orvalen::clipmaker {

std::vector<std::uint8_t> RleEncoder::encode(const std::vector<std::uint8_t>& picture, const std::vector<std::uint8_t>* previous)
{
    m_out.clear();
    m_x = m_y = 0;
    for (int row = 0; row < kHeight; ++row) {
        const int imageRow = kHeight - 1 - row;
        const auto changed = [&](int x) {
            return !previous || (*previous)[imageRow * kWidth + x] != picture[imageRow * kWidth + x];
        };
        int x = 0;
        while (x < kWidth) {
            if (!changed(x)) {
                ++x;
                continue;
            }
            // A gap of a few unchanged pixels costs less to repaint than to skip.
            int end = x + 1;
            // The window moves along with `end`, so gaps of up to three unchanged pixels are
            // joined: changes at 10 and 14 make one span, changes at 10 and 15 make two.
            for (int probe = end; probe < kWidth && probe < end + 4; ++probe) {
                if (changed(probe))
                    end = probe + 1;
            }
            moveTo(x, row);
            paint(&picture[imageRow * kWidth + x], end - x);
            x = end;
        }
    }
    emit(0, 1);
    return m_out;
}

void RleEncoder::emit(std::uint8_t a, std::uint8_t b)
{
    m_out.push_back(a);
    m_out.push_back(b);
}

void RleEncoder::moveTo(int x, int row)
{
    // Deltas only go right and up, so moving left needs an end of line first: from x 300, row 4 to
    // x 10, row 6 it writes 0 0, then a delta of 10, 1.
    if (row > m_y && x < m_x) {
        emit(0, 0);
        m_x = 0;
        ++m_y;
    }
    while (x > m_x || row > m_y) {
        const int dx = std::min(x - m_x, 255), dy = std::min(row - m_y, 255);
        emit(0, 2);
        emit(std::uint8_t(dx), std::uint8_t(dy));
        m_x += dx;
        m_y += dy;
    }
}

void RleEncoder::paint(const std::uint8_t* pixels, int count)
{
    int i = 0;
    const auto runAt = [&](int at) {
        int length = 1;
        while (at + length < count && length < 255 && pixels[at + length] == pixels[at])
            ++length;
        return length;
    };
    while (i < count) {
        const int run = runAt(i);
        // Literal blocks need at least three pixels, because 0, 1 and 2 after a zero byte are
        // escapes; shorter leftovers go out as runs of one.
        if (run >= 3 || count - i < 3) {
            const int length = run >= 3 ? run : 1;
            emit(std::uint8_t(length), pixels[i]);
            i += length;
            continue;
        }
        int end = i;
        while (end < count && end - i < 255 && runAt(end) < 3)
            ++end;
        const int length = end - i;
        if (length < 3) {
            for (; i < end; ++i)
                emit(1, pixels[i]);
            continue;
        }
        emit(0, std::uint8_t(length));
        m_out.insert(m_out.end(), pixels + i, pixels + end);
        // Literal data is padded to an even length.
        if (length % 2)
            m_out.push_back(0);
        i = end;
    }
    m_x += count;
}

}  // namespace orvalen::clipmaker
