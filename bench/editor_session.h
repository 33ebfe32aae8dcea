#pragma once

#include "fake_user_dialogs.h"
#include "editor_window.h"

#include <QString>
#include <QStringList>

class QAction;
class QSize;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace mordwick {

// A shown editor window driven through its own menu items and buttons, the file dialog answered
// by FakeUserDialogs. A message from the window means it did not do the work being measured,
// so that ends the bench.
class EditorSession {
public:
    explicit EditorSession(const QString& programFolder, WatchTiming watchTiming = {});

    void load(const QString& romPath);  // File > Load
    void show(int record) { form_.selectRecord(record); }
    void switchLockOff();               // Tools > Safety Lock?
    void save();                        // "Save it!"

    // The texts of the record selector's entries.
    QStringList entries() const;
    QLineEdit* moveNumberBox() const { return moveNumber_; }
    // Ends the bench with the window's message, if it gave one.
    void requireNoMessage() const;

private:
    FakeUserDialogs dialogs_;
    EditorWindow form_;
    QAction* load_;
    QAction* lock_;
    QPushButton* save_;
    QComboBox* records_;
    QLineEdit* moveNumber_;
};

// The fixed size of the editor window.
QSize editorWindowSize(const QString& programFolder);

}
