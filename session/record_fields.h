#pragma once

// The record's fields as one table, read by the editor, the command-line companion, the bench and
// the tests: what each field is called, which record bytes it holds, the text in which it is shown
// and typed, which of the lock's rules guards it and when a save writes it. The bytes that no
// field holds (5, 8 and 12) are the others.
//
// Use: recordFields() lists the fields in the order in which a show fills them; slot i of a
// FieldValues belongs to field i (fieldIndex). fieldValue() takes a field's value out of a record's
// bytes and putFieldValue() puts it back; fieldText() words a value in the field's text form and
// parseFieldText() reads a text back, none for a text that the field does not take. A selector's
// field (TextForm::Entry) has entries, each standing for a code: entryOfCode() and codeOfEntry().

#include "lock_rules.h"
#include "record_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mordwick {

// How a field's byte or bytes appear as text.
enum class TextForm {
    Decimal,     // decimal digits, 0 to 255; Sprite #'s two bytes as one number, 0 to 65535
    TwoDigitHex, // two hex digits
    PlainHex,    // hex without leading zeros
    Entry,       // a selector's entry, which stands for a code (type, direction)
};

// Which of the safety lock's rules (lock_rules.h) decides whether the user may edit the field and
// whether a save writes its bytes. None: always editable once loaded; always written, except a
// selector's byte while it has no entry.
enum class Guard { None, ItemFields, OtherDataFields };

struct RecordField {
    const char* name;           // a short key for columns and command lines: "move_number"
    const char* accessibleName; // what the window and its messages call it: "Text Pointer, byte 11"
    // The record bytes, low byte first; -1 in the second slot for a field of one byte.
    std::array<int, 2> bytes;
    TextForm form;
    Guard guard;
    int typedLength; // the most characters the user may type into its box; 0 for a selector
    int writeRank;   // its place in a save's order of writes, from 0

    constexpr bool hasSecondByte() const { return bytes[1] >= 0; }
    // The largest value: 65535 for Sprite #'s two bytes, 255 for one byte.
    constexpr std::uint32_t maximum() const { return hasSecondByte() ? 0xFFFF : 0xFF; }
};

inline constexpr std::size_t kFieldCount = 13;

// Every field, in the order in which a show fills them. Bytes 5, 8 and 12 belong to none.
std::span<const RecordField, kFieldCount> recordFields();
// The bytes that the fields hold, in the order in which a show fills them, each field's bytes low
// first.
std::span<const int> shownBytes();
// The same bytes in the order in which a save writes them.
std::span<const int> writeOrder();
// The bytes that no field holds, rising: neither shown nor written.
std::span<const int> unfieldedBytes();

// The field's slot in recordFields(); field must be one of its elements.
std::size_t fieldIndex(const RecordField& field);
// The field that holds a record byte, or null for bytes 5, 8 and 12.
const RecordField* fieldOfByte(int recordByte);

// A field's value: the number for Decimal (both of Sprite #'s bytes, low first), the byte for the
// hex forms, the code for a selector's field.
using FieldValue = std::uint32_t;
// Slot i for field i of recordFields(); none where a box holds no value a save could write.
using FieldValues = std::array<std::optional<FieldValue>, kFieldCount>;

FieldValue fieldValue(const RecordField& field, const RecordBytes& bytes);
// value must be at most field.maximum().
void putFieldValue(const RecordField& field, FieldValue value, RecordBytes& bytes);

// The value as the field's text: "302", "0A", "A"; a selector's field gives its entry's name, or for
// a code that is no entry the code in two hex digits ("07").
std::string fieldText(const RecordField& field, FieldValue value);
// The value of a text in the field's form: decimal digits up to the field's maximum; one or two
// hex digits after leading zeros, either case, the empty text being 0; for a selector's field an
// entry's name exactly, or its code in hex digits. None for any other text.
std::optional<FieldValue> parseFieldText(const RecordField& field, std::string_view text);

// A selector's entries in their order ("Person", "Item", "Object"); empty for the other fields.
std::span<const char* const> fieldEntries(const RecordField& field);
// The entry that stands for code, none for a code that is no entry.
std::optional<int> entryOfCode(const RecordField& field, std::uint8_t code);
// The code of entry, which must be one of the field's entries.
std::uint8_t codeOfEntry(const RecordField& field, int entry);

// Whether the lock's rules let the user edit a field of this guard.
bool isEnabledBy(Guard guard, GuardedFieldsEnabled rule);
// Whether a save writes the bytes of a field of this guard.
bool isWrittenBy(Guard guard, GuardedBytesWritten rule);

}
