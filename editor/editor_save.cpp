// "Save it!": the fields that this save writes are checked first; then the staging fields get the
// byte texts and each byte is written by its own call, read from its box's text at the time of that
// write, into the file that the record was shown from and no other.
#include "editor_window.h"

#include "control_names.h"
#include "record_table.h"
#include "rom_error.h"
#include "save_plan.h"
#include "text_forms.h"
#include "user_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

namespace mordwick {

namespace {

std::string stdText(const QLineEdit* field)
{
    return field->text().toStdString();
}

QString text(const std::string& form)
{
    return QString::fromStdString(form);
}

}

QLineEdit* EditorWindow::writtenBox(std::string_view name) const
{
    // A table rather than findChild, which walks every control of the window at each write.
    static constexpr std::pair<std::string_view, QLineEdit* EditorWindow::*> boxes[] = {
        {control_name::textPointerHighBox, &EditorWindow::textPointerHighBox},
        {control_name::textPointerMiddleBox, &EditorWindow::textPointerMiddleBox},
        {control_name::textPointerLowBox, &EditorWindow::textPointerLowBox},
        {control_name::spriteHighStaging, &EditorWindow::spriteHighStaging},
        {control_name::spriteLowStaging, &EditorWindow::spriteLowStaging},
        {control_name::moveNumberStaging, &EditorWindow::moveNumberStaging},
        {control_name::otherItemDataThirdBox, &EditorWindow::otherItemDataThirdBox},
        {control_name::otherItemDataSecondBox, &EditorWindow::otherItemDataSecondBox},
        {control_name::otherItemDataFirstBox, &EditorWindow::otherItemDataFirstBox},
        {control_name::directionStaging, &EditorWindow::directionStaging},
        {control_name::eventFlagFirstBox, &EditorWindow::eventFlagFirstBox},
        {control_name::typeStaging, &EditorWindow::typeStaging},
        {control_name::eventFlagSecondBox, &EditorWindow::eventFlagSecondBox},
        {control_name::itemNumberStaging, &EditorWindow::itemNumberStaging},
    };
    for (const auto& [boxName, box] : boxes)
        if (boxName == name)
            return this->*box;
    return nullptr;
}

void EditorWindow::saveRecord()
{
    const std::string key = stdText(offsetBox);
    const auto start = keyToStart(key);
    if (!start) {
        dialogs_.tell(this, QStringLiteral("No record is shown, so there is nothing to save."),
                      UserDialogs::Icon::Warning);
        return;
    }
    const int typeIndex = typeSelector->currentIndex();
    const int directionIndex = directionSelector->currentIndex();
    const GuardedBytesWritten rule = writeRule(isLockOn(), typeIndex);
    const std::vector<PlannedWrite> plan = savePlan(rule, typeIndex >= 0, directionIndex >= 0);

    const auto refuse = [&](QLineEdit* field, const QString& allowed) {
        dialogs_.tell(this,
                      QStringLiteral("\"%1\" must be %2. Nothing was saved.").arg(field->accessibleName(), allowed),
                      UserDialogs::Icon::Warning);
        field->setFocus();
    };
    const auto decimalField = [&](QLineEdit* field, std::uint32_t max, bool written) {
        const auto value = parseDecimal(stdText(field), max);
        if (!value && written)
            refuse(field, QStringLiteral("a whole number from 0 to %1").arg(max));
        return value;
    };
    const auto spriteNumber = decimalField(spriteNumberBox, 65535, true);
    if (!spriteNumber)
        return;
    const auto moveNumber = decimalField(moveNumberBox, 255, true);
    if (!moveNumber)
        return;
    // Item # blocks only a save that writes byte 13: with the lock on, a Person or Object has its
    // box disabled, so the user could not mend it.
    const auto itemNumber = decimalField(itemNumberBox, 255, rule.itemBytes);
    if (!itemNumber && rule.itemBytes)
        return;
    // The staging fields are filled below from the numbers just checked; every other box that
    // this save writes from must hold a byte.
    const QList<const QLineEdit*> staging{spriteHighStaging, spriteLowStaging, moveNumberStaging,
                                          directionStaging,  typeStaging,      itemNumberStaging};
    for (const PlannedWrite& write : plan) {
        QLineEdit* field = writtenBox(write.fieldName);
        if (!staging.contains(field) && !parseHexByte(stdText(field))) {
            refuse(field, QStringLiteral("one or two hexadecimal digits, 00 to FF (empty for 0)"));
            return;
        }
    }

    std::string spriteText = plainHex(*spriteNumber);
    if (spriteText.size() < 4)
        spriteText.insert(0, 4 - spriteText.size(), '0');
    spriteHexStaging->setText(text(spriteText));
    // The save's rule takes positions 0 and 1 for the high text and 2 to 4 for the low one, so a
    // sprite text of five digits would keep its fifth in the low text; a position past the end
    // adds nothing. Sprite # is at most 65535 (FFFF) here, so position 4 is always past the end.
    QString high;
    QString low;
    for (int position : {0, 1}) {
        spriteHexStaging->setSelection(position, 1);
        high += spriteHexStaging->selectedText();
    }
    for (int position : {2, 3, 4}) {
        spriteHexStaging->setSelection(position, 1);
        low += spriteHexStaging->selectedText();
    }
    spriteHexStaging->deselect();
    spriteHighStaging->setText(high);
    spriteLowStaging->setText(low);
    moveNumberStaging->setText(text(plainHex(*moveNumber)));
    if (directionIndex >= 0)
        directionStaging->setText(text(directionCodeText(directionIndex)));
    if (typeIndex >= 0)
        typeStaging->setText(text(typeCodeText(typeIndex)));
    if (itemNumber)
        itemNumberStaging->setText(text(plainHex(*itemNumber)));

    std::size_t written = 0;
    const auto report = [&](const QString& failure) {
        dialogs_.tell(
            this,
            QStringLiteral("%1\n\n%2 of its %3 bytes had been written.").arg(failure).arg(written).arg(plan.size()),
            UserDialogs::Icon::Critical);
    };
    const QString romPath = QDir::toNativeSeparators(text(image_.path));
    try {
        for (const PlannedWrite& write : plan) {
            const QLineEdit* field = writtenBox(write.fieldName);
            image_.writeByte(bytePosition(*start, write.recordByte), stdText(field), shownImage_);
            ++written;
        }
    } catch (const RomReplacedError& error) {
        report(QStringLiteral("Record %1 could not be saved: %2 was replaced or removed since the record was shown "
                              "(%3). Pick the record again to show the file as it is now.")
                   .arg(text(key), romPath, text(error.what())));
    } catch (const RomError& error) {
        report(QStringLiteral("Record %1 could not be saved to %2: %3.").arg(text(key), romPath, text(error.what())));
    }
}

}
