#pragma once

#include "lock_rules.h"
#include "record_fields.h"
#include <cstdint>
#include <vector>

namespace mordwick {

// One byte of a save: the record byte and the value it gets.
struct ByteToWrite {
    int recordByte;
    std::uint8_t value;
    bool operator==(const ByteToWrite&) const = default;
};

// One byte that a save writes and the field that gives it.
struct PlannedWrite {
    int recordByte;
    const RecordField* field;
    bool operator==(const PlannedWrite&) const = default;
};

// The writes of one save in their order. A type or direction selector without an entry leaves its
// byte as it is in the file rather than writing a stale value.
std::vector<PlannedWrite> savePlan(GuardedBytesWritten rule, bool hasType, bool hasDirection);

// The bytes that the plan writes, in its order, from the values parsed from the fields; every
// field in the plan must have its value.
std::vector<ByteToWrite> bytesToWrite(const std::vector<PlannedWrite>& plan, const FieldValues& values);

}
