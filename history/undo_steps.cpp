/*
 * Turns the top entries of the undo or redo stack into one set of byte changes and applies it as
 * an entry of its own. A plan is built first from the history, then from the disk, so that a
 * caller can show which bytes another program changed before applying it. Nothing is locked
 * between the two, so the apply checks again.
 */
#include "undo_steps.h"

#include "history_messages.h"
#include "open_image.h"
#include "recorded_apply.h"

#include <algorithm>
#include <map>

namespace mordwick {

namespace {

struct Steps {
    std::vector<int> entries;
    ChangeSet set;
};

// The bytes of the entries taken back (undo, newest first, each from its last byte) or put again
// (redo, oldest first, each from its first byte): what the history says each holds now, from the
// first that names it, and what it gets, from the last.
Steps stepsOf(const History& history, int steps, EntryKind kind)
{
    const bool redo = kind == EntryKind::Redo;
    const std::vector<int>& stack = redo ? history.redoable() : history.undoable();
    // A negative count becomes 0 and one beyond the stack becomes the whole stack, so the label
    // also tells the number really taken.
    const auto count = std::min(static_cast<std::size_t>(std::max(steps, 0)), stack.size());
    Steps found;
    // The top of either stack is at its back, so reading it backwards gives the order in which the
    // steps are made.
    found.entries.assign(stack.rbegin(), stack.rbegin() + static_cast<std::ptrdiff_t>(count));
    if (found.entries.empty())
        return found;
    struct Byte {
        std::uint8_t now;
        std::uint8_t gets;
    };
    std::map<std::int64_t, Byte> bytes;
    std::string label;
    for (const int number : found.entries) {
        const Entry entry = history.entry(number);
        if (label.empty())
            label = entry.label;
        // An undo meets each entry's bytes from the last written, as it takes them back.
        std::vector<ByteChange> changes;
        for (const ChangeRun& run : entry.runs)
            for (std::size_t at = 0; at < run.size(); ++at)
                changes.push_back(run.at(at));
        if (!redo)
            std::reverse(changes.begin(), changes.end());
        for (const ByteChange& change : changes) {
            const std::uint8_t now = redo ? change.before : change.after;
            const std::uint8_t gets = redo ? change.after : change.before;
            // Undoing 5 to 6 and then 0 to 5 at one offset first stores now 6, gets 5; the second
            // finds the offset taken and only changes gets to 0. The set then goes from 6 to 0 in
            // one write.
            const auto [place, fresh] = bytes.try_emplace(change.offset, Byte{now, gets});
            if (!fresh)
                place->second.gets = gets;
        }
    }
    found.set = ChangeSet(redo ? message::redoLabel(label, count) : message::undoLabel(label, count));
    for (const auto& [offset, byte] : bytes)
        found.set.add({offset, byte.now, byte.gets});
    return found;
}

std::optional<StepPlan> planOf(const History& history, const OpenImage& image, int steps, EntryKind kind)
{
    Steps found = stepsOf(history, steps, kind);
    if (found.entries.empty())
        return std::nullopt;
    StepPlan plan{kind, std::move(found.entries), ChangeSet(found.set.label()), {}, image.fileOffsetOf(kTableStart)};
    for (const ChangeRun& run : found.set.runs()) {
        const std::vector<std::uint8_t> disk = image.reader.readBytesAt(run.offset, run.size());
        // The set expects what the disk holds, not what the history says, so a step over another
        // program's byte can still be applied. With 81 in the history, 90 on disk and 80 to come
        // back, the set says 90 to 80 and changedOutside says 81 to 90.
        plan.set.add(run.offset, disk, run.after);
        for (std::size_t at = 0; at < run.size(); ++at)
            if (disk[at] != run.before[at])
                plan.changedOutside.push_back({run.at(at).offset, run.before[at], disk[at]});
    }
    return plan;
}

bool inTable(std::int64_t offset, std::int64_t tableStart)
{
    return offset >= tableStart && offset < tableStart + static_cast<std::int64_t>(kTableBytes);
}

}

ChangeSet undoSet(const History& history, int steps)
{
    return stepsOf(history, steps, EntryKind::Undo).set;
}

ChangeSet redoSet(const History& history, int steps)
{
    return stepsOf(history, steps, EntryKind::Redo).set;
}

std::optional<StepPlan> planUndo(const History& history, const OpenImage& image, int steps)
{
    return planOf(history, image, steps, EntryKind::Undo);
}

std::optional<StepPlan> planRedo(const History& history, const OpenImage& image, int steps)
{
    return planOf(history, image, steps, EntryKind::Redo);
}

std::vector<CellDifference> cellsChangedOutside(const StepPlan& plan)
{
    // Bytes that no change names are equal in both tables, so they give no difference.
    std::vector<RecordBytes> before(kRecordCount);
    std::vector<RecordBytes> after(kRecordCount);
    for (const ByteChange& change : plan.changedOutside) {
        if (!inTable(change.offset, plan.tableStart))
            continue;
        const auto at = static_cast<std::size_t>(change.offset - plan.tableStart);
        before[at / kRecordSize][at % kRecordSize] = change.before;
        after[at / kRecordSize][at % kRecordSize] = change.after;
    }
    return differencesOf(before, after);
}

std::vector<std::int64_t> placesChangedOutside(const StepPlan& plan)
{
    std::vector<std::int64_t> places;
    for (const ByteChange& change : plan.changedOutside)
        if (!inTable(change.offset, plan.tableStart))
            places.push_back(change.offset);
    return places;
}

WriteOutcome applyStep(History& history, const OpenImage& image, const FileIdentity& readFrom, const StepPlan& plan)
{
    // Refused when the disk has changed since the plan was made, or when the entries named no
    // longer fit the history.
    return applyWithHistory(history, image, readFrom, plan.set, plan.kind, plan.entries);
}

}
