#include "save_plan.h"

#include "control_names.h"
#include "record_table.h"

namespace mordwick {

std::vector<PlannedWrite> savePlan(GuardedBytesWritten rule, bool hasType, bool hasDirection)
{
    std::vector<PlannedWrite> plan{
        {RecordByte::SpriteLow, control_name::spriteLowStaging},
        {RecordByte::SpriteHigh, control_name::spriteHighStaging},
        {RecordByte::TextPointerHigh, control_name::textPointerHighBox},
        {RecordByte::TextPointerMiddle, control_name::textPointerMiddleBox},
        {RecordByte::TextPointerLow, control_name::textPointerLowBox},
        {RecordByte::MoveNumber, control_name::moveNumberStaging},
    };
    if (hasDirection)
        plan.push_back({RecordByte::Direction, control_name::directionStaging});
    if (hasType)
        plan.push_back({RecordByte::Type, control_name::typeStaging});
    if (rule.itemBytes) {
        plan.push_back({RecordByte::ItemNumber, control_name::itemNumberStaging});
        plan.push_back({RecordByte::EventFlagFirst, control_name::eventFlagFirstBox});
        plan.push_back({RecordByte::EventFlagSecond, control_name::eventFlagSecondBox});
    }
    if (rule.otherDataBytes) {
        plan.push_back({RecordByte::OtherItemDataThird, control_name::otherItemDataThirdBox});
        plan.push_back({RecordByte::OtherItemDataSecond, control_name::otherItemDataSecondBox});
        plan.push_back({RecordByte::OtherItemDataFirst, control_name::otherItemDataFirstBox});
    }
    return plan;
}

}
