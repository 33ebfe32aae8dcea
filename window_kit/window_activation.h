#pragma once

class QApplication;

namespace mordwick {

// Keeps Qt's active window in step with the window that has the window system's focus.
//
// Works around a race in Qt 6.4 on X11: when a modal dialog closes (a file dialog whose name
// completer was open, most often), the focus comes back to the main window while Qt's widget
// layer keeps no active window. The window then never hears that it is active again, so assistive
// tools believe no window is and a screen reader falls silent. Install once, after the
// application is made.
void followFocusWindow(QApplication& app);

}
