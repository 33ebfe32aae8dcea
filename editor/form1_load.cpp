// File > Load: all or nothing. The load reads and checks everything first; only then does the
// window take over the new image, so a failure leaves the earlier state (or the start state) in force.
#include "form1.h"

#include "rom_load.h"
#include "user_dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

void Form1::loadRom()
{
    const QString romPath = dialogs_.chooseFileToOpen(this, QStringLiteral("Open ROM"),
                                                      QStringLiteral("SNES ROM (*.smc)"));
    if (romPath.isEmpty())
        return;
    LoadResult result = loadRomImage(romPath, QDir(programFolder_).filePath(QStringLiteral("outside.txt")));
    if (!result.rom) {
        dialogs_.tell(this, result.error, UserDialogs::Icon::Warning);
        return;
    }

    module1_ = std::move(result.rom->store);
    const QList<QWidget*> enabledByLoad{Text1, Text2, Text3, Text4, Text5, Command2, Combo1, Combo2, Combo3};
    for (QWidget* control : enabledByLoad)
        control->setEnabled(true);
    tools_goto->setEnabled(true);
    tools_saftey->setEnabled(true);
    Command1->setEnabled(true);
    // The keyboard starts again in the record; before the first load no control could take the
    // focus. Taken before the record is shown, so that a screen reader hears the field first and
    // then its new text, not the text as a change of some field that is not the focus.
    Text1->setFocus();

    Combo1->clear();
    Combo1->addItems(result.rom->entries);
    selectRecord(0);
}
