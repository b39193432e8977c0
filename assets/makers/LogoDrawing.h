#pragma once
// About logo: the maker's name in large multicoloured letters on orange and
// yellow rays. The picture is later squeezed to 265 x 145 with four labels
// drawn over it: product and version at the top right, maker name and credit
// line at the bottom. The lettering therefore sits in the band between them
// and the strips under the labels stay light and calm.

#include <QImage>

namespace orvalen::imagemaker {

// The logo at 454 x 340. Needs a running QGuiApplication for its fonts.
QImage DrawLogo();

}  // namespace orvalen::imagemaker
