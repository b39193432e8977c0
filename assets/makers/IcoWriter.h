#pragma once
// Windows .ico writer: every entry is a BMP without file header, with the
// height doubled to count the 1-bit AND mask that follows the colour bits.

#include <QByteArray>
#include <QImage>

#include <vector>

namespace orvalen::imagemaker {

// One entry per icon and bit count (4, 8 or 24): each icon's entries
// together, in the order of `bitCounts`.
QByteArray IcoFile(const std::vector<QImage>& icons, const std::vector<int>& bitCounts);

}  // namespace orvalen::imagemaker
