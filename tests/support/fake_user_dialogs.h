#pragma once

#include "user_dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace mordwick {

// Answers at once and records what was asked, in order.
class FakeUserDialogs : public UserDialogs {
public:
    struct Message {
        QString caption;
        QString text;
        Icon icon;
    };

    // The answers the next file dialogs give, one each; an empty text is Cancel.
    QStringList filesToOpen;
    bool answerYes = false;

    int fileDialogs = 0;
    QString lastFileDialogTitle;
    QString lastFileDialogFilter;
    QList<Message> messages;
    QList<Message> questions;
    // The confirmations asked, with the text of the button that goes ahead, and the answer to them.
    struct Confirmation {
        QString caption;
        QString text;
        QString goAhead;
    };
    QList<Confirmation> confirmations;
    bool goAhead = false;
    // Runs while a confirmation is open, as another program may act while the user reads it.
    std::function<void()> whileConfirming;

    QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter) override;
    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override;

protected:
    void showMessage(QWidget* parent, const QString& caption, const QString& text, Icon icon) override;
    bool askGoAheadOrCancel(QWidget* parent, const QString& caption, const QString& text,
                            const QString& goAhead) override;
};

}
