#include "goto_window.h"

#include "app_identity.h"
#include "control_names.h"
#include "dialog_role.h"
#include "messages.h"
#include "place_widget.h"
#include "skip_taskbar.h"
#include "user_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace mordwick {

GotoWindow::GotoWindow(UserDialogs& dialogs, KeySelector selectByKey)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      selectByKey_(std::move(selectByKey))
{
    setObjectName(QString::fromLatin1(control_name::goto_window::window));
    presentGotoWindowAsDialog();
    setWindowTitle(QStringLiteral("GoTo"));
    setWindowIcon(programIcon());
    useProgramFont(this);
    setFixedSize(115, 73);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_DeleteOnClose);

    const QString prompt = QStringLiteral("Offset to go to?");
    QLabel* caption = place(new QLabel(prompt, this), control_name::goto_window::promptCaption, 16, 8, 81, 17);
    place(new QLabel(QStringLiteral("0x"), this), control_name::goto_window::hexPrefixCaption, 8, 32, 17, 17);
    offsetEntry = place(new QLineEdit(this), control_name::goto_window::offsetEntry, 24, 24, 65, 19);
    offsetEntry->setAccessibleName(prompt);
    caption->setBuddy(offsetEntry);
    // Every key has five digits. The program sets only its own upper-cased text or an empty one,
    // so the limit never cuts a text it sets.
    offsetEntry->setMaxLength(5);
    goButton = place(new QPushButton(QStringLiteral("GO TO IT!"), this), control_name::goto_window::goButton, 16, 48,
                     81, 17);
    // Neither default nor auto-default: Enter in the entry must not search.
    goButton->setAutoDefault(false);
    setTabOrder(offsetEntry, goButton);

    connect(offsetEntry, &QLineEdit::textChanged, this, &GotoWindow::upperCaseEntry);
    connect(goButton, &QPushButton::clicked, this, &GotoWindow::goToIt);
}

void GotoWindow::showEvent(QShowEvent* event)
{
    // A show from code comes before the window is mapped, which is when the state may be set.
    if (!event->spontaneous()) {
        skipTaskbar(*this);
        // Shown again after a jump, the offset is what comes next, whichever control had the focus.
        offsetEntry->setFocus();
    }
    QWidget::showEvent(event);
}

void GotoWindow::upperCaseEntry()
{
    // Setting the text it already holds raises no change, so this runs at most twice per edit.
    const QString upper = offsetEntry->text().toUpper();
    if (upper != offsetEntry->text())
        offsetEntry->setText(upper);
    offsetEntry->end(false);
}

void GotoWindow::goToIt()
{
    if (!selectByKey_(offsetEntry->text().toStdString())) {
        dialogs_.tell(this, QString::fromLatin1(message::kOffsetNotFound), UserDialogs::Icon::None);
        // Back where the offset is typed, ready to be typed over, as after a dialog's message.
        activateWindow();
        offsetEntry->selectAll();
        offsetEntry->setFocus();
        return;
    }
    offsetEntry->clear();
    hide();
}

}
