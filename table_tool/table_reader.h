#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mordwick {

// A table file read into rows of cells, before any cell's value is checked. Either form is read:
// JSON when the first character other than a blank is "{", else tab-separated values.

// One cell and where it stands in its row: which cell of its line it is in a TSV file, counting
// from 1; 0 in JSON, where its key names it.
struct TableCell {
    std::string text;
    std::size_t cellInLine = 0;
};

// One record's row: where it stands ("line 4") and its cells in tableColumns() order, none for a
// column that the file does not give it.
struct TableRow {
    std::string place;
    std::vector<std::optional<TableCell>> cells;
};

struct TableRows {
    std::vector<TableRow> rows;
    // What makes the file, a line or an object no table at all, each with its place: a header
    // without a column, an unknown column, a line of the wrong number of cells, JSON that does not
    // parse. The rows they concern are left out.
    std::vector<std::string> problems;
};

// Tab-separated values: line 1 the column names (in any order, each once; sprite_name may be left
// out, every other column is needed and no other may stand there), then one line per record with
// a cell for each. Lines end with LF or CR LF; a UTF-8 byte-order mark at the start is passed over.
// JSON: an object with one key, "records", an array of objects keyed by column name; a value is a
// string or a whole number.
TableRows readTableRows(std::string_view text);

// A cell's text in quotes for a message, cut short after 40 bytes, control characters as \x0A.
std::string quoted(std::string_view text);

// Where a cell of a row stands, for the messages that name it: "line 4, column 9 (move_number)"
// in TSV, "line 4 (record 3 of the array), move_number" in JSON.
std::string placeOfCell(const TableRow& row, const TableCell& cell, const std::string& columnName);

}
