// "Save it!": the fields that this save writes are checked first; then the staging fields get the
// byte texts, the record's bytes on disk are read, and each byte is written by its own call into
// the file that the record was shown from and no other. A write that fails puts the bytes already
// written back.
#include "editor_window.h"

#include "qt_text.h"
#include "record_table.h"
#include "rom_error.h"
#include "save_report.h"
#include "text_forms.h"
#include "user_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

namespace mordwick {

namespace {

// The largest number a decimal field takes: Sprite # two bytes, the others one.
std::uint32_t decimalMaximum(const RecordField& field)
{
    return field.hasSecondByte() ? 65535 : 255;
}

std::size_t indexOf(const RecordField& field)
{
    return static_cast<std::size_t>(&field - recordFields().data());
}

}

void EditorWindow::saveRecord()
{
    const std::optional<SaveJob> job = checkSave();
    if (!job)
        return;
    stageSave(*job);
    RecordWriteOutcome outcome;
    try {
        const RecordBytes before = readRecordBeforeSave(*job);
        outcome = writeSave(*job, before);
    } catch (const RomError& error) {
        outcome.failWith(error);
    }
    reportSave(*job, outcome);
}

std::optional<EditorWindow::SaveJob> EditorWindow::checkSave()
{
    SaveJob job;
    job.key = boxText(offsetBox);
    const auto start = keyToStart(job.key);
    if (!start) {
        dialogs_.tell(this, QStringLiteral("No record is shown, so there is nothing to save."),
                      UserDialogs::Icon::Warning);
        return std::nullopt;
    }
    job.start = *start;
    const GuardedBytesWritten rule = writeRule(isLockOn(), typeSelector->currentIndex());
    job.plan = savePlan(rule, typeSelector->currentIndex() >= 0, directionSelector->currentIndex() >= 0);

    const auto refuse = [&](QLineEdit* box, const QString& allowed) {
        dialogs_.tell(this,
                      QStringLiteral("\"%1\" must be %2. Nothing was saved.").arg(box->accessibleName(), allowed),
                      UserDialogs::Icon::Warning);
        box->setFocus();
    };
    // A decimal field blocks only a save that writes it: with the lock on, a Person's or Object's
    // Item # box is disabled, so the user could not mend it. It is staged all the same when valid.
    job.numbers.resize(recordFields().size());
    for (const RecordField& field : recordFields()) {
        if (field.form != TextForm::Decimal)
            continue;
        QLineEdit* box = this->*field.box;
        const std::uint32_t max = decimalMaximum(field);
        job.numbers[indexOf(field)] = parseDecimal(boxText(box), max);
        if (!job.numbers[indexOf(field)] && isWrittenBy(field.guard, rule)) {
            refuse(box, QStringLiteral("a whole number from 0 to %1").arg(max));
            return std::nullopt;
        }
    }
    // The staging boxes are filled from the numbers and entries just checked; every other box that
    // this save writes from must hold a byte.
    for (const PlannedWrite& write : job.plan) {
        QLineEdit* box = this->*write.source;
        if (!write.field->staging && !parseHexByte(boxText(box))) {
            refuse(box, QStringLiteral("one or two hexadecimal digits, 00 to FF (empty for 0)"));
            return std::nullopt;
        }
    }
    return job;
}

void EditorWindow::stageSave(const SaveJob& job)
{
    for (const RecordField& field : recordFields()) {
        if (!field.staging)
            continue;
        QLineEdit* staging = this->*field.staging;
        if (field.form == TextForm::Entry) {
            const int entry = (this->*field.selector)->currentIndex();
            if (entry >= 0)
                staging->setText(qtText(field.bytes[0] == RecordByte::Type ? typeCodeText(entry)
                                                                           : directionCodeText(entry)));
            continue;
        }
        const std::optional<std::uint32_t>& number = job.numbers[indexOf(field)];
        if (!number)
            continue;
        if (!field.hasSecondByte()) {
            staging->setText(qtText(plainHex(*number)));
            continue;
        }
        std::string hex = plainHex(*number);
        if (hex.size() < 4)
            hex.insert(0, 4 - hex.size(), '0');
        staging->setText(qtText(hex));
        // The save's rule takes positions 0 and 1 for the high text and 2 to 4 for the low one, so a
        // text of five digits would keep its fifth in the low text; a position past the end adds
        // nothing. Sprite # is at most 65535 (FFFF) here, so position 4 is always past the end.
        QString high;
        QString low;
        for (int position : {0, 1}) {
            staging->setSelection(position, 1);
            high += staging->selectedText();
        }
        for (int position : {2, 3, 4}) {
            staging->setSelection(position, 1);
            low += staging->selectedText();
        }
        staging->deselect();
        (this->*field.writtenFrom[1])->setText(high);
        (this->*field.writtenFrom[0])->setText(low);
    }
}

RecordBytes EditorWindow::readRecordBeforeSave(const SaveJob& job) const
{
    return image_.readRecord(job.start, shownImage_);
}

RecordWriteOutcome EditorWindow::writeSave(const SaveJob& job, const RecordBytes& before)
{
    // Every text was checked or staged from checked values, and nothing can change one while the
    // bytes are written, so all are read before the first write.
    std::vector<ByteToWrite> writes;
    for (const PlannedWrite& write : job.plan)
        writes.push_back({write.recordByte, parseHexByte(boxText(this->*write.source)).value()});
    return writeRecord(writes, before, [&](int recordByte, std::uint8_t value) {
        image_.writeByte(bytePosition(job.start, recordByte), value, shownImage_);
    });
}

void EditorWindow::reportSave(const SaveJob& job, const RecordWriteOutcome& outcome)
{
    if (outcome.failure.empty())
        return;
    dialogs_.tell(this,
                  saveFailureMessage(qtText(job.key), QDir::toNativeSeparators(qtText(image_.path)), outcome),
                  UserDialogs::Icon::Critical);
}

}
