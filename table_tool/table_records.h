#pragma once

#include "record_table.h"
#include "table_problems.h"

#include <string>
#include <string_view>
#include <vector>

namespace mordwick {

// A table file's records, every cell checked.
struct RecordsRead {
    // Record i in slot i, every one of its 17 bytes from the file; of use only without problems.
    std::vector<RecordBytes> records;
    // Those of the file's form (readTableRows) and each cell refused, with its place, its text and why
    // ("line 4, column 9 (move_number): "300" is not a whole number from 0 to 255"), and each
    // record given twice, given with another's index or, once the whole file was read, left out;
    // in the order of the file, those left out last.
    TableProblems problems;
    // What was read but may not be what the file means (readTableRows).
    std::vector<std::string> warnings;
};

// Reads a table file in either form (readTableRows) and checks every cell of every row. The name
// column is not checked: it only tells the reader which sprite a row is.
RecordsRead readRecords(std::string_view bytes);

}
