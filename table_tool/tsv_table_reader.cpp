#include "tsv_table_reader.h"

#include "table_columns.h"

#include <algorithm>
#include <utility>

namespace mordwick {

namespace {

bool endsCell(char c)
{
    return c == '\t' || c == '\r' || c == '\n';
}

// How many lines end in text: at LF, CR LF or a lone CR.
std::size_t lineEndsIn(std::string_view text)
{
    std::size_t ends = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
        if (text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')))
            ++ends;
    return ends;
}

// The lines of a TSV text and their cells, read in turn from its start.
class TsvScanner {
public:
    explicit TsvScanner(std::string_view text) : text_(text) {}

    // The line on which the next line of cells starts, from 1.
    std::size_t line() const { return line_; }
    // Nothing but line ends from here on (blank lines at the end of the file), or nothing at all.
    bool onlyLineEndsLeft();

    struct Line {
        std::size_t cells = 0; // how many it has
        bool ended = false;    // by a line end, not by the end of the text
    };
    // Reads the next line of cells, giving each cell's number (from 1) and text to takeCell, which
    // returns whether to go on; the text stays valid until the next read.
    template <typename TakeCell>
    Line readLine(const TakeCell& takeCell);

private:
    std::string_view cellText();
    std::optional<std::string_view> quotedCellText();

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::size_t nextText_ = 0; // the first byte at or after at_ that is no line end, as last found
    std::string unquoted_;
};

bool TsvScanner::onlyLineEndsLeft()
{
    // Found once for a run of lines that are all blank, not once for each of them.
    if (nextText_ < at_)
        nextText_ = text_.find_first_not_of("\r\n", at_);
    return nextText_ == std::string_view::npos;
}

template <typename TakeCell>
TsvScanner::Line TsvScanner::readLine(const TakeCell& takeCell)
{
    Line line;
    while (true) {
        const std::string_view cell = cellText();
        ++line.cells;
        if (!takeCell(line.cells, cell) || at_ == text_.size())
            return line;
        const char end = text_[at_++];
        if (end == '\t')
            continue;
        if (end == '\r' && at_ < text_.size() && text_[at_] == '\n')
            ++at_;
        ++line_;
        line.ended = true;
        return line;
    }
}

std::string_view TsvScanner::cellText()
{
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '"')
        if (const auto quoted = quotedCellText())
            return *quoted;
    at_ = std::min(text_.find_first_of("\t\r\n", start), text_.size());
    return text_.substr(start, at_ - start);
}

// At a quote: the cell's text without its quotes when the next quote that is not doubled ends the
// cell; none when anything else follows that quote, or no quote does.
std::optional<std::string_view> TsvScanner::quotedCellText()
{
    unquoted_.clear();
    std::size_t from = at_ + 1;
    while (true) {
        const std::size_t quote = text_.find('"', from);
        if (quote == std::string_view::npos)
            return std::nullopt;
        unquoted_.append(text_.substr(from, quote - from));
        const std::size_t after = quote + 1;
        if (after < text_.size() && text_[after] == '"') {
            unquoted_ += '"';
            from = after + 1;
            continue;
        }
        if (after < text_.size() && !endsCell(text_[after]))
            return std::nullopt;
        line_ += lineEndsIn(text_.substr(at_, after - at_));
        at_ = after;
        return unquoted_;
    }
}

bool isNeeded(const Column& column)
{
    return column.kind != ColumnKind::SpriteName;
}

}

TableReading readTsvRows(std::string_view text, TableProblems& problems, const RowTaker& takeRow)
{
    const auto columns = tableColumns();
    TsvScanner scanner(text);
    // The cells of the header that name a column, each with its column's slot, in the header's order.
    std::vector<std::pair<std::size_t, std::size_t>> columnOfCell;
    std::vector<bool> given(columns.size());
    const auto header = scanner.readLine([&](std::size_t cell, std::string_view name) {
        if (name.empty())
            return true;
        const std::string place = "line 1, column " + std::to_string(cell) + ": ";
        const auto column = columnNamed(name);
        if (!column)
            problems.add(place + quoted(name) + " is not a column of the table");
        else if (given[*column])
            problems.add(place + "the column " + std::string(name) + " stands there twice");
        else {
            given[*column] = true;
            columnOfCell.emplace_back(cell, *column);
        }
        return !problems.tooMany();
    });
    if (problems.tooMany()) {
        problems.stopReadingAt("line 1");
        return {};
    }
    if (columnOfCell.empty()) {
        problems.add("line 1: the header names no column of the table");
        return {};
    }
    for (std::size_t column = 0; column < columns.size(); ++column)
        if (!given[column] && isNeeded(columns[column]))
            problems.add("line 1: the column " + columns[column].name + " is missing");
    if (!problems.empty())
        return {};

    std::size_t lastLine = 1;
    bool lastEnded = header.ended;
    while (!scanner.onlyLineEndsLeft()) {
        lastLine = scanner.line();
        TableRow row{"line " + std::to_string(lastLine), std::vector<std::optional<TableCell>>(columns.size())};
        std::size_t next = 0;
        const auto line = scanner.readLine([&](std::size_t cell, std::string_view cellText) {
            if (next < columnOfCell.size() && columnOfCell[next].first == cell) {
                row.cells[columnOfCell[next].second] = TableCell{std::string(cellText), cell};
                ++next;
            }
            return true;
        });
        lastEnded = line.ended;
        if (line.cells == header.cells)
            takeRow(row);
        else
            problems.add(row.place + ": " + counted(line.cells, "cell", "cells") + ", where the header has "
                         + std::to_string(header.cells));
        if (problems.tooMany()) {
            problems.stopReadingAt(row.place);
            return {};
        }
    }
    TableReading reading{true, {}};
    if (!lastEnded)
        reading.warnings.push_back("line " + std::to_string(lastLine)
                                   + " has no line end: it is read as it stands, but if the file was cut short "
                                     "there, so was its last cell");
    return reading;
}

}
