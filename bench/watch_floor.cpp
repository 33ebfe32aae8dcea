/*
 * Shows a window with a focused line edit while a file system watcher feeds slots that do nothing,
 * and prints the figure measured with both alive.
 */
#include "watch_floor.h"

#include "bare_window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QMainWindow>

#include <cstdio>

namespace mordwick {

int printOfWatchFloor(const QString& romPath, QSize size, const std::function<double()>& figure)
{
    QMainWindow window;
    buildBareWindow(window, size);
    auto* box = new QLineEdit;
    window.setCentralWidget(box);
    QFileSystemWatcher watch({QFileInfo(romPath).absolutePath(), romPath});
    QObject::connect(&watch, &QFileSystemWatcher::fileChanged, &watch, [] {});
    QObject::connect(&watch, &QFileSystemWatcher::directoryChanged, &watch, [] {});
    window.show();
    window.activateWindow();
    box->setFocus();
    // Handles the events already pending from showing the window before the measurement starts.
    QCoreApplication::processEvents();
    std::printf("%.3f\n", figure());
    return 0;
}

}
