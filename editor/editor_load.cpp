// File > Load: all or nothing. The load reads and checks everything first; only then does the
// window take over the new image, so a failure leaves the earlier state (or the start state) in force.
#include "editor_window.h"

#include "image_load.h"
#include "messages.h"
#include "user_dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace mordwick {

void EditorWindow::loadChosenImage()
{
    const QString romPath = dialogs_.chooseFileToOpen(this, QStringLiteral("Open ROM"),
                                                      QStringLiteral("SNES ROM (*.smc)"));
    if (romPath.isEmpty())
        return;
    LoadResult result = loadImage(romPath, QDir(programFolder_).filePath(QStringLiteral("outside.txt")));
    if (!result.loaded) {
        dialogs_.tell(this, result.error, UserDialogs::Icon::Warning);
        return;
    }

    const std::string shownPath = QDir::toNativeSeparators(romPath).toStdString();
    const std::int64_t romStart = result.loaded->image.reader.romStart();
    session_.open(std::move(result.loaded->image), std::move(result.loaded->table), shownPath);
    const QList<QWidget*> enabledByLoad{spriteNumberBox,    textPointerHighBox, textPointerMiddleBox,
                                        textPointerLowBox,  moveNumberBox,      saveButton,
                                        spriteNameSelector, typeSelector,       directionSelector};
    for (QWidget* control : enabledByLoad)
        control->setEnabled(true);
    gotoAction->setEnabled(true);
    safetyLockAction->setEnabled(true);
    randomOffsetButton->setEnabled(true);
    // The keyboard starts again in the record; before the first load no control could take the
    // focus. Taken before the record is shown, so that a screen reader hears the field first and
    // then its new text, not the text as a change of some field that is not the focus.
    spriteNumberBox->setFocus();

    spriteNameSelector->clear();
    spriteNameSelector->addItems(result.loaded->entries);
    selectRecord(0);
    // Told once here: every later read and save of the image keeps to that place unasked.
    if (romStart > 0)
        dialogs_.tell(this, QString::fromStdString(message::copierHeaderAtLoad(shownPath, romStart)), UserDialogs::Icon::None);
}

}
