/*
 * Decides which record bytes a save writes and in what order, then gives each its value. savePlan
 * filters a fixed order by the lock's rule and the selectors' state; bytesToWrite keeps that order
 * when it fills in the parsed values.
 */
#include "save_plan.h"

#include "record_table.h"

namespace mordwick {

namespace {

// The order in which a save writes the bytes.
constexpr int kWriteOrder[] = {
    RecordByte::SpriteLow,          RecordByte::SpriteHigh,          RecordByte::TextPointerHigh,
    RecordByte::TextPointerMiddle,  RecordByte::TextPointerLow,      RecordByte::MoveNumber,
    RecordByte::Direction,          RecordByte::Type,                RecordByte::ItemNumber,
    RecordByte::EventFlagFirst,     RecordByte::EventFlagSecond,     RecordByte::OtherItemDataThird,
    RecordByte::OtherItemDataSecond, RecordByte::OtherItemDataFirst,
};

}

std::vector<PlannedWrite> savePlan(GuardedBytesWritten rule, bool hasType, bool hasDirection)
{
    std::vector<PlannedWrite> plan;
    for (const int byte : kWriteOrder) {
        const RecordField* field = fieldOfByte(byte);
        // For fields that are not selectors this holds hasDirection, which the form test below
        // ignores.
        const bool hasEntry = byte == RecordByte::Type ? hasType : hasDirection;
        if (!isWrittenBy(field->guard, rule) || (field->form == TextForm::Entry && !hasEntry))
            continue;
        plan.push_back({byte, field});
    }
    return plan;
}

std::vector<ByteToWrite> bytesToWrite(const std::vector<PlannedWrite>& plan, const FieldValues& values)
{
    std::vector<ByteToWrite> writes;
    writes.reserve(plan.size());
    for (const PlannedWrite& write : plan) {
        // A scratch record lets a two-byte field be split once per planned byte: for 302, the
        // SpriteLow write picks 0x2E and the SpriteHigh write 0x01. A field without a value throws
        // at value().
        RecordBytes bytes{};
        putFieldValue(*write.field, values[fieldIndex(*write.field)].value(), bytes);
        writes.push_back({write.recordByte, bytes[static_cast<std::size_t>(write.recordByte)]});
    }
    return writes;
}

}
