#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace mordwick {

// A BPS patch that turns source into target: "BPS1", the two sizes, no metadata, then actions
// that make the target from its first byte to its last (SourceRead for each stretch that equals
// the source at the same offset, TargetRead with the bytes for each other stretch), then the CRC32
// of the source, of the target and of the patch up to there, each in four bytes, low byte first.
std::vector<std::uint8_t> makeBpsPatch(std::span<const std::uint8_t> source, std::span<const std::uint8_t> target);

// A BPS number: seven bits a byte, low bits first, the last byte marked by its top bit, and one
// taken off after each byte so that every number has one encoding.
void appendBpsNumber(std::vector<std::uint8_t>& patch, std::uint64_t value);

// zlib's CRC32 of the bytes.
std::uint32_t crc32Of(std::span<const std::uint8_t> bytes);

}
