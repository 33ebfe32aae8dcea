/*
 * Both answers come from the lock state and type index alone; for an Item, writeRule ignores the
 * lock, unlike editRule.
 */
#include "lock_rules.h"

#include "record_table.h"

namespace mordwick {

GuardedFieldsEnabled editRule(bool lockOn, int typeIndex)
{
    if (!lockOn)
        return {true, true};
    return {typeIndex == kItemTypeIndex, false};
}

GuardedBytesWritten writeRule(bool lockOn, int typeIndex)
{
    if (typeIndex == kItemTypeIndex)
        return {true, false};
    return {!lockOn, !lockOn};
}

}
