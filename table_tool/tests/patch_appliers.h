#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace mordwick {

// Patchers written from the formats' published descriptions alone, to apply what the companion
// writes as any patcher would. Each throws PatchError when the patch breaks its format.

struct PatchError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One IPS record as found in the patch.
struct IpsRecord {
    std::int64_t offset;
    std::int64_t length; // of the bytes written, a run's count included
    bool run;            // a run of one byte repeated (length 0 in the patch)
};

struct IpsApplied {
    std::vector<std::uint8_t> result;
    std::vector<IpsRecord> records;
};

// "PATCH", records until the three bytes "EOF" stand where an offset would, and an optional
// three-byte length to cut the file to.
IpsApplied applyIps(std::vector<std::uint8_t> file, std::span<const std::uint8_t> patch);

// A BPS number read from at, which it moves past.
std::uint64_t readBpsNumber(std::span<const std::uint8_t> patch, std::size_t& at);

// "BPS1", sizes, metadata, the four actions, then the three CRC32s, each checked.
std::vector<std::uint8_t> applyBps(std::span<const std::uint8_t> source, std::span<const std::uint8_t> patch);

}
