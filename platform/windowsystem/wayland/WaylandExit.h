#pragma once
// Qt's Wayland plugin (6.4 and 6.8 alike) can hang for ever while the
// application object is destroyed: its event thread waits in
// wl_display_read_events() for a read that the main thread prepared and will
// not do, while the display's destructor waits for that thread. The windows
// are gone by then but the process never ends, and its exit status is lost.

namespace orvalen::platform {

// On Wayland, ends the process with `status` at once, before Qt's teardown:
// the compositor takes down whatever the program still holds when its
// connection closes. Elsewhere returns, and the program ends as usual.
// Call it once the windows are destroyed.
void EndBeforeWaylandTeardown(int status);

} // namespace orvalen::platform
