#pragma once

#include "record_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace mordwick {

// A table file's records, every cell checked.
struct RecordsRead {
    // Record i in slot i, every one of its 17 bytes from the file; of use only without problems.
    std::vector<RecordBytes> records;
    // Each cell refused, with its place, its text and why ("line 4, column 9 (move_number):
    // "300" is not a decimal number from 0 to 255"), and each record given twice, given with
    // another's index or left out; in the order of the file, those left out last.
    std::vector<std::string> problems;
};

// Reads a table file in either form (readTableRows) and checks every cell of every row. The name
// column is not checked: it only tells the reader which sprite a row is.
RecordsRead readRecords(std::string_view text);

}
