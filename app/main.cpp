/*
 * Checks for a display before Qt starts, then builds the application, its hooks and the editor,
 * and runs the event loop until it ends.
 */
#include "app_hooks.h"
#include "display.h"
#include "editor_window.h"
#include "goto_opener.h"
#include "qt_user_dialogs.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (!mordwick::displayAvailable()) {
        std::fputs("mordwick: no display to open a window on (DISPLAY is not set); "
                   "start it from a desktop session.\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mordwick"));
    QGuiApplication::setDesktopFileName(QStringLiteral("mordwick"));
    mordwick::installApplicationHooks(app);
    // Locals are destroyed in reverse order, so the opener goes before the editor it refers to,
    // and the editor before the dialogs it was given.
    mordwick::QtUserDialogs dialogs;
    mordwick::EditorWindow editor(dialogs, QCoreApplication::applicationDirPath());
    mordwick::GotoOpener opener(editor);
    editor.show();
    return QApplication::exec();
}
