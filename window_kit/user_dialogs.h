#pragma once

#include <QString>

class QWidget;

namespace mordwick {

// Every modal question and message of the program goes through here, so that tests can answer
// at once instead of poking a modal dialog.
class UserDialogs {
public:
    enum class Icon { None, Warning, Critical };

    virtual ~UserDialogs() = default;

    // The full path of the file the user picked to open, or an empty text when cancelled.
    virtual QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter) = 0;
    // A message with an OK button only, under the application title.
    void tell(QWidget* parent, const QString& text, Icon icon);
    // A question with Yes and No, Yes the default; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& caption, const QString& text) = 0;
    // A warning question, under the application title, with a button that says what it does
    // ("Overwrite") and Cancel, which is the default and Escape's answer; true for goAhead.
    bool confirm(QWidget* parent, const QString& text, const QString& goAhead);

protected:
    virtual void showMessage(QWidget* parent, const QString& caption, const QString& text, Icon icon) = 0;
    virtual bool askGoAheadOrCancel(QWidget* parent, const QString& caption, const QString& text,
                                    const QString& goAhead) = 0;
};

}
