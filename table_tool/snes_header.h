#pragma once

#include "change_set.h"
#include "record_table.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace mordwick {

// The cartridge header inside a SNES ROM image, and the checksum it holds. Offsets here count in
// the ROM, that is after a copier header when the file has one (record_table.h).

// Where the internal header lies: 0x7FC0 in a LoROM image, 0xFFC0 in a HiROM one, 0x40FFC0 in an
// ExHiROM one.
enum class RomLayout { LoRom, HiRom, ExHiRom };
const char* layoutName(RomLayout layout);

struct InternalHeader {
    RomLayout layout = RomLayout::LoRom;
    std::int64_t offset = 0;       // of its first byte, the title's
    std::string title;             // 21 bytes, trailing blanks dropped; other than 0x20 to 0x7E as '?'
    std::uint8_t mapMode = 0;      // the map mode byte
    std::uint16_t complement = 0;  // stored checksum complement
    std::uint16_t checksum = 0;    // stored checksum
    // Where the complement lies; the checksum follows it. Both are two bytes, low byte first.
    std::int64_t complementOffset() const { return offset + 0x1C; }
};

// A checksum or its complement as the commands print it: four hex digits, 0A3F.
std::string checksumText(std::uint16_t value);

// What a map mode byte says, such as "LoROM" or "fast HiROM"; empty when it is none of those.
std::string mapModeName(std::uint8_t mapMode);

// The header that looks most like one among the three places (the checksum and its complement
// adding up, a map mode byte of that place's layout, a printable title, a reset vector into ROM
// space); none when nothing there looks like one.
std::optional<InternalHeader> findInternalHeader(std::span<const std::uint8_t> rom);

// The checksum as SNES tools compute it: the sum of every byte, low 16 bits, over an image
// mirrored up to the next power of two in size (the part past the largest power of two repeated
// until it fills as much again), with the header's checksum and complement counted as any valid
// pair counts (complement FFFF, checksum 0000), so that writing the result makes it hold.
std::uint16_t computedChecksum(std::span<const std::uint8_t> rom, const std::optional<InternalHeader>& header);

// A file's bytes read as a SNES image.
struct SnesImage {
    std::int64_t romStart = 0;       // the file offset of the ROM: 512 after a copier header, else 0
    std::span<const std::uint8_t> rom;
    std::optional<InternalHeader> header;
    std::uint16_t computedChecksum = 0;
    // Whether the stored checksum is the computed one and its complement adds up with it.
    bool checksumHolds() const;
};
SnesImage readSnesImage(std::span<const std::uint8_t> file);

// The change set that writes the computed checksum and its complement into the header of image,
// read from file: the four bytes of the pair, low byte first, and every other byte of the file
// held, since the checksum is worth only as much as the bytes it was computed from.
ChangeSet checksumFix(std::span<const std::uint8_t> file, const SnesImage& image);

}
