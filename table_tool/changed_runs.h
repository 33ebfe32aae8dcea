#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace mordwick {

// The offsets start to end (one past the last) of bytes that a patch must write.
struct ByteRun {
    std::int64_t start;
    std::int64_t end;
    bool operator==(const ByteRun&) const = default;
};

// The runs of edited's bytes that differ from clean's, or that clean does not have, in order;
// two runs with at most joinedGap equal bytes between them are one.
std::vector<ByteRun> changedRuns(std::span<const std::uint8_t> clean, std::span<const std::uint8_t> edited,
                                 std::int64_t joinedGap);

}
