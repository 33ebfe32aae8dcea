#include "save_plan.h"

#include "record_table.h"

std::vector<PlannedWrite> savePlan(GuardedBytesWritten rule, bool hasType, bool hasDirection)
{
    std::vector<PlannedWrite> plan{
        {RecordByte::SpriteLow, "Text9"},
        {RecordByte::SpriteHigh, "Text8"},
        {RecordByte::TextPointerHigh, "Text2"},
        {RecordByte::TextPointerMiddle, "Text3"},
        {RecordByte::TextPointerLow, "Text4"},
        {RecordByte::MoveNumber, "Text10"},
    };
    if (hasDirection)
        plan.push_back({RecordByte::Direction, "Text15"});
    if (hasType)
        plan.push_back({RecordByte::Type, "Text17"});
    if (rule.itemBytes) {
        plan.push_back({RecordByte::ItemNumber, "Text19"});
        plan.push_back({RecordByte::EventFlagFirst, "Text16"});
        plan.push_back({RecordByte::EventFlagSecond, "Text18"});
    }
    if (rule.otherDataBytes) {
        plan.push_back({RecordByte::OtherItemDataThird, "Text12"});
        plan.push_back({RecordByte::OtherItemDataSecond, "Text13"});
        plan.push_back({RecordByte::OtherItemDataFirst, "Text14"});
    }
    return plan;
}
