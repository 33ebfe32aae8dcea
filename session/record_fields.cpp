/*
 * Ties each field of a record to its bytes, text form, guard and place in the write order through
 * one constant table, and converts between bytes, values and texts by it. For display, fieldValue
 * takes a value out of the record and fieldText words it; for a save, parseFieldText turns the
 * text back into a value, or none, and putFieldValue stores it. The byte lists are derived from
 * the table on first use and then kept, so a changed row reaches them without further edits.
 */
#include "record_fields.h"

#include "text_forms.h"

#include <algorithm>
#include <string>
#include <vector>

namespace mordwick {

namespace {

using namespace RecordByte;

// The order of the rows is the order that shownBytes() and fieldIndex() follow; the last number of
// a row is its writeRank. The two differ: direction is the eleventh row, but its rank 5 has it
// written right after the move number (4) and before the type (6). Bytes are listed low first,
// with -1 for no second byte.
constexpr RecordField kFields[] = {
    {"sprite_number", "Sprite #", {SpriteLow, SpriteHigh}, TextForm::Decimal, Guard::None, 3, 0},
    {"text_pointer_11", "Text Pointer, byte 11", {TextPointerHigh, -1}, TextForm::TwoDigitHex, Guard::None, 2, 1},
    {"text_pointer_10", "Text Pointer, byte 10", {TextPointerMiddle, -1}, TextForm::TwoDigitHex, Guard::None, 2, 2},
    {"text_pointer_9", "Text Pointer, byte 9", {TextPointerLow, -1}, TextForm::TwoDigitHex, Guard::None, 2, 3},
    {"move_number", "Move #", {MoveNumber, -1}, TextForm::Decimal, Guard::None, 3, 4},
    {"type", "Type", {Type, -1}, TextForm::Entry, Guard::None, 0, 6},
    {"item_number", "Item #", {ItemNumber, -1}, TextForm::Decimal, Guard::ItemFields, 3, 7},
    {"other_item_data_16", "Other Item Data?, byte 16", {OtherItemDataThird, -1}, TextForm::PlainHex,
     Guard::OtherDataFields, 2, 10},
    {"other_item_data_15", "Other Item Data?, byte 15", {OtherItemDataSecond, -1}, TextForm::PlainHex,
     Guard::OtherDataFields, 2, 11},
    {"other_item_data_14", "Other Item Data?, byte 14", {OtherItemDataFirst, -1}, TextForm::PlainHex,
     Guard::OtherDataFields, 2, 12},
    {"direction", "Dir?", {Direction, -1}, TextForm::Entry, Guard::None, 0, 5},
    {"event_flag_6", "Event Flag, byte 6", {EventFlagFirst, -1}, TextForm::PlainHex, Guard::ItemFields, 2, 8},
    {"event_flag_7", "Event Flag, byte 7", {EventFlagSecond, -1}, TextForm::PlainHex, Guard::ItemFields, 2, 9},
};
static_assert(std::size(kFields) == kFieldCount);

// The bytes of the fields taken in the given order of the fields, each field's bytes low first.
template <typename FieldOrder>
std::vector<int> bytesOfFields(FieldOrder fieldBefore)
{
    std::vector<const RecordField*> fields;
    for (const RecordField& field : kFields)
        fields.push_back(&field);
    // The sort must be stable, so that fields which the comparison calls equal keep their order in
    // the table.
    std::stable_sort(fields.begin(), fields.end(), fieldBefore);
    std::vector<int> bytes;
    for (const RecordField* field : fields) {
        bytes.push_back(field->bytes[0]);
        if (field->hasSecondByte())
            bytes.push_back(field->bytes[1]);
    }
    return bytes;
}

// An entry's position is its index in entryOfCode and codeOfEntry, and the lock rules count types
// the same way (1 is Item), so reordering the names changes their meaning.
constexpr const char* kTypeEntries[] = {"Person", "Item", "Object"};
constexpr const char* kDirectionEntries[] = {"Up", "Down", "Right", "Left"};

bool isTypeField(const RecordField& field)
{
    return field.bytes[0] == Type;
}

// What a rule of the lock says for a guard: item and otherData are its two answers.
bool ruleFor(Guard guard, bool item, bool otherData)
{
    switch (guard) {
    case Guard::ItemFields:
        return item;
    case Guard::OtherDataFields:
        return otherData;
    case Guard::None:
        break;
    }
    // Reached for Guard::None: the lock never holds back an unguarded field.
    return true;
}

}

std::span<const RecordField, kFieldCount> recordFields()
{
    return std::span<const RecordField, kFieldCount>(kFields);
}

std::span<const int> shownBytes()
{
    // A comparison that is never true makes all fields equal, so the stable sort leaves them in
    // table order.
    static const std::vector<int> bytes = bytesOfFields([](const RecordField*, const RecordField*) { return false; });
    return bytes;
}

std::span<const int> writeOrder()
{
    static const std::vector<int> bytes =
        bytesOfFields([](const RecordField* one, const RecordField* other) { return one->writeRank < other->writeRank; });
    return bytes;
}

std::span<const int> unfieldedBytes()
{
    static const std::vector<int> bytes = [] {
        std::vector<int> none;
        for (int byte = 0; byte < kRecordSize; ++byte)
            if (!fieldOfByte(byte))
                none.push_back(byte);
        return none;
    }();
    return bytes;
}

std::size_t fieldIndex(const RecordField& field)
{
    // The field must be an element of kFields itself, as recordFields() and fieldOfByte() hand
    // out. A copy lies outside the array, and the distance to it means nothing.
    return static_cast<std::size_t>(&field - kFields);
}

const RecordField* fieldOfByte(int recordByte)
{
    // recordByte must not be negative: -1 marks a missing second byte and would match the first
    // field without one.
    const auto found = std::find_if(std::begin(kFields), std::end(kFields), [&](const RecordField& field) {
        return field.bytes[0] == recordByte || field.bytes[1] == recordByte;
    });
    return found == std::end(kFields) ? nullptr : found;
}

FieldValue fieldValue(const RecordField& field, const RecordBytes& bytes)
{
    const FieldValue low = bytes[static_cast<std::size_t>(field.bytes[0])];
    // Low byte first: bytes 2C and 01 give 44 + 256 × 1 = 300.
    return field.hasSecondByte() ? low + 256u * bytes[static_cast<std::size_t>(field.bytes[1])] : low;
}

void putFieldValue(const RecordField& field, FieldValue value, RecordBytes& bytes)
{
    // The reverse of fieldValue: 300 is stored as 2C and 01. Bits that the field has no byte for
    // are dropped, so the range must be checked before, as parseFieldText does for decimals.
    bytes[static_cast<std::size_t>(field.bytes[0])] = static_cast<std::uint8_t>(value & 0xFF);
    if (field.hasSecondByte())
        bytes[static_cast<std::size_t>(field.bytes[1])] = static_cast<std::uint8_t>(value >> 8);
}

std::string fieldText(const RecordField& field, FieldValue value)
{
    switch (field.form) {
    case TextForm::Decimal:
        return decimalText(value);
    case TextForm::PlainHex:
        return plainHex(value);
    case TextForm::Entry:
        // A code that no entry stands for leaves the switch and is shown as two hexadecimal
        // digits, which parseFieldText reads back, so an unknown code survives a save.
        if (const auto entry = entryOfCode(field, static_cast<std::uint8_t>(value)))
            return fieldEntries(field)[static_cast<std::size_t>(*entry)];
        break;
    case TextForm::TwoDigitHex:
        break;
    }
    return twoDigitHex(static_cast<std::uint8_t>(value));
}

std::optional<FieldValue> parseFieldText(const RecordField& field, std::string_view text)
{
    switch (field.form) {
    case TextForm::Decimal:
        return parseDecimal(text, field.maximum());
    case TextForm::Entry: {
        const auto entries = fieldEntries(field);
        const auto named = std::find(entries.begin(), entries.end(), text);
        if (named != entries.end())
            return codeOfEntry(field, static_cast<int>(named - entries.begin()));
        // The empty text means that nothing is picked in the selector. It is turned away before
        // the hexadecimal parser, which serves boxes where empty stands for 0.
        if (text.empty())
            return std::nullopt;
        break;
    }
    case TextForm::TwoDigitHex:
    case TextForm::PlainHex:
        break;
    }
    return parseHexByte(text);
}

std::span<const char* const> fieldEntries(const RecordField& field)
{
    if (field.form != TextForm::Entry)
        return {};
    if (isTypeField(field))
        return kTypeEntries;
    // An Entry field that is not the type is taken to be the direction, here and in the two
    // functions below; a third selector would need a case in each.
    return kDirectionEntries;
}

std::optional<int> entryOfCode(const RecordField& field, std::uint8_t code)
{
    if (!isTypeField(field))
        return directionIndexForCode(code);
    const int entry = typeIndexForCode(code);
    return entry < 0 ? std::nullopt : std::optional<int>(entry);
}

std::uint8_t codeOfEntry(const RecordField& field, int entry)
{
    // Relies on the type codes following one another in the order of kTypeEntries: entry 1, Item,
    // is Person + 1. The entry must be a valid index, since -1 for none would yield a code too.
    if (isTypeField(field))
        return static_cast<std::uint8_t>(TypeCode::Person + entry);
    return kDirectionCodes.at(static_cast<std::size_t>(entry));
}

bool isEnabledBy(Guard guard, GuardedFieldsEnabled rule)
{
    return ruleFor(guard, rule.itemFields, rule.otherDataFields);
}

bool isWrittenBy(Guard guard, GuardedBytesWritten rule)
{
    return ruleFor(guard, rule.itemBytes, rule.otherDataBytes);
}

}
