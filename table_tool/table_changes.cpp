/*
 * Words the differences between two copies of the record table, one line for each cell that
 * differs. Both functions run differencesOf over two tables and print the differing column with
 * valueCell, taking each record's name from recordNamed. In tableChanges the caller gives both
 * tables; tableChangedOnDisk builds the second one itself from the table read and the bytes found.
 */
#include "table_changes.h"

#include "image_table.h"
#include "messages.h"
#include "table_columns.h"

namespace mordwick {

namespace {

// The record's key and, when it has one, its name.
std::string recordNamed(int record, std::span<const std::string> names)
{
    const auto slot = static_cast<std::size_t>(record);
    const std::string key = recordKey(record);
    // The length is tested before names is indexed, so names may be shorter than the table, or
    // even empty; the key then stands alone.
    return slot < names.size() && !names[slot].empty() ? key + " " + names[slot] : key;
}

}

std::vector<std::string> tableChanges(std::span<const RecordBytes> before, std::span<const RecordBytes> after,
                                      std::span<const std::string> names)
{
    std::vector<std::string> lines;
    for (const CellDifference& difference : differencesOf(before, after)) {
        const auto record = static_cast<std::size_t>(difference.record);
        lines.push_back(recordNamed(difference.record, names) + ": " + difference.column().shownName + " "
                        + valueCell(difference.column(), before[record]) + " \u2192 "
                        + valueCell(difference.column(), after[record]));
    }
    return lines;
}

std::vector<std::string> tableChangedOnDisk(std::span<const RecordBytes> read, std::int64_t romStart,
                                            const std::vector<ByteChange>& found, std::span<const std::string> names)
{
    // The disk is not read here: its table is the one read with the found bytes put in.
    const std::vector<RecordBytes> onDisk = tableWithFound(read, romStart, found);
    std::vector<std::string> lines;
    for (const CellDifference& difference : differencesOf(read, onDisk)) {
        const auto record = static_cast<std::size_t>(difference.record);
        // The disk's value goes first and the value read second, in the order the message tells
        // them.
        lines.push_back(message::changedOnDisk("record " + recordNamed(difference.record, names) + ": "
                                                   + difference.column().shownName,
                                               valueCell(difference.column(), onDisk[record]),
                                               valueCell(difference.column(), read[record]), "the table"));
    }
    return lines;
}

}
