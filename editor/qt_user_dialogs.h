/*
 * Implements the UserDialogs interface with modal Qt dialogs and adds no state of its own, so one
 * object can serve any number of questions, whatever parent each call names.
 */
#pragma once

#include "user_dialogs.h"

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

}
