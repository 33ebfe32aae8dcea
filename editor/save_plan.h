#pragma once

#include "lock_rules.h"
#include "record_fields.h"

#include <vector>

namespace mordwick {

// One byte that a save writes: the record byte, its field and the box whose text gives it.
struct PlannedWrite {
    int recordByte;
    const RecordField* field;
    QLineEdit* EditorWindow::*source;
    bool operator==(const PlannedWrite&) const = default;
};

// The writes of one save in their order. A type or direction selector without an entry leaves its
// byte as it is in the file rather than writing a stale staging text.
std::vector<PlannedWrite> savePlan(GuardedBytesWritten rule, bool hasType, bool hasDirection);

}
