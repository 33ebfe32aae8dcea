#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mordwick {

// Where the sprite records lie in a ROM image. Offsets count from 0, in the store as in the window.
// The table's offsets and the records' keys count in the ROM; in the file the ROM starts after a
// copier header when the file has one (romStartOf), and file offsets count from the file's start.

inline constexpr int kRecordCount = 1582;
inline constexpr int kLastRecord = kRecordCount - 1;
inline constexpr int kRecordSize = 17;
inline constexpr std::int64_t kTableStart = 0xF8B96;
// One past the last byte of the table, in the ROM: a ROM shorter than this cannot hold it.
inline constexpr std::int64_t kTableEnd = kTableStart + std::int64_t{kRecordCount} * kRecordSize;

// Some copiers put 512 bytes of their own before the ROM. A file holds such a header when its
// size, counted in kilobytes, leaves 512 over.
inline constexpr std::int64_t kCopierHeaderSize = 512;
bool hasCopierHeader(std::int64_t fileSize);
// The file offset of the ROM's first byte in a file of this size: kCopierHeaderSize after a
// copier header, else 0.
std::int64_t romStartOf(std::int64_t fileSize);

// Record byte numbers (0 to 16), by what they hold; session/record_fields.h says which field holds
// which.
namespace RecordByte {
inline constexpr int Type = 0;
inline constexpr int SpriteLow = 1;
inline constexpr int SpriteHigh = 2;
inline constexpr int Direction = 3;
inline constexpr int MoveNumber = 4;
inline constexpr int EventFlagFirst = 6;
inline constexpr int EventFlagSecond = 7;
inline constexpr int TextPointerLow = 9;
inline constexpr int TextPointerMiddle = 10;
inline constexpr int TextPointerHigh = 11;
inline constexpr int ItemNumber = 13;
inline constexpr int OtherItemDataFirst = 14;
inline constexpr int OtherItemDataSecond = 15;
inline constexpr int OtherItemDataThird = 16;
}

// The bytes of one record, byte k at index k.
using RecordBytes = std::array<std::uint8_t, kRecordSize>;

// Type (byte 0): code 1 Person, 2 Item, 3 Object, the entries 0 to 2 of the type selector.
namespace TypeCode {
inline constexpr std::uint8_t Person = 1;
inline constexpr std::uint8_t Item = 2;
inline constexpr std::uint8_t Object = 3;
}
inline constexpr int kItemTypeIndex = TypeCode::Item - 1;
// The entry for a type code, or -1 (no entry) for 0 and codes above 3.
int typeIndexForCode(std::uint8_t code);

// Direction (byte 3): the entries Up, Down, Right, Left stand for the codes 0, 4, 2, 6, which is
// not the order of the codes.
inline constexpr std::array<std::uint8_t, 4> kDirectionCodes{0, 4, 2, 6};
// The entry for a direction code; none for a code that is not one of the four.
std::optional<int> directionIndexForCode(std::uint8_t code);

// The ROM offset of byte 0 of record i, the number its key names; in the file it lies romStart later.
constexpr std::int64_t recordStart(int record) { return kTableStart + std::int64_t{kRecordSize} * record; }

// The offset of byte k of the record that starts at offset start, counted as start is.
constexpr std::int64_t byteOffset(std::int64_t start, int byte) { return start + byte; }

// A file offset as messages name it, in a file whose ROM starts at romStart. Without a copier
// header: "offset F8BA1 (byte 11 of record F8B96)" inside the table, "offset 1F" outside it; after
// one: "file offset F8DA1 (ROM offset F8BA1, byte 11 of record F8B96)", "file offset 21F (ROM
// offset 1F)", "file offset 1F (in the copier header)".
std::string placeOf(std::int64_t offset, std::int64_t romStart);

// The record's start in upper-case hex without leading zeros: F8B96 for record 0.
std::string recordKey(int record);

// The keys of all records, slot i holding the key of record i: the same for every image, made once.
const std::vector<std::string>& allOffsetKeys();

// A key read back as a hexadecimal number; none for an empty text, a non-hex character or a
// value too large for a file offset.
std::optional<std::int64_t> keyToStart(std::string_view key);

}
