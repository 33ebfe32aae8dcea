#pragma once

#include <QWidget>

#include <functional>
#include <string_view>

class QLineEdit;
class QPushButton;

namespace mordwick {

class UserDialogs;

// The GoTo dialog: selects the editor's record whose key is typed into it. A top-level window
// with no owner and no taskbar button, so the editor window can cover it; it never keeps the
// program running, and its close box deletes it.
class GotoWindow : public QWidget {
    Q_OBJECT

public:
    // selectByKey(key) selects and shows the editor's record of that key, and says whether there
    // is one.
    using KeySelector = std::function<bool(std::string_view key)>;
    GotoWindow(UserDialogs& dialogs, KeySelector selectByKey);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void upperCaseEntry();
    void goToIt();

    UserDialogs& dialogs_;
    const KeySelector selectByKey_;
    QLineEdit* offsetEntry = nullptr;
    QPushButton* goButton = nullptr;
};

}
