#pragma once

#include "open_image.h"
#include "record_table.h"
#include "record_write.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mordwick {

// The companion's reads and writes of files, through the record store as the editor makes them:
// a FIFO or a device is refused without waiting, and every write goes only into the file that
// was read, through one handle, all or none. Each throws RomError naming the reason.

// More than any SNES image holds; a larger file is no image and is refused unread.
inline constexpr std::int64_t kLargestImage = std::int64_t{64} << 20;

// The image opened as File > Load opens it: a regular file that holds the whole record table.
OpenImage openTableImage(const std::string& path);

// The record table's bytes in one read, record i from byte 17 × i.
std::vector<std::uint8_t> readTable(const OpenImage& image);
// The same as 1582 records.
std::vector<RecordBytes> recordsOf(std::span<const std::uint8_t> table);
// And back.
std::vector<std::uint8_t> tableOf(std::span<const RecordBytes> records);

// A whole regular file, in one read; refused when larger than largest bytes.
std::vector<std::uint8_t> readWholeFile(const ImageReader& file, std::int64_t largest);

// The bytes in which after differs from before, byte k of both being at the same place: a write
// of after's value for each, and how many records they lie in when the two are tables.
struct Differences {
    std::vector<ByteToWrite> writes; // byte numbers count from the first byte of before
    std::size_t records = 0;
};
Differences differencesOf(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);

// Makes the writes into the image, byte 0 of before being at file offset start, only while the
// image's path names the file that was read (readFrom); on a failure what was written gets its
// value in before back (saveRecord).
RecordWriteOutcome writeDifferences(const OpenImage& image, std::int64_t start, std::span<const std::uint8_t> before,
                                    const std::vector<ByteToWrite>& writes, const FileIdentity& readFrom);

// The sprite name of each record, by its sprite number, from the lines of a name list; empty for
// a number that the list has no line for.
std::vector<std::string> spriteNamesOf(std::span<const RecordBytes> records, const std::vector<std::string>& lines);

}
