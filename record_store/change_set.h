#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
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

// Bytes of a change set that lie side by side in the file from offset, as they were read and as
// they are to be; before and after have the same size.
struct ChangeRun {
    std::int64_t offset = 0;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;

    std::size_t size() const { return before.size(); }
    ByteChange at(std::size_t byte) const { return {offset + static_cast<std::int64_t>(byte), before[byte], after[byte]}; }
};

// Every change of one act, in the order in which its bytes are written, and what made it, as a
// history names it: "Save it! F8B96 Hero", "import table.tsv". Held as runs, so that a table's
// worth of bytes is compared and written in one piece.
class ChangeSet {
public:
    explicit ChangeSet(std::string label = {}) : label_(std::move(label)) {}

    const std::string& label() const { return label_; }
    const std::vector<ChangeRun>& runs() const { return runs_; }

    // A byte after those added before it: it joins the last run when it lies just past its end.
    void add(const ByteChange& change);
    // Bytes side by side from offset, before and after of the same size.
    void add(std::int64_t offset, std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);

    bool writesNothing() const;
    // Every byte, in the set's order.
    std::vector<ByteChange> changes() const;

private:
    std::string label_;
    std::vector<ChangeRun> runs_;
};

}
