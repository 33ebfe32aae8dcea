#pragma once

#include "table_reader.h"

namespace mordwick {

// readTableRows for a text in tab-separated values, UTF-8 without a byte-order mark.
TableReading readTsvRows(std::string_view text, TableProblems& problems, const RowTaker& takeRow);

}
