/*
 * Gathers bytes into runs as they are added and unrolls the runs again into single changes.
 */
#include "change_set.h"

#include <algorithm>

namespace mordwick {

void ChangeSet::add(const ByteChange& change)
{
    add(change.offset, std::span(&change.before, 1), std::span(&change.after, 1));
}

void ChangeSet::add(std::int64_t offset, std::span<const std::uint8_t> before, std::span<const std::uint8_t> after)
{
    // Only the last run is tried, which keeps the order of adding: two bytes at 16 and one at 18
    // make one run of three, but a byte at 15 then opens another.
    if (runs_.empty() || runs_.back().offset + static_cast<std::int64_t>(runs_.back().size()) != offset)
        runs_.push_back({offset, {}, {}});
    ChangeRun& run = runs_.back();
    run.before.insert(run.before.end(), before.begin(), before.end());
    run.after.insert(run.after.end(), after.begin(), after.end());
}

bool ChangeSet::writesNothing() const
{
    // True for a set without runs too.
    return std::all_of(runs_.begin(), runs_.end(), [](const ChangeRun& run) { return run.before == run.after; });
}

std::vector<ByteChange> ChangeSet::changes() const
{
    std::vector<ByteChange> changes;
    for (const ChangeRun& run : runs_)
        for (std::size_t byte = 0; byte < run.size(); ++byte)
            changes.push_back(run.at(byte));
    return changes;
}

}
