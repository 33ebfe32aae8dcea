#pragma once

class QWidget;

namespace mordwick {

// Leaves the top-level window, which has no owner, out of the taskbar; call this before each show.
// On X11 (skip_taskbar.cpp) it asks the window manager through the EWMH state
// _NET_WM_STATE_SKIP_TASKBAR, which a client may set itself only while the window is unmapped and
// which the window manager drops at every unmap. On Windows (skip_taskbar_windows.cpp) it makes
// the window a tool window. Does nothing on other platforms, such as offscreen.
void skipTaskbar(QWidget& window);

}
