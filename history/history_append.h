#pragma once

#include "appending_file.h"
#include "history.h"

#include <optional>

namespace mordwick {

struct OpenImage;

// A history held for one apply, from its making to its end: the file made when there is none
// (its header from image), its lock taken, what other programs appended since read, and a torn or
// damaged end dropped (the readable entries written anew and renamed over it). Throws RomError
// when that cannot be done. The lock goes with it.
class HistoryAppend {
public:
    HistoryAppend(History& history, const OpenImage& image);

    // Whether an entry of kind naming of may follow what the history holds now.
    bool fits(EntryKind kind, const std::vector<int>& of) const { return history_.fits(kind, of); }
    // Appends entry as the next one, numbered so, and returns once it is on the disk; its number.
    int append(Entry entry);
    // After an apply that wrote entry's table: that table, so that the next apply compares the
    // disk with it without hashing it.
    void knowTableLeft(History::Table table) { history_.tableLeft_ = std::move(table); }

private:
    History& history_;
    std::optional<AppendingFile> file_;
};

}
