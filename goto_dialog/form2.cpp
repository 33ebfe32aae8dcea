#include "form2.h"

#include "app_identity.h"
#include "dialog_role.h"
#include "offset_lookup.h"
#include "place_widget.h"
#include "skip_taskbar.h"
#include "user_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

Form2::Form2(UserDialogs& dialogs, const std::vector<std::string>& keys, std::function<void(int)> selectRecord)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      keys_(keys),
      selectRecord_(std::move(selectRecord))
{
    setObjectName(QStringLiteral("Form2"));
    presentForm2AsDialog();
    setWindowTitle(QStringLiteral("GoTo"));
    setWindowIcon(programIcon());
    useProgramFont(this);
    setFixedSize(115, 73);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_DeleteOnClose);

    const QString prompt = QStringLiteral("Offset to go to?");
    QLabel* caption = place(new QLabel(prompt, this), "Label1", 16, 8, 81, 17);
    place(new QLabel(QStringLiteral("0x"), this), "Label2", 8, 32, 17, 17);
    Text1 = place(new QLineEdit(this), "Text1", 24, 24, 65, 19);
    Text1->setAccessibleName(prompt);
    caption->setBuddy(Text1);
    // Every key has five digits. The program sets only its own upper-cased text or an empty one,
    // so the limit never cuts a text it sets.
    Text1->setMaxLength(5);
    Command1 = place(new QPushButton(QStringLiteral("GO TO IT!"), this), "Command1", 16, 48, 81, 17);
    // Neither default nor auto-default: Enter in the entry must not search.
    Command1->setAutoDefault(false);
    setTabOrder(Text1, Command1);

    connect(Text1, &QLineEdit::textChanged, this, &Form2::upperCaseEntry);
    connect(Command1, &QPushButton::clicked, this, &Form2::goToIt);
}

void Form2::showEvent(QShowEvent* event)
{
    // A show from code comes before the window is mapped, which is when the state may be set.
    if (!event->spontaneous())
        skipTaskbar(*this);
    QWidget::showEvent(event);
}

void Form2::upperCaseEntry()
{
    // Setting the text it already holds raises no change, so this runs at most twice per edit.
    const QString upper = Text1->text().toUpper();
    if (upper != Text1->text())
        Text1->setText(upper);
    Text1->end(false);
}

void Form2::goToIt()
{
    // Keys and the record selector's entries are made together by a load, so a found index can
    // always be selected.
    const auto index = findOffsetKey(Text1->text().toStdString(), keys_);
    if (!index) {
        dialogs_.tell(this, QStringLiteral("Can't find that Offset"), UserDialogs::Icon::None);
        return;
    }
    selectRecord_(*index);
    Text1->clear();
    hide();
}
