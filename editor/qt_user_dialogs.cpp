#include "qt_user_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace mordwick {

QString QtUserDialogs::chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter)
{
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
    return box.exec() == QMessageBox::Yes;
}

}
