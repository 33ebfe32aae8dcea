#include "sample_rom.h"

#include "record_table.h"
#include "text_forms.h"

#include <algorithm>
#include <array>

namespace mordwick {

namespace {

// A fixed integer hash: varied values for every record and filler byte without a random source,
// so each run writes the same file.
std::uint32_t scramble(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7FEB352DU;
    x ^= x >> 15;
    x *= 0x846CA68BU;
    x ^= x >> 16;
    return x;
}

std::uint8_t fillerByte(std::int64_t offset)
{
    return static_cast<std::uint8_t>(scramble(static_cast<std::uint32_t>(offset) ^ 0x5EED0000U) >> 24);
}

using Record = std::array<std::uint8_t, kRecordSize>;

std::uint16_t spriteFor(int record)
{
    const int walked = record * kHighestSpriteNumber / (kRecordCount - 1);
    // Every fourth record reuses an earlier sprite, as maps full of guards and barrels do; the
    // rest walk up so the first record has sprite 0 and the last the highest one.
    if (record % 4 == 3)
        return static_cast<std::uint16_t>(scramble(static_cast<std::uint32_t>(record) * 31U) % (walked + 1));
    return static_cast<std::uint16_t>(walked);
}

Record sampleRecord(int record)
{
    const std::uint32_t h = scramble(static_cast<std::uint32_t>(record) + 1U);
    // Separate hashes keep the fields from echoing each other's bytes.
    const std::uint32_t g = scramble(h ^ 0x9E3779B9U);
    const std::uint32_t t = scramble(g ^ 0x7F4A7C15U);
    const std::uint32_t d = scramble(t ^ 0x2545F491U);

    // Mostly people, as in a real game; the rest split between items and objects.
    static constexpr std::array<std::uint8_t, 4> types{1, 1, 2, 3};
    const std::uint8_t type = types[h % 4];

    Record r{};
    r[RecordByte::Type] = type;
    const std::uint16_t sprite = spriteFor(record);
    r[RecordByte::SpriteLow] = static_cast<std::uint8_t>(sprite & 0xFF);
    r[RecordByte::SpriteHigh] = static_cast<std::uint8_t>(sprite >> 8);
    r[RecordByte::Direction] = kDirectionCodes[(h >> 4) % 4];
    // Only people walk; objects and items keep the few "still" patterns.
    r[RecordByte::MoveNumber] = static_cast<std::uint8_t>(type == 1 ? (h >> 8) & 0xFF : (h >> 8) % 3);
    r[5] = kSampleByte5;
    // A fifth of the records need no flag, which a game writes as 0.
    const std::uint16_t flag = (g % 5 == 0) ? 0 : static_cast<std::uint16_t>(g >> 8);
    r[RecordByte::EventFlagFirst] = static_cast<std::uint8_t>(flag & 0xFF);
    r[RecordByte::EventFlagSecond] = static_cast<std::uint8_t>(flag >> 8);
    r[8] = kSampleByte8;
    // Text in the banks C0 to DF.
    const std::uint32_t text = 0xC00000U | (t & 0x1FFFFFU);
    r[RecordByte::TextPointerLow] = static_cast<std::uint8_t>(text & 0xFF);
    r[RecordByte::TextPointerMiddle] = static_cast<std::uint8_t>((text >> 8) & 0xFF);
    r[RecordByte::TextPointerHigh] = static_cast<std::uint8_t>(text >> 16);
    r[12] = kSampleByte12;
    if (type == 2) {
        r[RecordByte::ItemNumber] = static_cast<std::uint8_t>(1 + (h >> 16) % 250);
        r[RecordByte::OtherItemDataFirst] = static_cast<std::uint8_t>(d);
        r[RecordByte::OtherItemDataSecond] = static_cast<std::uint8_t>(d >> 8);
        r[RecordByte::OtherItemDataThird] = static_cast<std::uint8_t>(d >> 16);
    } else if (h % 7 == 0) {
        // Some people and objects hand something over too.
        r[RecordByte::ItemNumber] = static_cast<std::uint8_t>(h >> 24);
        r[RecordByte::OtherItemDataFirst] = static_cast<std::uint8_t>(d >> 24);
    }
    return r;
}


} // namespace

std::vector<std::uint8_t> buildSampleImage()
{
    std::vector<std::uint8_t> image(kSampleImageSize);
    for (std::size_t offset = 0; offset < image.size(); ++offset)
        image[offset] = fillerByte(static_cast<std::int64_t>(offset));
    std::copy(kSampleTitle.begin(), kSampleTitle.end(), image.begin() + kSampleTitleOffset);
    for (int record = 0; record < kRecordCount; ++record) {
        const Record r = sampleRecord(record);
        std::copy(r.begin(), r.end(), image.begin() + recordStart(record));
    }
    return image;
}

}
