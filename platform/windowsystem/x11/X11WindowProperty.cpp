/*
 * Looks up an atom by name on the connection Qt holds, then replaces the window property of that
 * name with five 32-bit values. With no X11 connection, no window or no atom, it returns with
 * nothing written.
 */
#include "platform/windowsystem/x11/X11WindowProperty.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace orvalen::platform {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, false, static_cast<quint16>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // The caller owns the reply xcb allocates; free also accepts the null of a failed request.
    std::free(reply);
    return atom;
}

} // namespace

void WriteMotifWmHints(WId window, const MotifWmHints& hints)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window)
        return;
    const xcb_atom_t atom = Atom(connection, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE)
        return;
    const quint32 values[] = {hints.flags, hints.functions, hints.decorations, quint32(hints.inputMode), hints.status};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), atom, atom, 32,
                        sizeof values / sizeof *values, values);
    // Without this the request could stay in xcb's output buffer.
    xcb_flush(connection);
}

} // namespace orvalen::platform
