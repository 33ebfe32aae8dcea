/*
 * Builds and shows a real editor window, then works it through controls found by their object
 * names. The fake dialogs supply the file to load and gather the window's messages, which
 * requireNoMessage turns into the end of the process.
 */
#include "editor_session.h"

#include "combo_entries.h"
#include "control_names.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace mordwick {

namespace {

// Ends the bench when the window has no such child of type T, so callers need no null check. The
// form keeps ownership.
template <typename T>
T* control(const EditorWindow& form, const char* name)
{
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        std::fprintf(stderr, "bench: the editor window has no %s\n", name);
        std::exit(1);
    }
    return found;
}

}

// Members are built in the order of their declaration: the dialogs before the form that takes
// them, and the form before the controls looked up in it.
EditorSession::EditorSession(const QString& programFolder, WatchTiming watchTiming)
    : form_(dialogs_, programFolder, std::move(watchTiming)),
      load_(control<QAction>(form_, control_name::loadAction)),
      lock_(control<QAction>(form_, control_name::safetyLockAction)),
      save_(control<QPushButton>(form_, control_name::saveButton)),
      records_(control<QComboBox>(form_, control_name::spriteNameSelector)),
      moveNumber_(control<QLineEdit>(form_, control_name::moveNumberBox))
{
    form_.show();
    // Handles the events of showing the window here, so that they do not fall into a caller's
    // timing.
    QCoreApplication::processEvents();
}

void EditorSession::load(const QString& romPath)
{
    // The answer must be in place before the action asks for a file.
    dialogs_.filesToOpen = {romPath};
    load_->trigger();
}

void EditorSession::switchLockOff()
{
    // Triggering toggles the lock, so a second call without this check would switch it on again.
    if (lock_->isChecked())
        lock_->trigger();
}

void EditorSession::save()
{
    save_->click();
}

QStringList EditorSession::entries() const
{
    return comboEntries(*records_);
}

void EditorSession::requireNoMessage() const
{
    if (dialogs_.messages.isEmpty())
        return;
    std::fprintf(stderr, "bench: the editor said: %s\n", qPrintable(dialogs_.messages.first().text));
    std::exit(1);
}

QSize editorWindowSize(const QString& programFolder)
{
    FakeUserDialogs dialogs;
    return EditorWindow(dialogs, programFolder).size();
}

}
