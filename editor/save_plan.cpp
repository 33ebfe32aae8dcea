/*
 * Works out which bytes one save writes, in what order and from which boxes, without touching the
 * file itself.
 */
#include "save_plan.h"

#include "record_table.h"

namespace mordwick {

namespace {

// The order in which a save writes the bytes, one open and close each.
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
        // Not tested for null: each byte in kWriteOrder has a field, and a byte added there needs
        // one too.
        const RecordField* field = fieldOfByte(byte);
        // For bytes other than Type this is hasDirection, which counts only if the field has a
        // selector.
        const bool hasEntry = byte == RecordByte::Type ? hasType : hasDirection;
        if (!isWrittenBy(field->guard, rule) || (field->selector && !hasEntry))
            continue;
        // SpriteHigh takes the second source, the other bytes the first.
        plan.push_back({byte, field, field->writtenFrom[byte == field->bytes[0] ? 0 : 1]});
    }
    return plan;
}

}
