#include "window_activation.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace mordwick {

void followFocusWindow(QApplication& app)
{
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, &app, [](QWindow* focus) {
        if (!focus)
            return;
        // Popups (menus, a completer's list) take the focus too, but are never the active window.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->windowHandle() == focus && window->windowType() != Qt::Popup
                && QApplication::activeWindow() != window)
                QApplication::setActiveWindow(window);
    });
}

}
