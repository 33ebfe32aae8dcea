/*
 * Moves record tables between image files and memory. One read gives the table's bytes, which
 * recordsOf cuts into records and tableOf joins again. differencesOf reduces two versions to
 * single byte writes, numbered from the start of the compared bytes, so writeDifferences needs the
 * file offset at which those bytes begin.
 */
#include "image_files.h"

#include "image_opening.h"
#include "name_list.h"
#include "record_fields.h"
#include "rom_error.h"

#include <algorithm>

namespace mordwick {

OpenImage openTableImage(const std::string& path)
{
    OpenImage image;
    image.path = path;
    image.reader = openImage(path);
    return image;
}

std::vector<std::uint8_t> readTable(const OpenImage& image)
{
    return image.reader.readBytesAt(kTableStart, std::size_t{kRecordCount} * kRecordSize);
}

// The table has to hold at least kRecordCount * kRecordSize bytes; the length is not checked here,
// and bytes after that are ignored.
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

std::vector<std::uint8_t> readWholeFile(const ImageReader& file, std::int64_t largest)
{
    const std::int64_t size = file.size();
    // The size is tested before the read, so a file that is too large takes no memory.
    if (size > largest)
        throw RomError("it is larger than this program reads (" + std::to_string(size) + " bytes; at most "
                       + std::to_string(largest) + ")");
    if (size == 0)
        return {};
    return file.readBytesAt(0, static_cast<std::size_t>(size));
}

// The length of before sets the range, so after must be at least as long.
Differences differencesOf(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after)
{
    Differences differences;
    // No record has this number, so a change in record 0 is counted as well.
    std::size_t lastRecord = static_cast<std::size_t>(-1);
    for (std::size_t at = 0; at < before.size(); ++at) {
        if (before[at] == after[at])
            continue;
        differences.writes.push_back({static_cast<int>(at), after[at]});
        // Positions only rise, so the changes of one record come together. With 17-byte records,
        // changes at 3, 5 and 20 are three writes in two records.
        if (at / kRecordSize != lastRecord) {
            lastRecord = at / kRecordSize;
            ++differences.records;
        }
    }
    return differences;
}

RecordWriteOutcome writeDifferences(const OpenImage& image, std::int64_t start, std::span<const std::uint8_t> before,
                                    const std::vector<ByteToWrite>& writes, const FileIdentity& readFrom)
{
    return saveRecord(image, readFrom, start, writes, before);
}

std::vector<std::string> spriteNamesOf(std::span<const RecordBytes> records, const std::vector<std::string>& lines)
{
    const RecordField& spriteNumber = *fieldOfByte(RecordByte::SpriteLow);
    std::vector<std::string> names;
    names.reserve(records.size());
    for (const RecordBytes& record : records) {
        // A number without a line still adds an empty name, which keeps names and records at the
        // same index.
        const auto line = nameLineIndex(fieldValue(spriteNumber, record), lines.size());
        names.push_back(line ? lines[*line] : std::string());
    }
    return names;
}

}
