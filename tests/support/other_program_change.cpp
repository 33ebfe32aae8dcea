/*
 * Applies one chosen change to a record through RomFixture: bytes written into the file, a new
 * file in its place, or a shorter file.
 */
#include "other_program_change.h"

#include "record_table.h"

namespace mordwick {

void makeOtherProgramChange(RomFixture& rom, int record, OtherProgramChange change)
{
    const std::int64_t start = recordStart(record);
    switch (change) {
    case OtherProgramChange::InPlace:
        rom.overwriteOnDisk(start + RecordByte::MoveNumber, kChangedMoveNumber);
        rom.overwriteOnDisk(start + RecordByte::TextPointerLow, kChangedPointerLow);
        break;
    case OtherProgramChange::RenamedOver:
    case OtherProgramChange::RemovedAndWrittenAnew:
        // Changes the fixture's image in memory, from which replaceOnDisk() writes the new file;
        // the in-place case leaves that image alone.
        rom.setRecord(record, {{RecordByte::MoveNumber, kChangedMoveNumber}, {RecordByte::TextPointerLow, kChangedPointerLow}});
        rom.replaceOnDisk(change == OtherProgramChange::RenamedOver ? RomFixture::Replacement::RenamedOver
                                                                    : RomFixture::Replacement::RemovedAndWrittenAnew);
        break;
    case OtherProgramChange::CutShort:
        // The offset serves as the new size, so the pointer's low byte is the first one lost.
        rom.cutShortOnDisk(start + RecordByte::TextPointerLow);
        break;
    }
}

}
