#pragma once

class QWidget;

namespace mordwick {

// Asks the X11 window manager to leave the top-level window out of the taskbar, through the EWMH
// state _NET_WM_STATE_SKIP_TASKBAR. A client may set that state itself only while the window is
// unmapped, and the window manager drops it at every unmap, so call this before each show.
// Does nothing on platforms other than xcb.
void skipTaskbar(QWidget& window);

}
