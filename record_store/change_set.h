#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mordwick {

// One byte of a change: its offset in the file, what it held when it was read, and what it gets.
// A byte whose before and after are equal is held rather than written: applying its set is
// refused when the disk no longer holds that value.
struct ByteChange {
    std::int64_t offset = 0;
    std::uint8_t before = 0;
    std::uint8_t after = 0;
    bool writes() const { return before != after; }
    bool operator==(const ByteChange&) const = default;
};

// Every change of one act, in the order in which its bytes are written, and what made it, as a
// history names it: "Save it! F8B96 Hero", "import table.tsv".
struct ChangeSet {
    std::string label;
    std::vector<ByteChange> changes;

    bool writesNothing() const
    {
        for (const ByteChange& change : changes)
            if (change.writes())
                return false;
        return true;
    }
};

}
