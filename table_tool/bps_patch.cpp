/*
 * Builds a BPS patch in memory in one pass over the runs where target differs from source. Each
 * run becomes a TargetRead followed by its bytes, each stretch between runs a SourceRead, and made
 * holds how much of the target the actions so far produce.
 */
#include "bps_patch.h"

#include "changed_runs.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace mordwick {

namespace {

enum class Action : std::uint64_t { SourceRead = 0, TargetRead = 1 };

void appendAction(std::vector<std::uint8_t>& patch, Action action, std::int64_t length)
{
    // The length must be at least 1, since it is stored less one, above the two bits of the
    // action. A TargetRead of 3 bytes gives (2 << 2) | 1 = 9, written as 0x89.
    appendBpsNumber(patch, (static_cast<std::uint64_t>(length - 1) << 2) | static_cast<std::uint64_t>(action));
}

void appendLittleEndian(std::vector<std::uint8_t>& patch, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        patch.push_back(static_cast<std::uint8_t>(value >> shift));
}

}

void appendBpsNumber(std::vector<std::uint8_t>& patch, std::uint64_t value)
{
    while (true) {
        const auto low = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
        if (value == 0) {
            patch.push_back(0x80 | low);
            return;
        }
        patch.push_back(low);
        // For example, 128 leaves 1 after the shift, then 0 here, and so is written as 00 80.
        --value;
    }
}

std::uint32_t crc32Of(std::span<const std::uint8_t> bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most a uInt of bytes at a time.
    constexpr std::size_t kPiece = std::numeric_limits<uInt>::max();
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        const std::size_t length = std::min(kPiece, bytes.size() - at);
        crc = crc32(crc, bytes.data() + at, static_cast<uInt>(length));
    }
    return static_cast<std::uint32_t>(crc);
}

std::vector<std::uint8_t> makeBpsPatch(std::span<const std::uint8_t> source, std::span<const std::uint8_t> target)
{
    std::vector<std::uint8_t> patch{'B', 'P', 'S', '1'};
    appendBpsNumber(patch, source.size());
    appendBpsNumber(patch, target.size());
    appendBpsNumber(patch, 0);
    std::int64_t made = 0;
    for (const ByteRun& run : changedRuns(source, target, 0)) {
        // Only a run at offset 0 starts where made stands; a SourceRead of length 0 cannot be
        // encoded.
        if (run.start > made)
            appendAction(patch, Action::SourceRead, run.start - made);
        appendAction(patch, Action::TargetRead, run.end - run.start);
        patch.insert(patch.end(), target.begin() + run.start, target.begin() + run.end);
        made = run.end;
    }
    const auto size = static_cast<std::int64_t>(target.size());
    // Bytes past the source's end count as changed, so this last stretch lies within the source.
    if (size > made)
        appendAction(patch, Action::SourceRead, size - made);
    appendLittleEndian(patch, crc32Of(source));
    appendLittleEndian(patch, crc32Of(target));
    // The sum is taken before its own bytes are appended, so it covers the two sums above.
    appendLittleEndian(patch, crc32Of(patch));
    return patch;
}

}
