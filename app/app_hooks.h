#pragma once

class QApplication;

namespace mordwick {

// Every hook that the program installs on the whole application: the screen readers' interfaces
// where Qt 6.4 falls short, the active window's repair, the bare Alt's replayed press, and Tab's
// selection after the focus. Once, after the application is made and before any window.
void installApplicationHooks(QApplication& app);

}
