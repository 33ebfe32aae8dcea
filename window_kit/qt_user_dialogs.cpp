/*
 * Shows the program's questions and messages as modal Qt boxes. Free functions build each box
 * without running it, and the QtUserDialogs methods run it and turn the button pressed into a
 * plain answer. All the boxes come from plainTextBox, so they treat their text alike.
 */
#include "qt_user_dialogs.h"

#include <QFileDialog>
#include <QPushButton>

namespace mordwick {

namespace {

std::unique_ptr<QMessageBox> plainTextBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                          QMessageBox::StandardButtons buttons, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(icon, caption, QString(), buttons, parent);
    // By default Qt guesses the format from the content; as plain text, a path or message holding
    // tags appears as written.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    return box;
}

}

std::unique_ptr<QMessageBox> messageBox(QWidget* parent, const QString& caption, const QString& text,
                                        UserDialogs::Icon icon)
{
    // An icon other than Critical or Warning shows none.
    const QMessageBox::Icon shown = icon == UserDialogs::Icon::Critical ? QMessageBox::Critical
                                    : icon == UserDialogs::Icon::Warning ? QMessageBox::Warning
                                                                         : QMessageBox::NoIcon;
    return plainTextBox(shown, caption, text, QMessageBox::Ok, parent);
}

std::unique_ptr<QMessageBox> questionBox(QWidget* parent, const QString& caption, const QString& text)
{
    auto box = plainTextBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(QMessageBox::Yes);
    return box;
}

std::unique_ptr<QMessageBox> goAheadOrCancelBox(QWidget* parent, const QString& caption, const QString& text,
                                                const QString& goAhead)
{
    // Starts with no buttons, because the first one carries the caller's own caption.
    auto box = plainTextBox(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
    box->addButton(goAhead, QMessageBox::AcceptRole);
    QPushButton* cancel = box->addButton(QMessageBox::Cancel);
    // Enter, Escape and closing the box all mean Cancel, so going ahead takes a deliberate choice.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    return box;
}

QString QtUserDialogs::chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter)
{
    // The result is empty when the user cancels.
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

void QtUserDialogs::showMessage(QWidget* parent, const QString& caption, const QString& text, Icon icon)
{
    messageBox(parent, caption, text, icon)->exec();
}

bool QtUserDialogs::askYesNo(QWidget* parent, const QString& caption, const QString& text)
{
    // Closing the box without an answer counts as No.
    return questionBox(parent, caption, text)->exec() == QMessageBox::Yes;
}

bool QtUserDialogs::askGoAheadOrCancel(QWidget* parent, const QString& caption, const QString& text,
                                       const QString& goAhead)
{
    const auto box = goAheadOrCancelBox(parent, caption, text, goAhead);
    box->exec();
    // The caller's button is not a standard one, so the answer is read from the role of the
    // clicked button, not from exec's result.
    return box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
}

}
