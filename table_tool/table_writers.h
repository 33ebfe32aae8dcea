#pragma once

#include "record_table.h"

#include <span>
#include <string>

namespace mordwick {

// The whole table as text, one record a row in tableColumns() order. records holds every record,
// record i in slot i, and names the sprite name of each.

// Tab-separated values: a header row of the column names, then one line per record, each line
// ended by LF. A tab, CR or LF in a name is written as a blank, so that a row keeps its cells for
// any reader; a name that starts with a quote is written in quotes (table_reader.h).
std::string tsvTable(std::span<const RecordBytes> records, std::span<const std::string> names);

// JSON: an object whose "records" array holds one object per record, one to a line, with the
// column names as keys in column order; the decimal columns' cells (isDecimalColumn) numbers,
// every other cell a string.
std::string jsonTable(std::span<const RecordBytes> records, std::span<const std::string> names);

}
