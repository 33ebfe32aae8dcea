/*
 * Picks the bytes that one save writes, in write order, then takes each byte's value from its
 * field's parsed value.
 */
#include "save_plan.h"

#include "record_table.h"

namespace mordwick {

std::vector<PlannedWrite> savePlan(GuardedBytesWritten rule, bool hasType, bool hasDirection)
{
    std::vector<PlannedWrite> plan;
    for (const int byte : writeOrder()) {
        const RecordField* field = fieldOfByte(byte);
        // For a byte other than Type this is hasDirection, which the test below heeds just for
        // selector fields.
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
        // Sprite # 302 fills both its bytes, 0x2E and 0x01; each write picks out its own.
        RecordBytes bytes{};
        putFieldValue(*write.field, values[fieldIndex(*write.field)].value(), bytes);
        writes.push_back({write.recordByte, bytes[static_cast<std::size_t>(write.recordByte)]});
    }
    return writes;
}

}
