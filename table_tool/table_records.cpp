/*
 * Turns the rows of a table file into record bytes and collects what is wrong with them.
 * readRecords gives each row from readTableRows to a RowChecker, which finds the row's record,
 * checks its value cells and stores the bytes in that record's slot. The reader and the checker
 * add to the same TableProblems, so problems come in file order and refused cells count towards
 * the limit on them. Missing records are told last, and only after a full read.
 */
#include "table_records.h"

#include "table_columns.h"
#include "table_reader.h"
#include "text_forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace mordwick {

namespace {

// The record that an offset key names: a record's start in the table, in hex digits.
std::optional<int> recordOfKey(std::string_view key)
{
    const auto start = keyToStart(key);
    // The end is one past the last record, so it is refused too. From F8B96, F8BA7 lies 17 bytes
    // on and is record 1; F8BA8 leaves a remainder of 1 and names none.
    if (!start || *start < kTableStart || *start >= kTableEnd || (*start - kTableStart) % kRecordSize != 0)
        return std::nullopt;
    return static_cast<int>((*start - kTableStart) / kRecordSize);
}

// A JSON number's value in decimal digits when it is a whole number (1e2 and 100.0 are 100, -1 is
// -1); none for any other.
std::optional<std::string> wholeNumberDigits(std::string_view number)
{
    double value = 0;
    const char* end = number.data() + number.size();
    const auto read = std::from_chars(number.data(), end, value);
    constexpr double kLargestWhole = 9007199254740992.0; // 2^53: every whole double below is exact
    // The whole text must be used up, so trailing characters are refused. 7.5 fails since its
    // floor is 7, and the size limit also keeps the cast below within 64 bits.
    if (read.ec != std::errc{} || read.ptr != end || std::floor(value) != value || std::fabs(value) > kLargestWhole)
        return std::nullopt;
    return std::to_string(static_cast<std::int64_t>(value));
}

// Holds one slot per record for its bytes and one for the place of the row that gave it. Call
// check for each row, then tellMissing if the file was read to its end, and takeRecords last,
// since it moves the records out.
class RowChecker {
public:
    explicit RowChecker(TableProblems& problems) : records_(kRecordCount), seenAt_(kRecordCount), problems_(problems) {}

    void check(const TableRow& row);
    // Every record that no row gave, once the whole file was read.
    void tellMissing();
    std::vector<RecordBytes> takeRecords() { return std::move(records_); }

private:
    void refuse(const TableRow& row, const TableCell& cell, const Column& column, const std::string& reason)
    {
        // A JSON number or other value is shown without quotes, which tells 300 from the string
        // "300".
        const std::string shown = cell.value == CellValue::Text ? quoted(cell.text) : shownText(cell.text);
        problems_.add(placeOfCell(row, cell, column.name) + ": " + shown + " is " + reason);
    }
    std::optional<std::string> textOf(const TableRow& row, const TableCell& cell, const Column& column);
    std::optional<int> recordOf(const TableRow& row);

