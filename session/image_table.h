#pragma once

#include "change_set.h"
#include "file_identity.h"
#include "open_image.h"
#include "record_table.h"
#include "table_columns.h"

#include <span>
#include <string>
#include <vector>

namespace mordwick {

// The whole record table of an open image, read in one go: record i in slot i, the file that it
// was read from and where the ROM starts in that file (the table lies that much after kTableStart).
struct ImageTable {
    FileIdentity file;
    std::vector<RecordBytes> records;
    std::int64_t romStart = 0;
};
// One read of the table's bytes from the file that image holds, after its copier header when it has
// one. Throws RomError.
ImageTable readImageTable(const OpenImage& image);

// The table's bytes as records, record i from byte 17 × i.
std::vector<RecordBytes> recordsOf(std::span<const std::uint8_t> table);

// The sprite name of each record, by its sprite number, from the lines of a name list; empty for
// a number that the list has no line for.
std::vector<std::string> spriteNamesOf(std::span<const RecordBytes> records, const std::vector<std::string>& lines);

// A field or an other byte of a record in which two tables differ. Small, as a table that differs
// everywhere has some 25,000 of them.
struct CellDifference {
    int record;
    int columnIndex; // in tableColumns(): a Field or OtherByte column

    const Column& column() const { return tableColumns()[static_cast<std::size_t>(columnIndex)]; }
    bool operator==(const CellDifference&) const = default;
};
// Every such cell, record by record in table order, column by column.
std::vector<CellDifference> differencesOf(std::span<const RecordBytes> before, std::span<const RecordBytes> after);

// The table read, with the bytes that found names (offsets in a file whose ROM starts at romStart)
// as their after values: the table as the disk holds it where a comparison found it changed.
std::vector<RecordBytes> tableWithFound(std::span<const RecordBytes> read, std::int64_t romStart,
                                        const std::vector<ByteChange>& found);

// The change set that makes the table before into after, both whole tables, in a file whose ROM
// starts at romStart: every byte of the table, in one run, so that applying it also holds the
// bytes that it does not write to what was read.
ChangeSet tableChangeSet(std::string label, std::int64_t romStart, std::span<const RecordBytes> before,
                         std::span<const RecordBytes> after);

}
