#pragma once

#include "table_problems.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mordwick {

// A table file read into rows of cells, before any cell's value is checked. The file is UTF-8
// (a byte-order mark at the start passed over) or UTF-16 after a byte-order mark, either byte
// order; either form is read: JSON when the first character other than a blank is "{", else
// tab-separated values.

// What a cell holds: text (every TSV cell, a JSON string), a JSON number (text as written there:
// 81, 7.5, 1e2) or another JSON value (text null, true, false, "an object" or "an array").
enum class CellValue { Text, Number, Other };

// One cell and where it stands in its row: which cell of its line it is in a TSV file, counting
// from 1; 0 in JSON, where its key names it.
struct TableCell {
    std::string text;
    std::size_t cellInLine = 0;
    CellValue value = CellValue::Text;
};

// One record's row: where it stands ("line 4") and its cells in tableColumns() order, none for a
// column that the file does not give it.
struct TableRow {
    std::string place;
    std::vector<std::optional<TableCell>> cells;
};

using RowTaker = std::function<void(const TableRow&)>;

// How a read ended.
struct TableReading {
    // Every row of the file was read: neither too many problems nor one that leaves no table to
    // read (an empty file, NUL characters, a header without a column, JSON that does not parse or
    // holds no array of records) stopped it.
    bool toTheEnd = false;
    // What the file may not mean as it was read: a last line without a line end.
    std::vector<std::string> warnings;
};

// Reads the file's bytes, passing each row to takeRow in the file's order, and adds to problems
// what makes the file, a line or an object no table: a header without a column, an unknown column,
// a line of the wrong number of cells, a key given twice, JSON that does not parse. A JSON record
// with an unknown key or a key given twice is still passed on, since it still tells its record; a
// TSV line of the wrong number of cells is left out.
//
// Tab-separated values: line 1 the column names (in any order, each once; sprite_name may be left
// out, every other column is needed and no other may stand there; a column with an empty name, as
// a trailing tab gives one, is passed over), then one line per record with a cell for each. Lines
// end with LF, CR LF or a lone CR; blank lines at the end are passed over. A cell that starts with
// a quote and ends with the next quote that is not doubled is quoted, as spreadsheets write one: it
// may hold tabs and line ends, and "" in it stands for one quote. Any other cell is taken as it
// stands.
// JSON: an object with one key, "records", an array of objects keyed by column name; a value is a
// string or, in a decimal column, a whole number.
TableReading readTableRows(std::string_view bytes, TableProblems& problems, const RowTaker& takeRow);

// A cell's text for a message, cut short after 40 bytes, control characters as \x0A; quoted()
// puts it in quotes.
std::string shownText(std::string_view text);
std::string quoted(std::string_view text);

// Where a cell of a row stands, for the messages that name it: "line 4, column 9 (move_number)"
// in TSV, "line 4 (record 3 of the array), move_number" in JSON.
std::string placeOfCell(const TableRow& row, const TableCell& cell, const std::string& columnName);

}
