#include "platform/windowsystem/TitleBarButtons.h"

#include "platform/windowsystem/x11/X11WindowProperty.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace orvalen::platform {
namespace {

// Writes the hints just before each showing: Qt writes its own when it
// creates the native window, which it may do again after a hide.
class TitleBarButtonsKeeper : public QObject {
public:
    explicit TitleBarButtonsKeeper(QWidget* window)
        : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The show event comes after the native window is made and before
        // it is mapped, so the window manager never sees Qt's hints.
        if (watched == m_window && event->type() == QEvent::Show && m_window->isWindow())
            if (const auto hints = MotifHintsFor(m_window->windowFlags()))
                WriteMotifWmHints(m_window->winId(), *hints);
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

std::optional<MotifWmHints> MotifHintsFor(Qt::WindowFlags flags)
{
    const auto type = Qt::WindowType(int(flags & Qt::WindowType_Mask));
    if ((type != Qt::Window && type != Qt::Dialog) || flags.testFlag(Qt::FramelessWindowHint)
        || !flags.testFlag(Qt::CustomizeWindowHint) || !flags.testFlag(Qt::WindowTitleHint))
        return std::nullopt;
    using H = MotifWmHints;
    MotifWmHints hints;
    hints.flags = H::Functions | H::Decorations;
    hints.functions = H::Move | H::Resize;
    hints.decorations = H::Border | H::ResizeHandles | H::Title;
    if (flags.testFlag(Qt::WindowSystemMenuHint))
        hints.decorations |= H::Menu;
    if (flags.testFlag(Qt::WindowMinimizeButtonHint)) {
        hints.functions |= H::Minimize;
        hints.decorations |= H::MinimizeButton;
    }
    if (flags.testFlag(Qt::WindowMaximizeButtonHint)) {
        hints.functions |= H::Maximize;
        hints.decorations |= H::MaximizeButton;
    }
    // Motif draws no close button of its own: the window manager offers
    // closing, as a button or in the window menu, where it is allowed.
    if (flags.testFlag(Qt::WindowCloseButtonHint))
        hints.functions |= H::Close;
    return hints;
}

void KeepMotifHintsAsAsked(QWidget* window)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        new TitleBarButtonsKeeper(window);
}

} // namespace orvalen::platform
