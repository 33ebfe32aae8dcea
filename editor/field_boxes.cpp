/*
 * Ties each record field to the window members that show it and stage it for a save, in one
 * constant table. The entries are pointers to members, not to widgets, so the table is built once,
 * on the first call, and serves any EditorWindow through ->*. Row order carries meaning: boxesOf()
 * looks a row up by the field's index alone.
 */
#include "field_boxes.h"

#include "editor_window.h"

namespace mordwick {

std::span<const FieldBoxes, kFieldCount> fieldBoxes()
{
    using W = EditorWindow;
    const auto fields = recordFields();
    // In the order of recordFields(), each bound to the field of its own slot.
    static const FieldBoxes boxes[] = {
        {&fields[0], &W::spriteNumberBox, nullptr, &W::spriteHexStaging, {&W::spriteLowStaging, &W::spriteHighStaging}},
        {&fields[1], &W::textPointerHighBox, nullptr, nullptr, {}},
        {&fields[2], &W::textPointerMiddleBox, nullptr, nullptr, {}},
        {&fields[3], &W::textPointerLowBox, nullptr, nullptr, {}},
        {&fields[4], &W::moveNumberBox, nullptr, &W::moveNumberStaging, {}},
        {&fields[5], nullptr, &W::typeSelector, &W::typeStaging, {}},
        {&fields[6], &W::itemNumberBox, nullptr, &W::itemNumberStaging, {}},
        {&fields[7], &W::otherItemDataThirdBox, nullptr, nullptr, {}},
        {&fields[8], &W::otherItemDataSecondBox, nullptr, nullptr, {}},
        {&fields[9], &W::otherItemDataFirstBox, nullptr, nullptr, {}},
        {&fields[10], nullptr, &W::directionSelector, &W::directionStaging, {}},
        {&fields[11], &W::eventFlagFirstBox, nullptr, nullptr, {}},
        {&fields[12], &W::eventFlagSecondBox, nullptr, nullptr, {}},
    };
    // Catches a missing or surplus row at compile time, but not two rows that have changed places.
    static_assert(std::size(boxes) == kFieldCount);
    return std::span<const FieldBoxes, kFieldCount>(boxes);
}

}
