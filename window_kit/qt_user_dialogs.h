#pragma once

#include "user_dialogs.h"

#include <QMessageBox>

#include <memory>

namespace mordwick {

// The real dialogs: QFileDialog and QMessageBox.
class QtUserDialogs : public UserDialogs {
public:
    QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter) override;
    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override;

protected:
    void showMessage(QWidget* parent, const QString& caption, const QString& text, Icon icon) override;
    bool askGoAheadOrCancel(QWidget* parent, const QString& caption, const QString& text,
                            const QString& goAhead) override;
};

// The boxes that QtUserDialogs shows, not yet shown. Their text is plain text, whatever a file
// name in it holds: hack<font color=#efefef>.smc is shown as it stands, never read as markup.
std::unique_ptr<QMessageBox> messageBox(QWidget* parent, const QString& caption, const QString& text,
                                        UserDialogs::Icon icon);
// With Yes and No, Yes the default.
std::unique_ptr<QMessageBox> questionBox(QWidget* parent, const QString& caption, const QString& text);
// A warning with a button that says what it does (its role AcceptRole) and Cancel, the default and
// Escape's answer.
std::unique_ptr<QMessageBox> goAheadOrCancelBox(QWidget* parent, const QString& caption, const QString& text,
                                                const QString& goAhead);

}
