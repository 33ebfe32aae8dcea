// "Save it!": the fields that this save writes are checked first; then the staging fields get the
// byte texts and each byte is written by its own call, read from its box's text at the time of that
// write, into the file that the record was shown from and no other.
#include "form1.h"

#include "record_table.h"
#include "rom_error.h"
#include "save_plan.h"
#include "text_forms.h"
#include "user_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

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

QLineEdit* Form1::writtenBox(std::string_view name) const
{
    // A table rather than findChild, which walks every control of the window at each write.
    static constexpr std::pair<std::string_view, QLineEdit* Form1::*> boxes[] = {
        {"Text2", &Form1::Text2},   {"Text3", &Form1::Text3},   {"Text4", &Form1::Text4},
        {"Text8", &Form1::Text8},   {"Text9", &Form1::Text9},   {"Text10", &Form1::Text10},
        {"Text12", &Form1::Text12}, {"Text13", &Form1::Text13}, {"Text14", &Form1::Text14},
        {"Text15", &Form1::Text15}, {"Text16", &Form1::Text16}, {"Text17", &Form1::Text17},
        {"Text18", &Form1::Text18}, {"Text19", &Form1::Text19},
    };
    for (const auto& [boxName, box] : boxes)
        if (boxName == name)
            return this->*box;
    return nullptr;
}

void Form1::saveRecord()
{
    const std::string key = stdText(Text6);
    const auto start = keyToStart(key);
    if (!start) {
        dialogs_.tell(this, QStringLiteral("No record is shown, so there is nothing to save."),
                      UserDialogs::Icon::Warning);
        return;
    }
    const int typeIndex = Combo2->currentIndex();
    const int directionIndex = Combo3->currentIndex();
    const GuardedBytesWritten rule = writeRule(isLockOn(), typeIndex);
    const std::vector<PlannedWrite> plan = savePlan(rule, typeIndex >= 0, directionIndex >= 0);

    const auto refuse = [&](QLineEdit* field, const QString& allowed) {
        dialogs_.tell(this, QStringLiteral("\"%1\" must be %2. Nothing was saved.").arg(field->accessibleName(), allowed),
                      UserDialogs::Icon::Warning);
        field->setFocus();
    };
    const auto decimalField = [&](QLineEdit* field, std::uint32_t max, bool written) {
        const auto value = parseDecimal(stdText(field), max);
        if (!value && written)
            refuse(field, QStringLiteral("a whole number from 0 to %1").arg(max));
        return value;
    };
    const auto spriteNumber = decimalField(Text1, 65535, true);
    if (!spriteNumber)
        return;
    const auto moveNumber = decimalField(Text5, 255, true);
    if (!moveNumber)
        return;
    // Item # blocks only a save that writes byte 13: with the lock on, a Person or Object has its
    // box disabled, so the user could not mend it.
    const auto itemNumber = decimalField(Text11, 255, rule.itemBytes);
    if (!itemNumber && rule.itemBytes)
        return;
    // The staging fields are filled below from the numbers just checked; every other box that
    // this save writes from must hold a byte.
    const QList<const QLineEdit*> staging{Text8, Text9, Text10, Text15, Text17, Text19};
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
    Text7->setText(text(spriteText));
    // The save's rule takes positions 0 and 1 for the high text and 2 to 4 for the low one, so a
    // sprite text of five digits would keep its fifth in the low text; a position past the end
    // adds nothing. Sprite # is at most 65535 (FFFF) here, so position 4 is always past the end.
    QString high;
    QString low;
    for (int position : {0, 1}) {
        Text7->setSelection(position, 1);
        high += Text7->selectedText();
    }
    for (int position : {2, 3, 4}) {
        Text7->setSelection(position, 1);
        low += Text7->selectedText();
    }
    Text7->deselect();
    Text8->setText(high);
    Text9->setText(low);
    Text10->setText(text(plainHex(*moveNumber)));
    if (directionIndex >= 0)
        Text15->setText(text(directionCodeText(directionIndex)));
    if (typeIndex >= 0)
        Text17->setText(text(typeCodeText(typeIndex)));
    if (itemNumber)
        Text19->setText(text(plainHex(*itemNumber)));

    std::size_t written = 0;
    const auto report = [&](const QString& failure) {
        dialogs_.tell(this, QStringLiteral("%1\n\n%2 of its %3 bytes had been written.").arg(failure).arg(written).arg(plan.size()),
                      UserDialogs::Icon::Critical);
    };
    const QString romPath = QDir::toNativeSeparators(text(module1_.RomPath));
    try {
        for (const PlannedWrite& write : plan) {
            const QLineEdit* field = writtenBox(write.fieldName);
            module1_.WriteRomByte(bytePosition(*start, write.recordByte), stdText(field), shownImage_);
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
