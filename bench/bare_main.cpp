// bench-bare-window WIDTH HEIGHT: the bare Qt program that the editor's start is timed against.
// It shows its window and ends when the window is closed.
#include "bare_window.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>

using namespace mordwick;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    bool wide = false;
    bool high = false;
    const QSize size = arguments.size() == 3 ? QSize(arguments[1].toInt(&wide), arguments[2].toInt(&high)) : QSize();
    if (!wide || !high) {
        std::fputs("usage: bench-bare-window WIDTH HEIGHT\n", stderr);
        return 2;
    }
    QMainWindow window;
    buildBareWindow(window, size);
    window.show();
    return QApplication::exec();
}
