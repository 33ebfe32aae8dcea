#include "editor_window.h"
#include "goto_opener.h"
#include "qt_user_dialogs.h"
#include "replayed_alt.h"
#include "tab_selection.h"
#include "window_activation.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Without this check Qt aborts with a long message about platform plugins.
bool displayAvailable()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}

int main(int argc, char* argv[])
{
    if (!displayAvailable()) {
        std::fputs("mordwick: no display to open a window on (DISPLAY is not set); "
                   "start it from a desktop session.\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mordwick"));
    QGuiApplication::setDesktopFileName(QStringLiteral("mordwick"));
    mordwick::followFocusWindow(app);
    mordwick::ignoreReplayedAltPresses(app);
    mordwick::selectTabbedTextAfterFocus(app);
    mordwick::QtUserDialogs dialogs;
    mordwick::EditorWindow editor(dialogs, QCoreApplication::applicationDirPath());
    mordwick::GotoOpener opener(editor);
    editor.show();
    return QApplication::exec();
}
