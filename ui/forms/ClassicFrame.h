#pragma once
// The windows' sizes are given as outer sizes of a classic frame: 4-pixel
// borders and a 19-pixel caption. Window managers draw frames of their own,
// so each window asks for the client area that frame would have left; its
// controls then sit with the margins they were laid out with.

#include <QSize>

namespace orvalen {

inline constexpr QSize kClassicFrameMargins{8, 27};

constexpr QSize ClientSizeForOuterSize(QSize outer)
{
    return outer - kClassicFrameMargins;
}

constexpr QSize OuterSizeForClientSize(QSize client)
{
    return client + kClassicFrameMargins;
}

} // namespace orvalen
