#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class UserDialogs;

// The GoTo dialog: selects the editor's record whose key is typed into it. A top-level window
// with no owner and no taskbar button, so the editor window can cover it; it never keeps the
// program running, and its close box deletes it.
class Form2 : public QWidget {
    Q_OBJECT

public:
    // keys: the record keys, read at each search (a load replaces them in place); selectRecord(i)
    // selects and shows record i in the editor.
    Form2(UserDialogs& dialogs, const std::vector<std::string>& keys, std::function<void(int)> selectRecord);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void upperCaseEntry();
    void goToIt();

    UserDialogs& dialogs_;
    const std::vector<std::string>& keys_;
    const std::function<void(int)> selectRecord_;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
};
