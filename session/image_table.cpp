#include "image_table.h"

#include "name_list.h"
#include "record_fields.h"

#include <algorithm>

namespace mordwick {

ImageTable readImageTable(const OpenImage& image)
{
    const FileIdentity file = image.reader.identity();
    return {file, recordsOf(image.reader.readBytesAt(kTableStart, std::size_t{kRecordCount} * kRecordSize))};
}

std::vector<RecordBytes> recordsOf(std::span<const std::uint8_t> table)
{
    std::vector<RecordBytes> records(kRecordCount);
    for (std::size_t record = 0; record < records.size(); ++record)
        std::copy_n(table.begin() + static_cast<std::ptrdiff_t>(record * kRecordSize), kRecordSize, records[record].begin());
    return records;
}

std::vector<std::uint8_t> tableOf(std::span<const RecordBytes> records)
{
    std::vector<std::uint8_t> table;
    table.reserve(records.size() * kRecordSize);
    for (const RecordBytes& record : records)
        table.insert(table.end(), record.begin(), record.end());
    return table;
}

std::vector<std::string> spriteNamesOf(std::span<const RecordBytes> records, const std::vector<std::string>& lines)
{
    const RecordField& spriteNumber = *fieldOfByte(RecordByte::SpriteLow);
    std::vector<std::string> names;
    names.reserve(records.size());
    for (const RecordBytes& record : records) {
        const auto line = nameLineIndex(fieldValue(spriteNumber, record), lines.size());
        names.push_back(line ? lines[*line] : std::string());
    }
    return names;
}

namespace {

bool differsIn(const Column& column, const RecordBytes& one, const RecordBytes& other)
{
    if (column.field)
        return fieldValue(*column.field, one) != fieldValue(*column.field, other);
    const auto byte = static_cast<std::size_t>(column.recordByte);
    return one[byte] != other[byte];
}

}

std::vector<CellDifference> differencesOf(std::span<const RecordBytes> before, std::span<const RecordBytes> after)
{
    static const std::vector<const Column*> valueColumns = [] {
        std::vector<const Column*> columns;
        for (const Column& column : tableColumns())
            if (column.kind == ColumnKind::Field || column.kind == ColumnKind::OtherByte)
                columns.push_back(&column);
        return columns;
    }();
    std::vector<CellDifference> differences;
    for (std::size_t record = 0; record < before.size(); ++record) {
        if (before[record] == after[record])
            continue;
        for (const Column* column : valueColumns)
            if (differsIn(*column, before[record], after[record]))
                differences.push_back({static_cast<int>(record), column});
    }
    return differences;
}

std::vector<RecordBytes> tableWithFound(std::span<const RecordBytes> read, const std::vector<ByteChange>& found)
{
    std::vector<RecordBytes> table(read.begin(), read.end());
    for (const ByteChange& change : found) {
        const std::int64_t at = change.offset - kTableStart;
        if (at < 0 || at >= static_cast<std::int64_t>(table.size()) * kRecordSize)
            continue;
        table[static_cast<std::size_t>(at / kRecordSize)][static_cast<std::size_t>(at % kRecordSize)] = change.after;
    }
    return table;
}

ChangeSet tableChangeSet(std::string label, std::span<const RecordBytes> before, std::span<const RecordBytes> after)
{
    ChangeSet set{std::move(label), {}};
    set.changes.reserve(before.size() * kRecordSize);
    for (std::size_t record = 0; record < before.size(); ++record)
        for (std::size_t byte = 0; byte < kRecordSize; ++byte)
            set.changes.push_back({recordStart(static_cast<int>(record)) + static_cast<std::int64_t>(byte),
                                   before[record][byte], after[record][byte]});
    return set;
}

}
