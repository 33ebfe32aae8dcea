/*
 * Turns a table file's text into a full set of records, or into the list of what is wrong with it.
 * The rows from readTableRows go one by one through a single RowChecker, which finds the record a
 * row names, reads its cells into bytes and remembers which row gave the record. After the last
 * row, result() adds the records that no row gave and moves everything out, so it is called once
 * and at the end. The records are of use only when the problems are empty.
 */
#include "table_records.h"

#include "table_columns.h"
#include "table_reader.h"
#include "text_forms.h"

#include <algorithm>
#include <optional>

namespace mordwick {

namespace {

// The record that an offset key names: a record's start in the table, in hex digits.
std::optional<int> recordOfKey(std::string_view key)
{
    const auto start = keyToStart(key);
    // The bounds are tested before the remainder, so the difference is never taken for a start
    // below the table. With the table at F8B96 and 17-byte records, F8BA7 is record 1, while F8B97
    // leaves a remainder of 1 and names none.
    if (!start || *start < kTableStart || *start >= kTableEnd || (*start - kTableStart) % kRecordSize != 0)
        return std::nullopt;
    return static_cast<int>((*start - kTableStart) / kRecordSize);
}

class RowChecker {
public:
    RowChecker() : records_(kRecordCount), seenAt_(kRecordCount) {}

    void check(const TableRow& row);
    RecordsRead result();

private:
    void refuse(const TableRow& row, const TableCell& cell, const Column& column, const std::string& reason)
    {
        problems_.push_back(placeOfCell(row, cell, column.name) + ": " + quoted(cell.text) + " is " + reason);
    }
    std::optional<int> recordOf(const TableRow& row);

    std::vector<RecordBytes> records_;
    // For each record, the place of the row that gave it; none until then. It serves both to catch
    // repeats and to find missing records.
    std::vector<std::optional<std::string>> seenAt_;
    std::vector<std::string> problems_;
};

std::optional<int> RowChecker::recordOf(const TableRow& row)
{
    const auto columns = tableColumns();
    std::optional<int> byKey;
    std::optional<std::uint32_t> byIndex;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const auto& cell = row.cells[column];
        if (!cell)
            continue;
        if (columns[column].kind == ColumnKind::Offset) {
            byKey = recordOfKey(cell->text);
            if (!byKey)
                refuse(row, *cell, columns[column], "not the offset of a record (F8B96 to FF493, one every 17 bytes)");
        } else if (columns[column].kind == ColumnKind::Index) {
            byIndex = parseDecimal(cell->text, kLastRecord);
            if (!byIndex)
                refuse(row, *cell, columns[column], "not a record's index (0 to 1581)");
        }
    }
    // Nothing is reported here: an absent cell was told by check() and an unreadable one by
    // refuse() above.
    if (!byKey || !byIndex)
        return std::nullopt;
    // The two cells name the record independently, so a row whose offset and index disagree is
    // refused rather than filed under either.
    if (static_cast<int>(*byIndex) != *byKey) {
        problems_.push_back(row.place + ": index " + std::to_string(*byIndex) + " and offset " + recordKey(*byKey)
                            + " are two records (offset " + recordKey(static_cast<int>(*byIndex)) + " is record "
                            + std::to_string(*byIndex) + "): a row of another table");
        return std::nullopt;
    }
    return byKey;
}

void RowChecker::check(const TableRow& row)
{
    const auto columns = tableColumns();
    for (std::size_t column = 0; column < columns.size(); ++column)
        if (!row.cells[column] && columns[column].kind != ColumnKind::SpriteName)
            problems_.push_back(row.place + ": the column " + columns[column].name + " is missing");
    const auto record = recordOf(row);
    // The cells are read even when the row names no record, so that its bad values are told in the
    // same run. A refused cell leaves its bits at zero, which is why the problem list has to be
    // looked at before the records.
    RecordBytes bytes{};
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const auto& cell = row.cells[column];
        const bool value = columns[column].kind == ColumnKind::Field || columns[column].kind == ColumnKind::OtherByte;
        if (value && cell && !putValueCell(columns[column], cell->text, bytes))
            refuse(row, *cell, columns[column], cell->text.empty() ? std::string("empty, which no field takes")
                                             : refusalReason(columns[column]));
    }
    if (!record)
        return;
    auto& seen = seenAt_[static_cast<std::size_t>(*record)];
    // The first row to give a record wins; a later one is reported and its bytes are dropped.
    if (seen) {
        problems_.push_back(row.place + ": record " + recordKey(*record) + " again, which " + *seen + " gave already");
        return;
    }
    seen = row.place;
    records_[static_cast<std::size_t>(*record)] = bytes;
}

RecordsRead RowChecker::result()
{
    constexpr std::size_t kMostNamed = 5;
    std::vector<std::string> missing;
    for (int record = 0; record < kRecordCount; ++record)
        if (!seenAt_[static_cast<std::size_t>(record)])
            missing.push_back(recordKey(record) + " (index " + std::to_string(record) + ")");
    if (missing.size() == 1)
        problems_.push_back("record " + missing.front() + " is missing");
    else if (!missing.empty()) {
        std::string named;
        // Keeps the message short when much is missing: with 7 records gone it names 5 and ends in
        // "and 2 more".
        for (std::size_t at = 0; at < std::min(missing.size(), kMostNamed); ++at)
            named += (at == 0 ? "" : ", ") + missing[at];
        if (missing.size() > kMostNamed)
            named += " and " + std::to_string(missing.size() - kMostNamed) + " more";
        problems_.push_back(std::to_string(missing.size()) + " records are missing: " + named);
    }
    return {std::move(records_), std::move(problems_)};
}
}

RecordsRead readRecords(std::string_view text)
{
    TableRows table = readTableRows(text);
    // A file that is no table at all has no records to tell of.
    if (table.rows.empty() && !table.problems.empty())
        return {{}, std::move(table.problems)};
    RowChecker checker;
    for (const TableRow& row : table.rows)
        checker.check(row);
    RecordsRead read = checker.result();
    // The reader's problems come before the checker's. A line that the reader left out never
    // reached the checker, so its record is also told as missing unless another row gives it.
    table.problems.insert(table.problems.end(), read.problems.begin(), read.problems.end());
    read.problems = std::move(table.problems);
    return read;
}

}
