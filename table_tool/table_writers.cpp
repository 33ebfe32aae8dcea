/*
 * Writes the table as text in the two forms that readTableRows takes back. Both writers get a
 * record's cells from recordCells, in tableColumns() order, and differ in how they separate and
 * escape them. names is indexed by record without a check, so it must be at least as long as
 * records.
 */
#include "table_writers.h"

#include "table_columns.h"

#include <array>

namespace mordwick {

namespace {

// A name as a cell that reads back as one: a tab, CR or LF as a blank, and a name that starts with
// a quote in quotes, its quotes doubled, since the reader takes such a cell as quoted.
std::string tsvNameCell(std::string name)
{
    for (char& c : name)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    // A quote further on needs no care, since the reader takes a cell that does not start with one
    // as it stands.
    if (!name.starts_with('"'))
        return name;
    std::string cell = "\"";
    // The name "Hi" x, quotes included, becomes """Hi"" x".
    for (const char c : name)
        cell += c == '"' ? "\"\"" : std::string(1, c);
    return cell + '"';
}

void appendJsonString(std::string& json, std::string_view text)
{
    static constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    json += '"';
    for (const char c : text) {
        // Unsigned, so that the bytes of a multi-byte UTF-8 character are not taken for control
        // characters but copied as they are.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            json += "\\u00";
            json += kHex[byte >> 4];
            json += kHex[byte & 0xF];
        } else {
            json += c;
        }
    }
    json += '"';
}

}

std::string tsvTable(std::span<const RecordBytes> records, std::span<const std::string> names)
{
    std::string tsv;
    for (const Column& column : tableColumns())
        tsv += (tsv.empty() ? "" : "\t") + column.name;
    tsv += '\n';
    for (std::size_t record = 0; record < records.size(); ++record) {
        const auto cells = recordCells(static_cast<int>(record), records[record], names[record]);
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            if (cell > 0)
                tsv += '\t';
            // Only the name is free text; the other cells go out as recordCells gives them.
            tsv += tableColumns()[cell].kind == ColumnKind::SpriteName ? tsvNameCell(cells[cell]) : cells[cell];
        }
        tsv += '\n';
    }
    return tsv;
}

std::string jsonTable(std::span<const RecordBytes> records, std::span<const std::string> names)
{
    std::string json = "{\"records\": [\n";
    for (std::size_t record = 0; record < records.size(); ++record) {
        const auto cells = recordCells(static_cast<int>(record), records[record], names[record]);
        json += '{';
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            const Column& column = tableColumns()[cell];
            if (cell > 0)
                json += ", ";
            appendJsonString(json, column.name);
            json += ": ";
            // Decimal digits are a JSON number as they stand, so they go in without quotes.
            if (isDecimalColumn(column))
                json += cells[cell];
            else
                appendJsonString(json, cells[cell]);
        }
        // JSON allows no comma after the last element, so the last record ends without one.
        json += record + 1 < records.size() ? "},\n" : "}\n";
    }
    json += "]}\n";
    return json;
}

}
