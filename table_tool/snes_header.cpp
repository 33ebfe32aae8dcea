/*
 * Finds the internal header of a SNES ROM, computes the checksum the ROM should carry and makes
 * the change that stores it. Each place where a header can stand is read and scored, and the best
 * score wins. readSnesImage runs the steps in order, since the checksum depends on where the
 * header was found. Its result is what checksumHolds and checksumFix work from. Header offsets
 * count from the start of the ROM, so romStart is added to reach a byte of the file.
 */
#include "snes_header.h"

#include "text_forms.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <vector>

namespace mordwick {

namespace {

constexpr std::int64_t kHeaderSize = 0x40;
constexpr std::size_t kTitleSize = 21;
constexpr std::int64_t kMapModeAt = 0x15;
constexpr std::int64_t kResetVectorAt = 0x3C;

struct Place {
    RomLayout layout;
    std::int64_t offset;
};
// The order settles ties: findInternalHeader keeps the earlier place when two score the same.
constexpr std::array<Place, 3> kPlaces{{{RomLayout::LoRom, 0x7FC0}, {RomLayout::HiRom, 0xFFC0}, {RomLayout::ExHiRom, 0x40FFC0}}};

std::uint16_t wordAt(std::span<const std::uint8_t> rom, std::int64_t offset)
{
    const auto at = static_cast<std::size_t>(offset);
    // Low byte first: 34 12 reads as 0x1234. Both bytes have to lie inside the ROM.
    return static_cast<std::uint16_t>(rom[at] | (rom[at + 1] << 8));
}

// The layout that a map mode byte names (its low four bits), if it is one.
std::optional<RomLayout> layoutOfMapMode(std::uint8_t mapMode)
{
    // The top three bits must be 001. Bit 4 is left out of the test because it only tells the
    // speed: 0x20 and 0x30 are both LoROM, while 0x41 names no layout.
    if ((mapMode & 0xE0) != 0x20)
        return std::nullopt;
    switch (mapMode & 0x0F) {
    case 0x0:
    case 0x2:
    case 0x3:
        return RomLayout::LoRom;
    case 0x1:
        return RomLayout::HiRom;
    case 0x5:
        return RomLayout::ExHiRom;
    default:
        return std::nullopt;
    }
}

InternalHeader headerAt(std::span<const std::uint8_t> rom, Place place)
{
    InternalHeader header;
    header.layout = place.layout;
    header.offset = place.offset;
    const auto title = rom.subspan(static_cast<std::size_t>(place.offset), kTitleSize);
    for (const std::uint8_t byte : title)
        header.title.push_back(byte >= 0x20 && byte <= 0x7E ? static_cast<char>(byte) : '?');
    // For a title of blanks alone the search gives npos, and npos + 1 is 0, so the whole title is
    // erased.
    header.title.erase(header.title.find_last_not_of(' ') + 1);
    header.mapMode = rom[static_cast<std::size_t>(place.offset + kMapModeAt)];
    header.complement = wordAt(rom, header.complementOffset());
    header.checksum = wordAt(rom, header.complementOffset() + 2);
    return header;
}

// Scores from 0 to 8 how much the bytes look like a header. A checksum pair that fits weighs 4, as
// much as the other three signs together. The place must have passed the size check in
// findInternalHeader, as the reads here have none.
int likeness(std::span<const std::uint8_t> rom, const InternalHeader& header)
{
    int score = 0;
    if ((header.checksum ^ header.complement) == 0xFFFF)
        score += 4;
    if (layoutOfMapMode(header.mapMode) == header.layout)
        score += 2;
    const auto title = rom.subspan(static_cast<std::size_t>(header.offset), kTitleSize);
    if (std::all_of(title.begin(), title.end(), [](std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7E; }))
        score += 1;
    // The processor starts in bank 0, where these layouts show ROM from address 8000 up, so a
    // lower start address speaks against a header.
    if (wordAt(rom, header.offset + kResetVectorAt) >= 0x8000)
        score += 1;
    return score;
}

std::uint32_t plainSum(std::span<const std::uint8_t> bytes)
{
    return std::accumulate(bytes.begin(), bytes.end(), std::uint32_t{0});
}

// The sum of the bytes mirrored up to the next power of two in size: the largest power of two
// once, then the rest as often as it fits into as much again, the rest of that likewise.
std::uint32_t mirroredSum(std::span<const std::uint8_t> bytes)
{
    // The sum may wrap at 32 bits without harm, since computedChecksum keeps only the low 16.
    std::uint32_t sum = 0;
    std::uint32_t repeats = 1;
    while (!bytes.empty()) {
        const std::size_t whole = std::bit_floor(bytes.size());
        sum += plainSum(bytes.first(whole)) * repeats;
        bytes = bytes.subspan(whole);
        // With 7 bytes, 4 count once; the rest of 3 rounds up to 4, so repeats stays 1 and 2 bytes
        // count once; the last byte counts 2 / 1 = 2 times. That makes 4 + 2 + 2 = 8.
        if (!bytes.empty())
            repeats *= static_cast<std::uint32_t>(whole / std::bit_ceil(bytes.size()));
    }
    return sum;
}

}

const char* layoutName(RomLayout layout)
{
    switch (layout) {
    case RomLayout::LoRom:
        return "LoROM";
    case RomLayout::HiRom:
        return "HiROM";
    case RomLayout::ExHiRom:
        return "ExHiROM";
    }
    return "";
}

std::string checksumText(std::uint16_t value)
{
    return twoDigitHex(static_cast<std::uint8_t>(value >> 8)) + twoDigitHex(static_cast<std::uint8_t>(value));
}

std::string mapModeName(std::uint8_t mapMode)
{
    const auto layout = layoutOfMapMode(mapMode);
    if (!layout)
        return {};
    const std::string speed = (mapMode & 0x10) != 0 ? "fast " : "";
    const std::string chip = (mapMode & 0x0F) == 0x3 ? " (SA-1)" : (mapMode & 0x0F) == 0x2 ? " (S-DD1)" : "";
    return speed + layoutName(*layout) + chip;
}

std::optional<InternalHeader> findInternalHeader(std::span<const std::uint8_t> rom)
{
    std::optional<InternalHeader> best;
    int bestScore = 0;
    for (const Place place : kPlaces) {
        // Keeps every read of headerAt and likeness inside the ROM; a small image skips the places
        // it does not reach.
        if (place.offset + kHeaderSize > static_cast<std::int64_t>(rom.size()))
            continue;
        const InternalHeader header = headerAt(rom, place);
        const int score = likeness(rom, header);
        // bestScore starts at 0, so a place without a single sign of a header is not taken.
        if (score > bestScore) {
            best = header;
            bestScore = score;
        }
    }
    return best;
}

std::uint16_t computedChecksum(std::span<const std::uint8_t> rom, const std::optional<InternalHeader>& header)
{
    if (!header)
        return static_cast<std::uint16_t>(mirroredSum(rom));
    // Worked out on a copy, with the stored pair replaced, so the result does not depend on what
    // is stored: 1234 and EDCB have bytes that sum to 510, as do FFFF and 0000. Storing the result
    // therefore leaves it valid.
    std::vector<std::uint8_t> counted(rom.begin(), rom.end());
    const auto at = static_cast<std::size_t>(header->complementOffset());
    // Complement FFFF, checksum 0000: any valid pair has the same byte sum.
    std::fill_n(counted.begin() + static_cast<std::ptrdiff_t>(at), 2, 0xFF);
    std::fill_n(counted.begin() + static_cast<std::ptrdiff_t>(at) + 2, 2, 0x00);
    return static_cast<std::uint16_t>(mirroredSum(counted));
}

}

