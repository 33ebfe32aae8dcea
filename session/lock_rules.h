#pragma once

namespace mordwick {

// The safety lock's rules as plain functions of the lock state and the type selection (the
// type selector's entry: 0 Person, 1 Item, 2 Object, -1 none). Only Item is told apart.

// Which guarded fields the user may edit.
struct GuardedFieldsEnabled {
    bool itemFields;      // Item #, both Event Flag boxes
    bool otherDataFields; // the three Other Item Data boxes
    bool operator==(const GuardedFieldsEnabled&) const = default;
};
GuardedFieldsEnabled editRule(bool lockOn, int typeIndex);

// Which bytes of the guarded fields a save writes. Differs from editRule for an Item with the
// lock off: its other-data boxes are editable, yet bytes 14 to 16 are not written.
struct GuardedBytesWritten {
    bool itemBytes;      // bytes 13, 6, 7
    bool otherDataBytes; // bytes 16, 15, 14
    bool operator==(const GuardedBytesWritten&) const = default;
};
GuardedBytesWritten writeRule(bool lockOn, int typeIndex);

}
