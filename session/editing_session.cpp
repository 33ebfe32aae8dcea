#include "editing_session.h"

#include "change_apply.h"
#include "lock_rules.h"
#include "messages.h"
#include "rom_error.h"

#include <algorithm>
#include <utility>

namespace mordwick {

namespace {

const RecordField& fieldAt(int recordByte)
{
    return *fieldOfByte(recordByte);
}

// The planned fields, in the window's order, of which a written byte differs between from and now.
std::vector<std::string> changedFields(const std::vector<PlannedWrite>& plan, const RecordBytes& from,
                                       const RecordBytes& now)
{
    std::bitset<kFieldCount> changed;
    for (const PlannedWrite& write : plan) {
        const auto byte = static_cast<std::size_t>(write.recordByte);
        if (from[byte] != now[byte])
            changed.set(fieldIndex(*write.field));
    }
    std::vector<std::string> names;
    for (const RecordField& field : recordFields())
        if (changed.test(fieldIndex(field)))
            names.emplace_back(field.accessibleName);
    return names;
}

// A direction that is no entry is told at each pick, and at a refresh or save only when it is new.
// Whether the window shows another value: bytes 5, 8 and 12 belong to no field.
bool shownValuesDiffer(const RecordBytes& before, const RecordBytes& now)
{
    return std::any_of(shownBytes().begin(), shownBytes().end(), [&](int byte) {
        const auto at = static_cast<std::size_t>(byte);
        return before[at] != now[at];
    });
}

void tellUnknownDirection(const RecordBytes& bytes, const RecordBytes* before, SessionAnswer& answer)
{
    const RecordField& direction = fieldAt(RecordByte::Direction);
    const FieldValue code = fieldValue(direction, bytes);
    if (entryOfCode(direction, static_cast<std::uint8_t>(code)))
        return;
    if (before == nullptr || fieldValue(direction, *before) != code)
        answer.notices.push_back({message::unknownDirection(), Notice::Tone::Plain});
}

}

void EditingSession::open(OpenImage image, ImageTable table, std::string shownPath)
{
    image_ = std::move(image);
    table_ = std::move(table);
    shownPath_ = std::move(shownPath);
    shownIndex_ = -1;
    baseline_ = {};
    onDisk_ = {};
    edited_.reset();
}

void EditingSession::close()
{
    open(OpenImage{}, {}, {});
}

GuardedFieldsEnabled EditingSession::editable(int typeEntry) const
{
    return editRule(lockOn_, typeEntry);
}

std::string EditingSession::key() const
{
    return image_.offsetKeys[static_cast<std::size_t>(shownIndex_)];
}

std::int64_t EditingSession::start() const
{
    return recordStart(shownIndex_);
}

RecordOnDisk EditingSession::look() const
{
    return lookAtRecord(image_, start());
}

SessionAnswer EditingSession::show(int index)
{
    return showAt(index, Mode::Pick);
}

SessionAnswer EditingSession::refresh()
{
    if (edited_.any() || shownIndex_ < 0)
        return {};
    return showAt(shownIndex_, Mode::Refresh);
}

void EditingSession::noteEdited(const RecordField& field)
{
    edited_.set(fieldIndex(field));
}

SessionAnswer EditingSession::showAt(int index, Mode mode)
{
    SessionAnswer answer;
    if (index < 0 || index >= static_cast<int>(image_.offsetKeys.size()))
        return answer;
    const std::string& key = image_.offsetKeys[static_cast<std::size_t>(index)];
    const auto fail = [&](std::string text) {
        answer.notices.push_back({std::move(text), Notice::Tone::Warning});
        answer.failed = true;
        return answer;
    };
    // Every byte from the file that the path names now; the whole record is read before anything
    // changes, so a read that fails leaves the session as it was.
    try {
        image_.reopenIfReplaced();
    } catch (const RomError& error) {
        return fail(error.kind() == FailureKind::CannotLookUp
                        ? message::showLookupFailed(key, shownPath_, error.what())
                        : message::showReplacedUnusable(key, shownPath_, error.what()));
    }
    RecordOnDisk shown;
    try {
        shown = {image_.reader.identity(), image_.readRecord(recordStart(index))};
    } catch (const RomError& error) {
        return fail(message::showReadFailed(key, error.what()));
    }
    const std::optional<RecordBytes> before = mode == Mode::Refresh ? std::optional(baseline_) : std::nullopt;
    shownIndex_ = index;
    baseline_ = *shown.bytes;
    onDisk_ = shown;
    keepInTable(index, baseline_);
    edited_.reset();
    answer.announce = !before || shownValuesDiffer(*before, baseline_);
    answer.view = RecordView{index, key, baseline_, {}, mode == Mode::Refresh};
    answer.view->fill.set();
    tellUnknownDirection(baseline_, before ? &*before : nullptr, answer);
    return answer;
}

SessionAnswer EditingSession::save(const FieldTexts& texts, const ConfirmOverwrite& confirm)
{
    SessionAnswer answer;
    if (shownIndex_ < 0) {
        answer.notices.push_back({message::nothingShown(), Notice::Tone::Warning});
        return answer;
    }
    FieldValues values;
    for (const RecordField& field : recordFields())
        values[fieldIndex(field)] = parseFieldText(field, texts[fieldIndex(field)]);
    const std::optional<std::vector<PlannedWrite>> plan = checkSave(values, answer);
    if (!plan)
        return answer;
    answer.staged = values;

    // The record as the file at the image's path holds it now, checked as a show checks it, and
    // where that file holds it: the save writes there.
    WriteOutcome failed;
    SavedRecord record{{}, image_.fileOffsetOf(start())};
    RecordBytes before{};
    try {
        image_.reopenIfReplaced();
        record = {image_.reader.identity(), image_.fileOffsetOf(start())};
        before = image_.readRecord(start());
    } catch (const RomError& error) {
        failed.failWith(error);
    }
    if (!failed.failure.empty()) {
        answer.notices.push_back({message::saveFailed(key(), shownPath_, record.start, failed), Notice::Tone::Critical});
        return answer;
    }
    const std::vector<ByteToWrite> writes = bytesToWrite(*plan, values);
    const std::optional<WriteOutcome> outcome = applyAsked(*plan, writes, record, before, confirm);
    if (!outcome)
        return answer;
    if (!outcome->failure.empty()) {
        answer.notices.push_back({message::saveFailed(key(), shownPath_, record.start, *outcome), Notice::Tone::Critical});
        return answer;
    }
    RecordBytes disk = before;
    for (const ByteToWrite& write : writes)
        disk[static_cast<std::size_t>(write.recordByte)] = write.value;
    takeSaved(*plan, {record.file, disk}, answer);
    return answer;
}

std::optional<std::vector<PlannedWrite>> EditingSession::checkSave(const FieldValues& values, SessionAnswer& answer) const
{
    const RecordField& typeField = fieldAt(RecordByte::Type);
    const std::optional<FieldValue>& type = values[fieldIndex(typeField)];
    const int typeEntry = type ? entryOfCode(typeField, static_cast<std::uint8_t>(*type)).value_or(-1) : -1;
    const GuardedBytesWritten rule = writeRule(lockOn_, typeEntry);
    std::vector<PlannedWrite> plan =
        savePlan(rule, type.has_value(), values[fieldIndex(fieldAt(RecordByte::Direction))].has_value());

    // A decimal field blocks only a save that writes it: with the lock on, a Person's or Object's
    // Item # box is disabled, so the user could not mend it. Then every other written field.
    const auto refuse = [&](const RecordField& field, std::string text) {
        answer.mend = &field;
        answer.notices.push_back({std::move(text), Notice::Tone::Warning});
        return std::nullopt;
    };
    for (const RecordField& field : recordFields())
        if (field.form == TextForm::Decimal && !values[fieldIndex(field)] && isWrittenBy(field.guard, rule))
            return refuse(field, message::notADecimal(field.accessibleName, field.maximum()));
    for (const PlannedWrite& write : plan)
        if (!values[fieldIndex(*write.field)])
            return refuse(*write.field, message::notAHexByte(write.field->accessibleName));
    return plan;
}

std::optional<WriteOutcome> EditingSession::applyAsked(const std::vector<PlannedWrite>& plan,
                                                       const std::vector<ByteToWrite>& writes, const SavedRecord& record,
                                                       RecordBytes& before, const ConfirmOverwrite& confirm)
{
    // A byte that this save writes and that another program changed since the window showed it is
    // overwritten only when the user says so; so is one changed while the question was open, or
    // after it, up to the writes.
    std::vector<std::string> changed = changedFields(plan, baseline_, before);
    for (bool asked = false;;) {
        if (!changed.empty()) {
            if (!confirm(message::overwriteQuestion(key(), shownPath_, changed, asked)))
                return std::nullopt;
            asked = true;
        }
        ChangeSet set(saveLabel());
        for (const ByteToWrite& write : writes)
            set.add({byteOffset(record.start, write.recordByte), before[static_cast<std::size_t>(write.recordByte)], write.value});
        WriteOutcome outcome = applyChanges(image_, record.file, set);
        if (outcome.changedOnDisk.empty())
            return outcome;
        const RecordBytes read = before;
        for (const ByteChange& found : outcome.changedOnDisk)
            before[static_cast<std::size_t>(found.offset - record.start)] = found.after;
        changed = changedFields(plan, read, before);
    }
}

std::string EditingSession::saveLabel() const
{
    std::string label = "Save it! " + key();
    const auto index = static_cast<std::size_t>(shownIndex_);
    if (index < table_.records.size()) {
        const std::string name = spriteNamesOf(std::span(&table_.records[index], 1), image_.spriteNames).front();
        if (!name.empty())
            label += " " + name;
    }
    return label;
}

void EditingSession::keepInTable(int index, const RecordBytes& bytes)
{
    const auto slot = static_cast<std::size_t>(index);
    if (slot < table_.records.size())
        table_.records[slot] = bytes;
}

void EditingSession::takeSaved(const std::vector<PlannedWrite>& plan, const RecordOnDisk& saved, SessionAnswer& answer)
{
    // Written fields show what is on disk now; so does every field that the save left and the user
    // did not change, taking another program's change to it.
    const RecordBytes& disk = *saved.bytes;
    std::bitset<kFieldCount> written;
    for (const PlannedWrite& write : plan)
        written.set(fieldIndex(*write.field));
    RecordView view{shownIndex_, key(), disk, {}, true};
    RecordBytes baseline = disk;
    for (const RecordField& field : recordFields()) {
        const std::size_t slot = fieldIndex(field);
        if (written.test(slot))
            edited_.reset(slot);
        else if (edited_.test(slot))
            putFieldValue(field, fieldValue(field, baseline_), baseline);
        else if (fieldValue(field, baseline_) != fieldValue(field, disk))
            view.fill.set(slot);
    }
    if (view.fill.test(fieldIndex(fieldAt(RecordByte::Direction))))
        tellUnknownDirection(disk, &baseline_, answer);
    if (view.fill.any())
        answer.view = view;
    baseline_ = baseline;
    onDisk_ = saved;
    keepInTable(shownIndex_, disk);
    answer.saved = true;
}

}
