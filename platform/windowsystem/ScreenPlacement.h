#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace orvalen::platform {

// Where a window's frame goes when it is asked to go to `frame.topLeft()`:
// there, when the whole frame fits inside `area`; otherwise the nearest
// place where it does. A frame larger than the area keeps its top-left
// corner inside it.
QPoint FitInside(const QRect& frame, const QRect& area);

// Puts a top-level window's frame at `position` (screen coordinates), or as
// near to it as keeps the frame inside the available area of the screen
// there. `expectedFrameSize` stands for the frame until the window system
// reports the real one; once the window is shown with its real frame, the
// place is worked out again from `position`, so the window ends up moved
// just enough for the frame it really has.
void PlaceOnScreen(QWidget* window, QPoint position, QSize expectedFrameSize);

} // namespace orvalen::platform
