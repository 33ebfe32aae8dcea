#pragma once

#include "lock_rules.h"

#include <array>
#include <span>

class QComboBox;
class QLineEdit;

namespace mordwick {

class EditorWindow;

// How a field's byte or bytes appear in its box, and how a save reads the box back.
enum class TextForm {
    Decimal,     // decimal digits, 0 to 255; Sprite #'s two bytes as one number, 0 to 65535
    TwoDigitHex, // two hex digits
    PlainHex,    // hex without leading zeros
    Entry,       // a selector's entry, which stands for a code (type, direction)
};

// Which of the safety lock's rules (lock_rules.h) decides whether the user may edit the box and
// whether a save writes the byte. None: always editable once loaded; always written, except a
// selector's byte while it has no entry.
enum class Guard { None, ItemFields, OtherDataFields };

// One field of the record as the editor window shows and saves it.
struct RecordField {
    const char* accessibleName;
    // The record bytes, low byte first; -1 in the second slot for a field of one byte.
    std::array<int, 2> bytes;
    // What shows it: a box, or a selector (then box is null).
    QLineEdit* EditorWindow::*box;
    QComboBox* EditorWindow::*selector;
    // The hidden box where a save stages its text; null when the box's own text is written.
    QLineEdit* EditorWindow::*staging;
    // The box whose text a save writes into each byte, in the order of bytes.
    std::array<QLineEdit* EditorWindow::*, 2> writtenFrom;
    int typedLength; // the most characters the user may type into the box
    TextForm form;
    Guard guard;

    bool hasSecondByte() const { return bytes[1] >= 0; }
};

// Every field, in the order in which a show fills them. Bytes 5, 8 and 12 belong to none.
std::span<const RecordField> recordFields();

// The field that shows or is saved into a record byte, or null for bytes 5, 8 and 12.
const RecordField* fieldOfByte(int recordByte);

// Whether the lock's rules let the user edit a field of this guard.
bool isEnabledBy(Guard guard, GuardedFieldsEnabled rule);
// Whether a save writes the bytes of a field of this guard.
bool isWrittenBy(Guard guard, GuardedBytesWritten rule);

}
