#pragma once

#include "control_names.h"
#include "editor_window.h"
#include "fake_user_dialogs.h"
#include "rom_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace mordwick {

// A fresh editor window with its own program folder (for outside.txt) and scripted answers. Its
// watch of the shown record has no timed check, no notifications and a clock of the harness's own:
// it looks at the file only when a test calls checkDisk(), and its time (the watch's and that of
// the wait before a failed refresh is told) moves only with advanceClock(), so that no test waits.
class EditorHarness {
public:
    EditorHarness();
    // A window whose watch runs as timing says, on the real clock unless timing gives another.
    explicit EditorHarness(WatchTiming timing);

    QString programFolder() const { return programDir_.path(); }
    void setNameList(const QByteArray& content) const { writeNameList(programFolder(), content); }

    // Runs File > Load, answering the file dialog with path.
    void load(const QString& path);

    QLineEdit* text(const char* name) const { return find<QLineEdit>(name); }
    QComboBox* combo(const char* name) const { return find<QComboBox>(name); }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    QAction* action(const char* name) const { return find<QAction>(name); }

    // The texts of the record's boxes and the entries of the type and direction selectors, as
    // decimal numbers: what the window shows of a record.
    QStringList shownTexts() const;

    // What the user does: pick an entry of a selector, press a button, choose a menu item.
    void pick(const char* comboName, int index) const;
    void click(const char* buttonName) const { button(buttonName)->click(); }
    void trigger(const char* actionName) const { action(actionName)->trigger(); }
    // Shows record i the way a user's pick does.
    void pickRecord(int index) const { pick(control_name::spriteNameSelector, index); }

    // One look at the file, as the watch's timer or a notification makes it.
    void checkDisk() const;
    // Moves the harness's time; a wait on it that reaches its end then ends, as its timer would.
    void advanceClock(std::chrono::milliseconds by);
    // What the watch does once another program has finished: a look, the settle interval, a look.
    void checkOnceSettled();

    FakeUserDialogs dialogs;
    std::unique_ptr<EditorWindow> window;

private:
    // Ends the test program when there is no such control: a wrong name is the test's fault.
    template <typename T>
    T* find(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("the editor window has no %s named \"%s\"", T::staticMetaObject.className(), name);
        return found;
    }

    QTemporaryDir programDir_;
    std::chrono::steady_clock::time_point now_;
};

}
