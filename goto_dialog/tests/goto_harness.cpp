/*
 * Sets the telling records and saves the image before the editor loads it by path.
 */
#include "goto_harness.h"

namespace mordwick {

GotoHarness::GotoHarness(RomFixture::CopierHeader header) : rom(header)
{
    for (int record : {0, 1, 5, 1581})
        rom.setTellingRecord(record, 1, 0);
    rom.save();
    editor.load(rom.path());
}

}
