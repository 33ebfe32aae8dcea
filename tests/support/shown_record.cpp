/*
 * Saves the image before the editor loads it, because the load works from the path alone.
 */
#include "shown_record.h"

namespace mordwick {

ShownRecord::ShownRecord()
{
    rom.save();
    editor.load(rom.path());
}

ShownRecord::ShownRecord(std::uint8_t type, std::uint8_t direction, int record)
{
    rom.setTellingRecord(record, type, direction);
    rom.save();
    editor.load(rom.path());
    editor.pickRecord(record);
}

}
