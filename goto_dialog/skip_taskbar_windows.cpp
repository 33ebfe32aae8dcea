#include "skip_taskbar.h"

#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

namespace mordwick {

void skipTaskbar(QWidget& window)
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return;
    // An unowned window gets a taskbar button unless it is a tool window; the taskbar reads the
    // style when the window is shown.
    const auto handle = reinterpret_cast<HWND>(window.winId());
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_EXSTYLE);
    SetWindowLongPtrW(handle, GWL_EXSTYLE, (style | WS_EX_TOOLWINDOW) & ~WS_EX_APPWINDOW);
}

}
