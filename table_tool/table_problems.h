#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mordwick {

// The problems found in a table file, each one line with its place: the first kMostTold of them
// in words, and how many in all. Once there are more than kMostTold, the readers stop: at the end
// of the row they are in (TSV line or JSON record), or at once in a header or a record's keys, so
// that a file of any size costs a bounded time and memory.
class TableProblems {
public:
    static constexpr std::size_t kMostTold = 20;

    void add(std::string problem);
    bool empty() const { return count_ == 0; }
    std::size_t count() const { return count_; }
    const std::vector<std::string>& told() const { return told_; }

    // More than kMostTold: the reader stops at the place given to stopReadingAt.
    bool tooMany() const { return count_ > kMostTold; }
    void stopReadingAt(std::string place) { stoppedAt_ = std::move(place); }
    // Where reading stopped for too many problems ("line 22"); empty when the reader went on.
    const std::string& stoppedAt() const { return stoppedAt_; }

private:
    std::vector<std::string> told_;
    std::size_t count_ = 0;
    std::string stoppedAt_;
};

// A count and its noun: "1 cell", "19 cells".
std::string counted(std::size_t count, std::string_view one, std::string_view many);

}