namespace mordwick {

bool SnesImage::checksumHolds() const
{
    // A matching checksum is not enough; its complement has to fit as well.
    return header && header->checksum == computedChecksum && (header->checksum ^ header->complement) == 0xFFFF;
}

// The image's rom is a view into file, so the file's bytes must outlive the image.
SnesImage readSnesImage(std::span<const std::uint8_t> file)
{
    SnesImage image;
    image.romStart = romStartOf(static_cast<std::int64_t>(file.size()));
    image.rom = file.subspan(static_cast<std::size_t>(image.romStart));
    image.header = findInternalHeader(image.rom);
    image.computedChecksum = computedChecksum(image.rom, image.header);
    return image;
}

// Needs an image that was read from this same file and has a header, as the header is used without
// a test.
ChangeSet checksumFix(std::span<const std::uint8_t> file, const SnesImage& image)
{
    const std::uint16_t checksum = image.computedChecksum;
    const auto complement = static_cast<std::uint16_t>(~checksum);
    std::vector<std::uint8_t> fixed(file.begin(), file.end());
    const auto pair = static_cast<std::size_t>(image.romStart + image.header->complementOffset());
    // Complement first, then checksum, each low byte first: checksum 1234 is stored as CB ED 34
    // 12.
    fixed[pair] = static_cast<std::uint8_t>(complement);
    fixed[pair + 1] = static_cast<std::uint8_t>(complement >> 8);
    fixed[pair + 2] = static_cast<std::uint8_t>(checksum);
    fixed[pair + 3] = static_cast<std::uint8_t>(checksum >> 8);
    ChangeSet set("checksum --fix");
    set.add(0, file, fixed);
    return set;
}

}
