/*
 * Lays a record out as a row of text cells and reads single cells back into record bytes. The
 * column list is built once, and each column carries either a field, a bare record byte or
 * neither, which decides how its cell is made. recordCells() walks that list and leaves field and
 * byte columns to valueCell(); putValueCell() goes the other way through the matching parser.
 */
#include "table_columns.h"

#include "messages.h"
#include "text_forms.h"

#include <algorithm>

namespace mordwick {

namespace {

std::vector<Column> makeColumns()
{
    std::vector<Column> columns{{"offset", "offset", ColumnKind::Offset, nullptr, -1},
                                {"index", "index", ColumnKind::Index, nullptr, -1},
                                {"sprite_name", "sprite name", ColumnKind::SpriteName, nullptr, -1}};
    // The column keeps the address of the table's own element, so field must stay a reference; the
    // address of a loop copy would dangle.
    for (const RecordField& field : recordFields())
        columns.push_back({field.name, field.accessibleName, ColumnKind::Field, &field, -1});
    for (const int byte : unfieldedBytes())
        columns.push_back({"byte_" + std::to_string(byte), "byte " + std::to_string(byte), ColumnKind::OtherByte,
                           nullptr, byte});
    return columns;
}

}

std::span<const Column> tableColumns()
{
    // Built at the first call and kept until the program ends, so returned spans and slots from
    // columnNamed() stay good.
    static const std::vector<Column> columns = makeColumns();
    return columns;
}

std::optional<std::size_t> columnNamed(std::string_view name)
{
    const auto columns = tableColumns();
    const auto found = std::find_if(columns.begin(), columns.end(), [&](const Column& column) { return column.name == name; });
    if (found == columns.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - columns.begin());
}

bool isDecimalColumn(const Column& column)
{
    // The index is a decimal column without a field, so it is tested by kind.
    return column.kind == ColumnKind::Index || (column.field && column.field->form == TextForm::Decimal);
}

std::vector<std::string> recordCells(int record, const RecordBytes& bytes, const std::string& spriteName)
{
    std::vector<std::string> cells;
    cells.reserve(tableColumns().size());
    for (const Column& column : tableColumns()) {
        switch (column.kind) {
        case ColumnKind::Offset:
            cells.push_back(recordKey(record));
            break;
        case ColumnKind::Index:
            cells.push_back(std::to_string(record));
            break;
        case ColumnKind::SpriteName:
            cells.push_back(spriteName);
            break;
        case ColumnKind::Field:
        case ColumnKind::OtherByte:
            cells.push_back(valueCell(column, bytes));
            break;
        }
    }
    return cells;
}

std::string valueCell(const Column& column, const RecordBytes& bytes)
{
    if (column.field)
        return fieldText(*column.field, fieldValue(*column.field, bytes));
    return twoDigitHex(bytes[static_cast<std::size_t>(column.recordByte)]);
}

bool putValueCell(const Column& column, std::string_view text, RecordBytes& bytes)
{
    // An empty box saves as 0 in the editor; an empty cell is a cell left out, never a value.
    if (text.empty())
        return false;
    // On either path a text that does not parse leaves bytes as they were.
    if (!column.field) {
        const auto value = parseHexByte(text);
        if (value)
            bytes[static_cast<std::size_t>(column.recordByte)] = *value;
        return value.has_value();
    }
    const auto value = parseFieldText(*column.field, text);
    if (value)
        putFieldValue(*column.field, *value, bytes);
    return value.has_value();
}

std::string refusalReason(const Column& column)
{
    // An OtherByte column has no field, so valueRule() gets null for it.
    return "not " + message::valueRule(column.field);
}

}
