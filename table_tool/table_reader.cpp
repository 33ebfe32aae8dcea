/*
 * Splits a table file's text into rows of cells without judging the values in them. The TSV path
 * maps the header's names to columns once and cuts the later lines by that map; the JSON path lets
 * Qt parse the text, then goes over the text itself to learn on which line the records open. Both
 * give rows whose cells stand in tableColumns() order, so that a checker can index them by column,
 * and both gather problems as text, so that one bad row does not hide the next.
 */
#include "table_reader.h"

#include "table_columns.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>

namespace mordwick {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The result is a position in tableColumns(), usable as an index into a row's cells. The match is
// exact, so a name in other letter case or with a blank around it is not found.
std::optional<std::size_t> columnNamed(std::string_view name)
{
    const auto columns = tableColumns();
    const auto found = std::find_if(columns.begin(), columns.end(), [&](const Column& column) { return column.name == name; });
    if (found == columns.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - columns.begin());
}

bool isNeeded(const Column& column)
{
    return column.kind != ColumnKind::SpriteName;
}

}

std::string quoted(std::string_view text)
{
    constexpr std::size_t kLongestShown = 40;
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Control characters as escapes, so that a message stays one line.
    std::string shown = "\"";
    for (const char c : text.substr(0, kLongestShown)) {
        // Where char is signed, bytes from 0x80 up are negative: they would pass as below 0x20 and
        // give a negative index into kHex. As unsigned they are copied as they are.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown + (text.size() > kLongestShown ? "...\"" : "\"");
}

std::string placeOfCell(const TableRow& row, const TableCell& cell, const std::string& columnName)
{
    if (cell.cellInLine == 0)
        return row.place + ", " + columnName;
    return row.place + ", column " + std::to_string(cell.cellInLine) + " (" + columnName + ")";
}

namespace {

// Gives one piece more than there are separators, empty ones included: "a\t\tb" cut at tabs gives
// "a", "" and "b", and an empty text gives one empty piece. The result is therefore never empty.
// The pieces are views into text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(separator, begin);
        pieces.push_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos)
            return pieces;
        begin = end + 1;
    }
}

// For each column of the table, its cell's slot in the header's order; none when not given.
using HeaderSlots = std::vector<std::optional<std::size_t>>;

// The first cell with a name keeps the column; a repeat is reported and changes nothing. Going
// through the whole header before returning lets one run tell of every unknown, repeated and
// missing column.
HeaderSlots readHeader(const std::vector<std::string_view>& names, std::vector<std::string>& problems)
{
    HeaderSlots cellOfColumn(tableColumns().size());
    for (std::size_t cell = 0; cell < names.size(); ++cell) {
        const auto column = columnNamed(names[cell]);
        const std::string place = "line 1, column " + std::to_string(cell + 1) + ": ";
        if (!column)
            problems.push_back(place + quoted(names[cell]) + " is not a column of the table");
        else if (cellOfColumn[*column])
            problems.push_back(place + "the column " + std::string(names[cell]) + " stands there twice");
        else
            cellOfColumn[*column] = cell;
    }
    for (std::size_t column = 0; column < cellOfColumn.size(); ++column)
        if (!cellOfColumn[column] && isNeeded(tableColumns()[column]))
            problems.push_back("line 1: the column " + tableColumns()[column].name + " is missing");
    return cellOfColumn;
}

