/*
 * Asks the user through modal Qt dialogs and turns the answer into a plain value. Each call blocks
 * until its dialog closes, and nothing is kept between calls.
 */
#include "qt_user_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace mordwick {

QString QtUserDialogs::chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter)
{
    // A cancelled dialog gives a null string, so an empty result means that no file was chosen.
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

void QtUserDialogs::showMessage(QWidget* parent, const QString& caption, const QString& text, Icon icon)
{
    const QMessageBox::Icon shown = icon == Icon::Critical ? QMessageBox::Critical
                                    : icon == Icon::Warning ? QMessageBox::Warning
                                                            : QMessageBox::NoIcon;
    QMessageBox box(shown, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtUserDialogs::askYesNo(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Enter answers Yes by default; Escape or closing the box counts as No.
    return box.exec() == QMessageBox::Yes;
}

bool QtUserDialogs::askGoAheadOrCancel(QWidget* parent, const QString& caption, const QString& text,
                                       const QString& goAhead)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
    // The text may hold a path, which must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    const QAbstractButton* goAheadButton = box.addButton(goAhead, QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Enter and Escape both land on Cancel, so going ahead takes a deliberate choice.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // A button with its own text has no StandardButton value to compare, hence the test by
    // pointer.
    return box.clickedButton() == goAheadButton;
}

}
