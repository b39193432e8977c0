#pragma once
// Title-bar buttons exactly as a window's flags ask, on X11 as well.
//
// X11 window managers learn which buttons to draw from the window's Motif
// hints (_MOTIF_WM_HINTS): what to decorate it with, and what the user may
// do with it. Qt 6's X11 plugin writes them from the window flags, except
// for a window with a title bar and no buttons at all (Qt::CustomizeWindowHint
// | Qt::WindowTitleHint): for that one it limits what the user may do but
// says nothing of the decorations, so window managers draw their defaults,
// a window-menu button at least. The hints written here say both, for every
// window with a title bar.
//
// Elsewhere nothing is written: a Wayland compositor that decorates windows
// itself draws no buttons of the kind, and where Qt decorates them (Qt's
// Wayland plugin on a compositor without server-side decorations) it draws
// minimize, maximize and close on every window, whatever its flags.

#include <QtGlobal>
#include <QtGui/qwindowdefs.h>

#include <optional>

class QWidget;

namespace orvalen::platform {

// The five 32-bit values of _MOTIF_WM_HINTS, with Motif's own bits.
struct MotifWmHints {
    enum Flag : quint32 { Functions = 1, Decorations = 2 };
    enum Function : quint32 { Resize = 2, Move = 4, Minimize = 8, Maximize = 16, Close = 32 };
    enum Decoration : quint32 {
        Border = 2, ResizeHandles = 4, Title = 8, Menu = 16, MinimizeButton = 32, MaximizeButton = 64
    };
    quint32 flags = 0;
    quint32 functions = 0;
    quint32 decorations = 0;
    qint32 inputMode = 0;
    quint32 status = 0;

    friend bool operator==(const MotifWmHints&, const MotifWmHints&) = default;
};

// The hints for a top-level window with these flags, where it has a title
// bar of its own choosing (Qt::CustomizeWindowHint | Qt::WindowTitleHint);
// nothing for other windows, which Qt's own hints serve.
std::optional<MotifWmHints> MotifHintsFor(Qt::WindowFlags flags);

// Whether a window's title-bar buttons come from the Motif hints: on Linux,
// where the windows may be on X11. Windows draws exactly the native styles
// Qt's Windows plugin gives each window from its flags (system menu,
// minimize and maximize boxes, or none at all): nothing to keep there. Set
// by the build for the system it builds for (platform/CMakeLists.txt).
inline constexpr bool kTitleBarButtonsFromMotifHints = ORVALEN_TITLE_BAR_BUTTONS_FROM_MOTIF_HINTS;

// X11's part (x11/TitleBarButtons_x11.cpp): gives the window those hints
// each time it is shown, before the window manager sees it, where Qt runs
// on X11; elsewhere does nothing.
void KeepMotifHintsAsAsked(QWidget* window);

// The window's title-bar buttons exactly as its flags ask.
inline void KeepTitleBarButtonsAsAsked(QWidget* window)
{
    if constexpr (kTitleBarButtonsFromMotifHints)
        KeepMotifHintsAsAsked(window);
}

} // namespace orvalen::platform
