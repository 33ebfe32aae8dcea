/*
 * Compares two tables record by record and words the differences as text. Records whose bytes are
 * equal are passed over whole; in the others each value column is rendered from both sides, and a
 * line is made where the two texts differ.
 */
#include "table_changes.h"

#include "table_columns.h"

namespace mordwick {

// The loop counts over before and uses the same number in after and names, so both must have at
// least as many entries.
std::vector<std::string> tableChanges(std::span<const RecordBytes> before, std::span<const RecordBytes> after,
                                      std::span<const std::string> names)
{
    std::vector<std::string> lines;
    for (std::size_t record = 0; record < before.size(); ++record) {
        if (before[record] == after[record])
            continue;
        const std::string where = recordKey(static_cast<int>(record))
                                  + (names[record].empty() ? std::string() : " " + names[record]) + ": ";
        for (const Column& column : tableColumns()) {
            if (column.kind != ColumnKind::Field && column.kind != ColumnKind::OtherByte)
                continue;
            const std::string was = valueCell(column, before[record]);
            const std::string now = valueCell(column, after[record]);
            if (was == now)
                continue;
            std::string line = where;
            line += column.shownName;
            line += ' ';
            line += was;
            line += " \u2192 ";
            line += now;
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

}
