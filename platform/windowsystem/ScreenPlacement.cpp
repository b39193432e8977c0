#include "platform/windowsystem/ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace orvalen::platform {
namespace {

QRect AvailableAreaAt(const QWidget* window, QPoint position)
{
    const QScreen* screen = QGuiApplication::screenAt(position);
    if (!screen)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Places the window once more when its real frame is first known: the
// window manager draws it only after the window is shown. Done once, so a
// window the user moves later stays where the user put it.
//
// The window system was asked to put the frame at `asked` before the window
// was shown, and a window manager does that itself; the window is moved
// again only when the real frame needs another place. Qt's own idea of where
// the frame is can be wrong just then: until an X window manager publishes
// _NET_FRAME_EXTENTS, Qt takes the margins from the window it was put into,
// and mutter's includes its invisible resize borders.
class RealFramePlacement : public QObject {
public:
    RealFramePlacement(QWidget* window, QPoint position, QPoint asked)
        : QObject(window), m_window(window), m_position(position), m_asked(asked)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && (event->type() == QEvent::Show || event->type() == QEvent::Move))
            placeIfFrameKnown();
        return false;
    }

private:
    void placeIfFrameKnown()
    {
        const QWindow* handle = m_window->windowHandle();
        if (!m_window->isVisible() || !handle || handle->frameMargins().isNull())
            return;
        const QMargins margins = handle->frameMargins();
        const QSize frameSize = m_window->size().grownBy(margins);
        const QPoint fitted = FitInside(QRect(m_position, frameSize), AvailableAreaAt(m_window, m_position));
        m_window->removeEventFilter(this);
        if (fitted != m_asked)
            m_window->move(fitted);
        deleteLater();
    }

    QWidget* m_window;
    QPoint m_position;
    QPoint m_asked;
};

} // namespace

QPoint FitInside(const QRect& frame, const QRect& area)
{
    if (area.isEmpty())
        return frame.topLeft();
    // Pulled back over the right and bottom edges first, then over the left
    // and top ones, so the top-left corner wins when the frame is too big.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return {x, y};
}

void PlaceOnScreen(QWidget* window, QPoint position, QSize expectedFrameSize)
{
    const QPoint asked = FitInside(QRect(position, expectedFrameSize), AvailableAreaAt(window, position));
    window->move(asked);
    new RealFramePlacement(window, position, asked);
}

} // namespace orvalen::platform
