// "Save it!": the fields that this save writes are checked first; then the staging fields get the
// byte texts, the record is read from the file again (a change that another program made since the
// show to a byte this save writes is overwritten only when the user says so), and each byte is
// written by its own call into the file just read and no other. When a write fails, the bytes
// already written get back the values just read.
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

#include <algorithm>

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
    std::optional<SaveJob> job = checkSave();
    if (!job)
        return;
    stageSave(*job);
    if (const std::optional<RecordWriteOutcome> failed = readBeforeWrites(*job)) {
        reportSave(*job, *failed);
        return;
    }
    if (!confirmOverwriteOfNewerChange(*job))
        return;
    const RecordWriteOutcome outcome = writeSave(*job);
    reportSave(*job, outcome);
    if (outcome.failure.empty())
        takeSavedAsShown(*job);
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

std::optional<RecordWriteOutcome> EditorWindow::readBeforeWrites(SaveJob& job)
{
    RecordWriteOutcome failed;
    // As a show reads it: from the file that the path names now, checked as a load checks it.
    try {
        image_.reopenIfReplaced();
    } catch (const RomLookupError& error) {
        failed.failWith(error);
        return failed;
    } catch (const RomError& error) {
        failed.failWith(error);
        failed.replaced = true;
        return failed;
    }
    try {
        job.file = image_.reader.identity();
        job.bytesBefore = image_.readRecord(job.start);
    } catch (const RomError& error) {
        failed.failWith(error);
        return failed;
    }
    return std::nullopt;
}

bool EditorWindow::confirmOverwriteOfNewerChange(const SaveJob& job)
{
    // Only the bytes that this save writes: a change to any other byte stays as it is. The fields
    // are named in the window's order.
    QStringList changed;
    for (const RecordField& field : recordFields()) {
        const bool overwritten = std::any_of(job.plan.begin(), job.plan.end(), [&](const PlannedWrite& write) {
            const auto byte = static_cast<std::size_t>(write.recordByte);
            return write.field == &field && job.bytesBefore[byte] != (*shownOnDisk_.bytes)[byte];
        });
        if (overwritten)
            changed << QStringLiteral("\"%1\"").arg(QLatin1String(field.accessibleName));
    }
    if (changed.isEmpty())
        return true;
    return dialogs_.confirm(this,
                            QStringLiteral("Record %1 in %2 was changed on disk by another program since it was "
                                           "shown here (%3).\n\nOverwrite it with the values in this window? The "
                                           "other program's change to those fields will be lost.")
                                .arg(qtText(job.key), QDir::toNativeSeparators(qtText(image_.path)),
                                     changed.join(QStringLiteral(", "))),
                            QStringLiteral("Overwrite"));
}

RecordWriteOutcome EditorWindow::writeSave(const SaveJob& job)
{
    // Every text was checked or staged from checked values, and nothing can change one while the
    // bytes are written, so all are read before the first write.
    std::vector<ByteToWrite> writes;
    for (const PlannedWrite& write : job.plan)
        writes.push_back({write.recordByte, parseHexByte(boxText(this->*write.source)).value()});
    return writeRecord(writes, job.bytesBefore, [&](int recordByte, std::uint8_t value) {
        image_.writeByte(bytePosition(job.start, recordByte), value, job.file);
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

void EditorWindow::takeSavedAsShown(const SaveJob& job)
{
    RecordBytes saved = job.bytesBefore;
    for (const PlannedWrite& write : job.plan)
        saved[static_cast<std::size_t>(write.recordByte)] = parseHexByte(boxText(this->*write.source)).value();
    shownOnDisk_ = {job.file, saved};
    // The fields that this save wrote show what is on disk now; an edit that it did not write still
    // keeps a refresh away.
    for (const PlannedWrite& write : job.plan)
        editedFields_.remove(fieldWidget(*write.field));
    recordWatcher_->follow(qtText(image_.path), shownOnDisk_);
}

}
