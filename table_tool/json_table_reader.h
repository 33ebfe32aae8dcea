#pragma once

#include "table_reader.h"

namespace mordwick {

// readTableRows for a text in JSON, UTF-8 without a byte-order mark or NUL characters, whose
// first character other than a blank is "{".
TableReading readJsonRows(std::string_view text, TableProblems& problems, const RowTaker& takeRow);

}
