// Random Offset, Quit and closing the window.
#include "editor_window.h"

#include "messages.h"
#include "random_pick.h"
#include "user_dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>

namespace mordwick {

void EditorWindow::pickRandomRecord()
{
    // The button is enabled only by a load, which fills every entry the draw can give.
    selectRecord(drawRandomRecordIndex());
}

void EditorWindow::confirmQuit()
{
    if (dialogs_.askYesNo(this, QString::fromLatin1(message::kQuitCaption), QString::fromLatin1(message::kQuitQuestion)))
        close();
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    // Ends the program without a question and without saving; the ROM image is closed now,
    // not when the window object goes.
    recordWatcher_->stop();
    session_.close();
    event->accept();
    QCoreApplication::quit();
}

}
