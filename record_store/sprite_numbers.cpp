/*
 * Collects the sprite number of every record, in record order, by reading the whole table in one
 * call and decoding the copy.
 */
#include "sprite_numbers.h"

#include "record_table.h"

namespace mordwick {

std::vector<std::uint16_t> readSpriteNumbers(const ImageReader& image)
{
    const std::vector<std::uint8_t> table =
        image.readBytesAt(kTableStart, std::size_t{kRecordCount} * kRecordSize);
    std::vector<std::uint16_t> numbers;
    numbers.reserve(kRecordCount);
    for (int record = 0; record < kRecordCount; ++record) {
        const std::size_t start = std::size_t{kRecordSize} * static_cast<std::size_t>(record);
        // Low byte plus 256 times high byte: 0x2C and 0x01 give 44 + 256 = 300.
        numbers.push_back(static_cast<std::uint16_t>(table[start + RecordByte::SpriteLow]
                                                     + 256 * table[start + RecordByte::SpriteHigh]));
    }
    return numbers;
}

}