    std::vector<RecordBytes> records_;
    std::vector<std::optional<std::string>> seenAt_;
    TableProblems& problems_;
};

// The text that a cell gives its column to check; none, the cell refused, for a JSON value that is
// neither a string nor a number, or a number where the column takes a string.
std::optional<std::string> RowChecker::textOf(const TableRow& row, const TableCell& cell, const Column& column)
{
    switch (cell.value) {
    case CellValue::Text:
        return cell.text;
    case CellValue::Number:
        // 1e2 becomes 100 here. A number that is not whole, such as 7.5, goes on as written and is
        // left to the column's own check.
        if (isDecimalColumn(column))
            return wholeNumberDigits(cell.text).value_or(cell.text);
        refuse(row, cell, column, "a number, where this column takes a string");
        return std::nullopt;
    case CellValue::Other:
        refuse(row, cell, column, "neither a string nor a number");
        return std::nullopt;
    }
    return std::nullopt;
}

// The record that the row gives: the one its offset names, else the one its index names, when
// the other is refused or missing; none when neither tells one, or they tell two.
std::optional<int> RowChecker::recordOf(const TableRow& row)
{
    const auto columns = tableColumns();
    std::optional<int> byKey;
    std::optional<std::uint32_t> byIndex;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        // Cells pair with columns by position, so row.cells must be as long as tableColumns().
        const auto& cell = row.cells[column];
        if (!cell)
            continue;
        if (columns[column].kind == ColumnKind::Offset) {
            const auto text = textOf(row, *cell, columns[column]);
            byKey = text ? recordOfKey(*text) : std::nullopt;
            // A refused offset leaves byKey empty, so the index can still name the record. When
            // textOf gives nothing it has told the problem already, and a second one here would
            // repeat it.
            if (text && !byKey)
                refuse(row, *cell, columns[column], "not the offset of a record (F8B96 to FF493, one every 17 bytes)");
        } else if (columns[column].kind == ColumnKind::Index) {
            const auto text = textOf(row, *cell, columns[column]);
            byIndex = text ? parseDecimal(*text, kLastRecord) : std::nullopt;
            if (text && !byIndex)
                refuse(row, *cell, columns[column], "not a record's index (0 to 1581)");
        }
    }
    if (byKey && byIndex && static_cast<int>(*byIndex) != *byKey) {
        problems_.add(row.place + ": index " + std::to_string(*byIndex) + " and offset " + recordKey(*byKey)
                      + " are two records (offset " + recordKey(static_cast<int>(*byIndex)) + " is record "
                      + std::to_string(*byIndex) + "): a row of another table");
        // Neither record is marked as seen by this row, so either may also be told as missing
        // later.
        return std::nullopt;
    }
    if (byKey)
        return byKey;
    if (byIndex)
        return static_cast<int>(*byIndex);
    return std::nullopt;
}

void RowChecker::check(const TableRow& row)
{
    const auto columns = tableColumns();
    for (std::size_t column = 0; column < columns.size(); ++column)
        if (!row.cells[column] && columns[column].kind != ColumnKind::SpriteName)
            problems_.add(row.place + ": the column " + columns[column].name + " is missing");
    // The row's cells are checked even when no record is found, so that one read tells their
    // problems too.
    const auto record = recordOf(row);
    // The row is gathered here and stored only once its record is known and new.
    RecordBytes bytes{};
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const auto& cell = row.cells[column];
        const bool value = columns[column].kind == ColumnKind::Field || columns[column].kind == ColumnKind::OtherByte;
        if (!value || !cell)
            continue;
        const auto text = textOf(row, *cell, columns[column]);
        if (text && !putValueCell(columns[column], *text, bytes))
            refuse(row, *cell, columns[column], text->empty() ? std::string("empty, which no field takes")
                                                          : refusalReason(columns[column]));
    }
    if (!record)
        return;
    // The first row to give a record keeps the slot; a later one is reported with the first one's
    // place and its bytes are dropped.
    auto& seen = seenAt_[static_cast<std::size_t>(*record)];
    if (seen) {
        problems_.add(row.place + ": record " + recordKey(*record) + " again, which " + *seen + " gave already");
        return;
    }
    // A row with refused cells marks its record as well, so the record is not also told as
    // missing.
    seen = row.place;
    records_[static_cast<std::size_t>(*record)] = bytes;
}

// Adds at most one problem however many records are missing: with 7 missing it names five and ends
// with "and 2 more".
void RowChecker::tellMissing()
{
    constexpr std::size_t kMostNamed = 5;
    std::vector<std::string> missing;
    for (int record = 0; record < kRecordCount; ++record)
        if (!seenAt_[static_cast<std::size_t>(record)])
            missing.push_back(recordKey(record) + " (index " + std::to_string(record) + ")");
    if (missing.size() == 1) {
        problems_.add("record " + missing.front() + " is missing");
    } else if (!missing.empty()) {
        std::string named;
        for (std::size_t at = 0; at < std::min(missing.size(), kMostNamed); ++at)
            named += (at == 0 ? "" : ", ") + missing[at];
        if (missing.size() > kMostNamed)
            named += " and " + std::to_string(missing.size() - kMostNamed) + " more";
        problems_.add(std::to_string(missing.size()) + " records are missing: " + named);
    }
}

}

RecordsRead readRecords(std::string_view bytes)
{
    RecordsRead read;
    RowChecker checker(read.problems);
    const TableReading reading = readTableRows(bytes, read.problems, [&](const TableRow& row) { checker.check(row); });
    // After an early stop the records not yet reached would all be told as missing.
    if (reading.toTheEnd)
        checker.tellMissing();
    read.records = checker.takeRecords();
    read.warnings = reading.warnings;
    return read;
}

}
