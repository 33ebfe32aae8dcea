#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mordwick {

// Patchers written from the formats' published descriptions alone, to apply what the companion
// writes as any patcher would. A patch that breaks its format gives no result but the reason, so
// that a test fails its row on it rather than ending the test program.

// One IPS record as found in the patch.
struct IpsRecord {
    std::int64_t offset;
    std::int64_t length; // of the bytes written, a run's count included
    bool run;            // a run of one byte repeated (length 0 in the patch)
};

struct IpsApplied {
    std::vector<std::uint8_t> result;
    std::vector<IpsRecord> records;
    std::string error; // why the patch cannot be applied; empty when it was
};

// "PATCH", records until the three bytes "EOF" stand where an offset would, and an optional
// three-byte length to cut the file to.
IpsApplied applyIps(std::vector<std::uint8_t> file, std::span<const std::uint8_t> patch);

// A BPS number read from at, which it moves past; none when the patch ends inside it.
std::optional<std::uint64_t> readBpsNumber(std::span<const std::uint8_t> patch, std::size_t& at);

struct BpsApplied {
    std::vector<std::uint8_t> result;
    std::string error; // why the patch cannot be applied; empty when it was
};

// "BPS1", sizes, metadata, the four actions, then the three CRC32s, each checked.
BpsApplied applyBps(std::span<const std::uint8_t> source, std::span<const std::uint8_t> patch);

}
