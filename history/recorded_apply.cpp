/*
 * Applies a change set to an image so that the history tells of it first. applyWithHistory locks
 * the history, records a table changed by others, puts the new entry on the disk and only then
 * changes the image; if that fails, a Failed entry takes the new one back. A crash in between thus
 * leaves an entry whose change did not finish, rather than a change that no entry tells of.
 * tableAsHistoryLeft makes the same comparison without writing.
 */
#include "recorded_apply.h"

#include "change_apply.h"
#include "history_append.h"
#include "open_image.h"
#include "text_forms.h"
#include "rom_error.h"

namespace mordwick {

namespace {

constexpr char kOutsideLabel[] = "changed outside";

std::vector<std::uint8_t> tableOnDisk(const OpenImage& image)
{
    return image.reader.readBytesAt(image.fileOffsetOf(kTableStart), kTableBytes);
}

// The table that starts at file offset tableStart with the set's after values, where it changes it.
std::vector<std::uint8_t> tableAfter(std::vector<std::uint8_t> table, std::int64_t tableStart, const ChangeSet& set)
{
    // Runs may lie outside the table or reach over its edge. With tableStart 1000, a four-byte run
    // at 998 gives at = -2, -1, 0 and 1, and only the last two are written.
    for (const ChangeRun& run : set.runs())
        for (std::size_t byte = 0; byte < run.size(); ++byte) {
            const std::int64_t at = run.offset + static_cast<std::int64_t>(byte) - tableStart;
            if (at >= 0 && at < static_cast<std::int64_t>(table.size()))
                table[static_cast<std::size_t>(at)] = run.after[byte];
        }
    return table;
}

std::string whyNothingHappened(const WriteOutcome& outcome)
{
    if (!outcome.changedOnDisk.empty())
        return "refused: " + std::to_string(outcome.changedOnDisk.size()) + " of its bytes were changed on disk since they were read";
    std::string reason = outcome.failure;
    if (!outcome.stillNew.empty() || !outcome.cutAway.empty() || outcome.unconfirmed)
        reason += "; not all of it could be put back";
    return reason;
}

}

WriteOutcome applyWithHistory(History& history, const OpenImage& image, const FileIdentity& readFrom,
                              const ChangeSet& set)
{
    return applyWithHistory(history, image, readFrom, set, EntryKind::Change, {});
}

WriteOutcome applyWithHistory(History& history, const OpenImage& image, const FileIdentity& readFrom, const ChangeSet& set,
                              EntryKind kind, const std::vector<int>& of)
{
    WriteOutcome outcome;
    // Returns before the history is touched, so such a set makes neither a file nor an entry.
    if (set.writesNothing())
        return outcome;
    // Declared outside the try so that the lock lasts through applyChanges and the Failed entry.
    std::optional<HistoryAppend> append;
    History::Table after;
    int number = 0;
    try {
        append.emplace(history, image);
        // Asked under the lock, once other programs' entries are read: the entries in of were
        // chosen earlier and may no longer be on top.
        if (!append->fits(kind, of)) {
            outcome.failWith(RomError("its history changed meanwhile (another program undid or changed it)"));
            return outcome;
        }
        const std::int64_t tableStart = image.fileOffsetOf(kTableStart);
        // Entries hold file offsets, so a copier header added or removed would shift them all
        // against the image.
        if (tableStart != history.header().tableStart)
            throw RomError("it holds the table at file offset " + plainHex(static_cast<std::uint64_t>(history.header().tableStart))
                           + ", and the image's copier header has since come or gone");
        const std::vector<std::uint8_t> disk = tableOnDisk(image);
        const History::Table left = history.tableLeft(disk);
        std::string diskHash = left.sha256;
        if (left.bytes != disk) {
            ChangeSet outside(kOutsideLabel);
            // The whole table goes in as one run; writtenRuns then keeps only the bytes that
            // differ.
            outside.add(tableStart, left.bytes, disk);
            diskHash = sha256Of(disk);
            // append fills in the number for the 0. The hashes form a chain: this entry leads from
            // left to disk, the next from disk to after.
            append->append({0, EntryKind::Outside, {}, utcNow(), kOutsideLabel, writtenRuns(outside), left.sha256, diskHash});
        }
        after.bytes = tableAfter(disk, tableStart, set);
        after.sha256 = sha256Of(after.bytes);
        number = append->append({0, kind, of, utcNow(), set.label(), writtenRuns(set), diskHash, after.sha256});
    } catch (const RomError& error) {
        outcome.failWith(RomError(std::string("its history ") + history.path() + " cannot be kept: " + error.what()));
        return outcome;
    }
    outcome = applyChanges(image, readFrom, set);
    if (outcome.succeeded()) {
        append->knowTableLeft(std::move(after));
        return outcome;
    }
    try {
        append->append({0, EntryKind::Failed, {number}, utcNow(), whyNothingHappened(outcome), {}, {}, {}});
    } catch (const RomError&) {
        // The history then holds the entry as done; the next apply finds the table as it is and
        // records the difference as changed outside.
    }
    return outcome;
}

// True without a history, as there is then nothing to differ from.
bool tableAsHistoryLeft(const History& history, const OpenImage& image)
{
    if (!history.exists())
        return true;
    const std::vector<std::uint8_t> disk = tableOnDisk(image);
    return history.tableLeft(disk).bytes == disk;
}

}
