#pragma once

#include "image_table.h"

#include <string>
#include <vector>

namespace mordwick::message {

// What reading a history found, for the caller to show once.
std::string historyCutShort(const std::string& path);
std::string historyLineDamaged(const std::string& path, int entry);
// At a load: the table is not what the history's last entry left.
std::string changedSinceHistory(const std::string& imagePath);

// What an undo or a redo of entries is called, from the label of the one named first (the newest
// taken back, the oldest put again) and how many there are: "Undo Save it! F8B96 Hero",
// "Undo Save it! F8B96 Hero and 2 more".
std::string undoLabel(const std::string& label, std::size_t count);
std::string redoLabel(const std::string& label, std::size_t count);

// Before an undo or a redo that writes over what another program changed after the entries it
// takes back: the records and fields of those cells, and places outside the table.
// "Record F8B96 was changed by another program after this save. Undo it anyway? The other
// program's change to Move # will be lost."
std::string overOtherProgramQuestion(const std::vector<CellDifference>& cells, const std::vector<std::int64_t>& outsideTable,
                                     std::int64_t romStart, bool redo);

}
