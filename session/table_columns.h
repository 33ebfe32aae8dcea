#pragma once

#include "record_fields.h"
#include "record_table.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mordwick {

// The columns of the table as text, in their order: the record's offset key, its index, its
// sprite name, every field of recordFields() by its name in its text form, and the bytes that no
// field holds (5, 8 and 12) in two hex digits; so the table holds all 17 bytes of each record.
enum class ColumnKind { Offset, Index, SpriteName, Field, OtherByte };

struct Column {
    std::string name;                 // the header's text and the JSON key: "move_number", "byte_5"
    std::string shownName;            // what changes call it: "Move #", "byte 5"
    ColumnKind kind;
    const RecordField* field;         // a Field column's field, else null
    int recordByte;                   // an OtherByte column's byte, else -1
};

std::span<const Column> tableColumns();

// The slot in tableColumns() of the column of that name; none for a name that no column has.
std::optional<std::size_t> columnNamed(std::string_view name);

// Whether the column's cells are whole numbers in decimal digits (index, sprite_number,
// move_number, item_number), which JSON holds as numbers; every other column's it holds as strings.
bool isDecimalColumn(const Column& column);

// One record's cells in column order.
std::vector<std::string> recordCells(int record, const RecordBytes& bytes, const std::string& spriteName);

// The text of a record's byte or field in a Field or OtherByte column.
std::string valueCell(const Column& column, const RecordBytes& bytes);

// A Field or OtherByte column's cell read into bytes; false when the column does not take the text.
bool putValueCell(const Column& column, std::string_view text, RecordBytes& bytes);

// Why a Field or OtherByte column refuses a text, in words: "not a whole number from 0 to 255".
std::string refusalReason(const Column& column);

}
