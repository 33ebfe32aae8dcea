#pragma once

#include <QWidget>

class Form1;
class QLineEdit;
class QPushButton;

// The GoTo dialog: selects the editor's record whose key is typed into it. A top-level window
// with no owner and no taskbar button, so the editor window can cover it; it never keeps the
// program running, and its close box deletes it.
class Form2 : public QWidget {
    Q_OBJECT

public:
    explicit Form2(Form1& editor);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void upperCaseEntry();
    void goToIt();

    Form1& editor_;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
};
