#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace mordwick {

// A made-up ROM image with a full record table, for trying the editor without a game.

inline constexpr std::size_t kSampleImageSize = 1048576;
inline constexpr int kHighestSpriteNumber = 926;

// What the image keeps in the record bytes 5, 8 and 12, which no field shows: a tool that
// writes them by mistake changes a value that stands out.
inline constexpr std::uint8_t kSampleByte5 = 0xA5;
inline constexpr std::uint8_t kSampleByte8 = 0x5A;
inline constexpr std::uint8_t kSampleByte12 = 0xC3;

// A game title where a cartridge header would hold one, so hex viewers show what the file is.
inline constexpr std::int64_t kSampleTitleOffset = 0xFFC0;
inline constexpr std::string_view kSampleTitle = "MORDWICK SAMPLE      "; // 21 bytes, padded

// The whole image; the same bytes on every call.
std::vector<std::uint8_t> buildSampleImage();

}
