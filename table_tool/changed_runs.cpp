/*
 * Walks edited once, at each changed byte either extending the last run or opening a new one, so
 * runs come out in order and never overlap. Bytes that only clean has give no run.
 */
#include "changed_runs.h"

namespace mordwick {

std::vector<ByteRun> changedRuns(std::span<const std::uint8_t> clean, std::span<const std::uint8_t> edited,
                                 std::int64_t joinedGap)
{
    const auto size = static_cast<std::int64_t>(edited.size());
    const auto cleanSize = static_cast<std::int64_t>(clean.size());
    const auto changed = [&](std::int64_t at) {
        return at >= cleanSize || clean[static_cast<std::size_t>(at)] != edited[static_cast<std::size_t>(at)];
    };
    std::vector<ByteRun> runs;
    for (std::int64_t at = 0; at < size; ++at) {
        if (!changed(at))
            continue;
        // With joinedGap 2, changes at 4 and 7 join, as 7 - 5 = 2, into the run 4 to 8.
        if (!runs.empty() && at - runs.back().end <= joinedGap)
            runs.back().end = at + 1;
        else
            runs.push_back({at, at + 1});
    }
    return runs;
}

}