TableRows readTsv(std::string_view text)
{
    TableRows table;
    std::vector<std::string_view> lines = split(text, '\n');
    // A line end after the last record leaves one empty piece, which is no line. Only one is
    // dropped: a further blank line counts as a line of one cell and is reported. The size test
    // keeps the single piece of an empty text, which lines.front() below needs.
    if (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    for (std::string_view& line : lines)
        if (line.ends_with('\r'))
            line.remove_suffix(1);
    const std::vector<std::string_view> header = split(lines.front(), '\t');
    const HeaderSlots cellOfColumn = readHeader(header, table.problems);
    // Without a sound header the cells below cannot be matched to columns, so only the header's
    // problems are told.
    if (!table.problems.empty())
        return table;
    for (std::size_t at = 1; at < lines.size(); ++at) {
        const std::string place = "line " + std::to_string(at + 1);
        const std::vector<std::string_view> cells = split(lines[at], '\t');
        if (cells.size() != header.size()) {
            table.problems.push_back(place + ": " + std::to_string(cells.size()) + " cells, where the header has "
                                     + std::to_string(header.size()));
            continue;
        }
        TableRow row{place, {}};
        for (std::size_t column = 0; column < cellOfColumn.size(); ++column) {
            if (!cellOfColumn[column]) {
                // An empty slot rather than none at all, so that the cells after it keep their
                // column's position.
                row.cells.emplace_back();
                continue;
            }
            const std::size_t cell = *cellOfColumn[column];
            row.cells.push_back(TableCell{std::string(cells[cell]), cell + 1});
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The line of each object that the records array holds, found by following the text's nesting
// outside strings: the objects two levels in, since the root object has no other key.
std::vector<std::size_t> recordLines(std::string_view text)
{
    std::vector<std::size_t> lines;
    std::size_t line = 1;
    int depth = 0;
    bool inString = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\n')
            ++line;
        if (inString) {
            // Steps over the escaped character, so that the quote in \" does not end the string.
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // In {"records": [{...}]} the root brace is met at depth 0 and the array's bracket at
            // depth 1, so a record opens at depth 2. Anything nested inside a record is met at
            // depth 3 or more and adds no line.
            if (depth == 2)
                lines.push_back(line);
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return lines;
}

std::string lineAndColumnOf(std::string_view text, std::size_t offset)
{
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const auto line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? before.size() + 1 : before.size() - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// A value's text: a string as it is, a whole number in decimal digits; none for anything else.
std::optional<std::string> cellText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString().toStdString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        constexpr double kLargestWhole = 9007199254740992.0; // 2^53: every whole double below is exact
        // The range is tested before the cast, since casting a double that int64 cannot hold is
        // undefined. 81 and 81.0 both give "81"; -1 and 1.5 give none.
        if (number >= 0 && number <= kLargestWhole && std::floor(number) == number)
            return std::to_string(static_cast<std::int64_t>(number));
    }
    return std::nullopt;
}

// Goes on after a bad key so that all of the object's bad keys are told, but then drops the row. A
// column without a key stays an empty slot and is no problem here; the row checker reports it.
void readJsonRecord(const QJsonObject& object, const std::string& place, TableRows& table)
{
    TableRow row{place, std::vector<std::optional<TableCell>>(tableColumns().size())};
    bool whole = true;
    for (auto key = object.begin(); key != object.end(); ++key) {
        const std::string name = key.key().toStdString();
        const auto column = columnNamed(name);
        if (!column) {
            table.problems.push_back(place + ": " + quoted(name) + " is not a column of the table");
            whole = false;
            continue;
        }
        const auto text = cellText(key.value());
        if (!text) {
            table.problems.push_back(place + ", " + quoted(name) + ": neither a string nor a whole number");
            whole = false;
            continue;
        }
        // Position 0 marks a cell named by its key, which makes placeOfCell leave out the column
        // number.
        row.cells[*column] = TableCell{*text, 0};
    }
    if (whole)
        table.rows.push_back(std::move(row));
}

TableRows readJson(std::string_view text)
{
    TableRows table;
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
    if (error.error != QJsonParseError::NoError) {
        table.problems.push_back(lineAndColumnOf(text, static_cast<std::size_t>(error.offset)) + ": "
                                 + error.errorString().toStdString());
        return table;
    }
    const QJsonObject root = document.object();
    // The one-key rule is also what recordLines rests on: a second key holding an array would add
    // lines of its own, and the records would be given wrong places.
    if (!document.isObject() || root.size() != 1 || !root.value(QStringLiteral("records")).isArray()) {
        table.problems.push_back("line 1: not an object whose one key, \"records\", holds an array");
        return table;
    }
    const QJsonArray records = root.value(QStringLiteral("records")).toArray();
    const std::vector<std::size_t> lines = recordLines(text);
    for (qsizetype at = 0; at < records.size(); ++at) {
        const auto slot = static_cast<std::size_t>(at);
        const std::string place = "line " + std::to_string(slot < lines.size() ? lines[slot] : 0) + " (record "
                                  + std::to_string(at + 1) + " of the array)";
        if (!records.at(at).isObject())
            table.problems.push_back(place + ": not an object");
        else
            readJsonRecord(records.at(at).toObject(), place, table);
    }
    return table;
}

}

TableRows readTableRows(std::string_view text)
{
    // The mark has to go before the form is chosen: it would hide the "{" of a JSON file, and in a
    // TSV file it would become part of the first column's name.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Leading blanks are skipped only for this test; the reader gets them too, so that line
    // numbers count from the top of the file. A text of nothing but blanks goes to readTsv, which
    // reports its header.
    if (first != std::string_view::npos && text[first] == '{')
        return readJson(text);
    return readTsv(text);
}

}
