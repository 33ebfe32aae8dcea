/*
 * Opens a ROM image for a load and gathers the sprite numbers of all its records. The length is
 * checked once, at the open; a file cut short after that makes the later table read throw.
 */
#include "rom_image.h"

#include "record_table.h"
#include "rom_error.h"

RomReadHandle openRomImage(const std::string& path)
{
    RomReadHandle rom = RomReadHandle::open(path);
    const std::int64_t size = rom.size();
    // A file of exactly kTableEnd bytes passes. On a throw the handle goes out of scope and closes
    // the file.
    if (size < kTableEnd)
        throw RomError("it is too short to hold the sprite record table (" + std::to_string(size)
                       + " bytes; at least " + std::to_string(kTableEnd) + " are needed)");
    return rom;
}

std::vector<std::uint16_t> readSpriteNumbers(const RomReadHandle& rom)
{
    // The read returns every byte asked for or throws, so the indexing below stays inside the
    // table.
    const std::vector<std::uint8_t> table =
        rom.readBytesAt(bytePosition(kTableStart, 0), std::size_t{kRecordCount} * kRecordSize);
    std::vector<std::uint16_t> numbers;
    numbers.reserve(kRecordCount);
    for (int record = 0; record < kRecordCount; ++record) {
        const std::size_t start = std::size_t{kRecordSize} * static_cast<std::size_t>(record);
        // Low byte plus 256 times high byte: 0x05 and 0x01 give 261. The largest sum, 65535, still
        // fits.
        numbers.push_back(static_cast<std::uint16_t>(table[start + RecordByte::SpriteLow]
                                                     + 256 * table[start + RecordByte::SpriteHigh]));
    }
    return numbers;
}
