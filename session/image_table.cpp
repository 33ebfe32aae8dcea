#include "image_table.h"

#include "name_list.h"
#include "record_fields.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace mordwick {

// The records lie in memory as in the file, so that the table is read straight into them.
static_assert(sizeof(RecordBytes) == kRecordSize && alignof(RecordBytes) == 1);

ImageTable readImageTable(const OpenImage& image)
{
    ImageTable table{image.reader.identity(), std::vector<RecordBytes>(kRecordCount), image.reader.romStart()};
    image.reader.readBytesInto(image.fileOffsetOf(kTableStart), std::span(table.records.front().data(), table.records.size() * kRecordSize));
    return table;
}

std::vector<RecordBytes> recordsOf(std::span<const std::uint8_t> table)
{
    std::vector<RecordBytes> records(kRecordCount);
    for (std::size_t record = 0; record < records.size(); ++record)
        std::copy_n(table.begin() + static_cast<std::ptrdiff_t>(record * kRecordSize), kRecordSize, records[record].begin());
    return records;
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

// A value column, by its index in tableColumns(), and the record bytes that it shows, bit k for
// byte k.
struct ValueColumn {
    int index;
    std::uint32_t bytes;
};

const std::vector<ValueColumn>& valueColumns()
{
    static const std::vector<ValueColumn> columns = [] {
        std::vector<ValueColumn> found;
        const auto columns = tableColumns();
        for (std::size_t index = 0; index < columns.size(); ++index) {
            const Column& column = columns[index];
            const int at = static_cast<int>(index);
            if (column.kind == ColumnKind::OtherByte)
                found.push_back({at, 1u << column.recordByte});
            else if (column.kind == ColumnKind::Field)
                found.push_back({at, (1u << column.field->bytes[0])
                                         | (column.field->hasSecondByte() ? 1u << column.field->bytes[1] : 0u)});
        }
        return found;
    }();
    return columns;
}

// Bit k set for each byte k of the word (in memory order) that is not zero.
std::uint32_t nonZeroBytes(std::uint64_t word)
{
    word |= word >> 4;
    word |= word >> 2;
    word |= word >> 1;
    word &= 0x0101010101010101U;
    // Gathers the low bit of byte k into bit k of the top byte.
    return static_cast<std::uint32_t>((word * 0x0102040810204080U) >> 56);
}

// The bytes in which two records differ, bit k for byte k; eight at a time where the words hold
// their bytes in memory order.
std::uint32_t differingBytes(const RecordBytes& one, const RecordBytes& other)
{
    std::uint32_t differing = 0;
    std::size_t byte = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; byte + 8 <= kRecordSize; byte += 8) {
            std::uint64_t left = 0;
            std::uint64_t right = 0;
            std::memcpy(&left, one.data() + byte, 8);
            std::memcpy(&right, other.data() + byte, 8);
            differing |= nonZeroBytes(left ^ right) << byte;
        }
    }
    for (; byte < kRecordSize; ++byte)
        differing |= static_cast<std::uint32_t>(one[byte] != other[byte]) << byte;
    return differing;
}

}

std::vector<CellDifference> differencesOf(std::span<const RecordBytes> before, std::span<const RecordBytes> after)
{
    std::vector<std::uint32_t> differing(before.size());
    std::size_t recordsDiffering = 0;
    for (std::size_t record = 0; record < before.size(); ++record) {
        differing[record] = differingBytes(before[record], after[record]);
        recordsDiffering += differing[record] != 0 ? 1 : 0;
    }
    // Room for every column of each record that differs, so that a table that differs everywhere
    // fills its answer without regrowing it.
    const std::vector<ValueColumn>& columns = valueColumns();
    std::vector<CellDifference> differences;
    differences.reserve(recordsDiffering * columns.size());
    for (std::size_t record = 0; record < before.size(); ++record)
        if (differing[record] != 0)
            for (const ValueColumn& column : columns)
                if ((differing[record] & column.bytes) != 0)
                    differences.push_back({static_cast<int>(record), column.index});
    return differences;
}

std::vector<RecordBytes> tableWithFound(std::span<const RecordBytes> read, std::int64_t romStart,
                                        const std::vector<ByteChange>& found)
{
    std::vector<RecordBytes> table(read.begin(), read.end());
    for (const ByteChange& change : found) {
        const std::int64_t at = change.offset - romStart - kTableStart;
        if (at < 0 || at >= static_cast<std::int64_t>(table.size()) * kRecordSize)
            continue;
        table[static_cast<std::size_t>(at / kRecordSize)][static_cast<std::size_t>(at % kRecordSize)] = change.after;
    }
    return table;
}

ChangeSet tableChangeSet(std::string label, std::int64_t romStart, std::span<const RecordBytes> before,
                         std::span<const RecordBytes> after)
{
    ChangeSet set(std::move(label));
    if (before.empty())
        return set;
    set.add(romStart + kTableStart, std::span(before.front().data(), before.size() * kRecordSize),
            std::span(after.front().data(), after.size() * kRecordSize));
    return set;
}

}
