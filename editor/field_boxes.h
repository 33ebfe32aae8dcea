#pragma once

#include "record_fields.h"

#include <array>
#include <span>

class QComboBox;
class QLineEdit;

namespace mordwick {

class EditorWindow;

// The window's side of a record field (record_fields.h): what shows it, and the hidden staging
// boxes that a save fills from its value.
struct FieldBoxes {
    const RecordField* field;
    // What shows it: a box, or a selector (then box is null).
    QLineEdit* EditorWindow::*box;
    QComboBox* EditorWindow::*selector;
    // The hidden box where a save stages its value; null when the field has none.
    QLineEdit* EditorWindow::*staging;
    // Sprite #'s staged low and high byte texts; null for the other fields.
    std::array<QLineEdit* EditorWindow::*, 2> stagedBytes;
};

// Slot i binds field i of recordFields().
std::span<const FieldBoxes, kFieldCount> fieldBoxes();

inline const FieldBoxes& boxesOf(const RecordField& field)
{
    return fieldBoxes()[fieldIndex(field)];
}

}
