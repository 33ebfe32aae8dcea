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

// A selector's value: the code of its entry, none without one.
std::optional<FieldValue> selectedCode(const RecordField& field, const QComboBox* selector)
{
    if (selector->currentIndex() < 0)
        return std::nullopt;
    return codeOfEntry(field, selector->currentIndex());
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
    for (const FieldBoxes& boxes : fieldBoxes()) {
        const RecordField& field = *boxes.field;
        job.values[fieldIndex(field)] =
            boxes.selector ? selectedCode(field, this->*boxes.selector) : parseFieldText(field, boxText(this->*boxes.box));
    }
    // A decimal field blocks only a save that writes it: with the lock on, a Person's or Object's
    // Item # box is disabled, so the user could not mend it. It is staged all the same when valid.
    for (const FieldBoxes& boxes : fieldBoxes()) {
        const RecordField& field = *boxes.field;
        if (field.form == TextForm::Decimal && !job.values[fieldIndex(field)] && isWrittenBy(field.guard, rule)) {
            refuse(this->*boxes.box, QStringLiteral("a whole number from 0 to %1").arg(field.maximum()));
            return std::nullopt;
        }
    }
    // Every other box that this save writes must hold a byte.
    for (const PlannedWrite& write : job.plan) {
        if (!job.values[fieldIndex(*write.field)]) {
            refuse(this->*boxesOf(*write.field).box,
                   QStringLiteral("one or two hexadecimal digits, 00 to FF (empty for 0)"));
            return std::nullopt;
        }
    }
    return job;
}

void EditorWindow::stageSave(const SaveJob& job)
{
    for (const FieldBoxes& boxes : fieldBoxes()) {
        const std::optional<FieldValue>& value = job.values[fieldIndex(*boxes.field)];
        if (!boxes.staging || !value)
            continue;
        if (boxes.field->form == TextForm::Entry) {
            (this->*boxes.staging)->setText(qtText(twoDigitHex(static_cast<std::uint8_t>(*value))));
        } else if (!boxes.field->hasSecondByte()) {
            (this->*boxes.staging)->setText(qtText(plainHex(*value)));
        } else {
            // Sprite #: four hex digits, high byte first, and each byte's two digits.
            RecordBytes bytes{};
            putFieldValue(*boxes.field, *value, bytes);
            const auto byteText = [&](int slot) {
                return qtText(twoDigitHex(bytes[static_cast<std::size_t>(boxes.field->bytes[slot])]));
            };
            (this->*boxes.staging)->setText(byteText(1) + byteText(0));
            (this->*boxes.stagedBytes[0])->setText(byteText(0));
            (this->*boxes.stagedBytes[1])->setText(byteText(1));
        }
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
    return writeRecord(bytesToWrite(job.plan, job.values), job.bytesBefore, [&](int recordByte, std::uint8_t value) {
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
    for (const ByteToWrite& write : bytesToWrite(job.plan, job.values))
        saved[static_cast<std::size_t>(write.recordByte)] = write.value;
    shownOnDisk_ = {job.file, saved};
    // The fields that this save wrote show what is on disk now; an edit that it did not write still
    // keeps a refresh away.
    for (const PlannedWrite& write : job.plan)
        editedFields_.remove(fieldWidget(boxesOf(*write.field)));
    recordWatcher_->follow(qtText(image_.path), shownOnDisk_);
}

}
