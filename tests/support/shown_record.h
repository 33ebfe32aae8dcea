#pragma once

#include "editor_harness.h"
#include "rom_fixture.h"

#include <cstdint>

namespace mordwick {

// An editor window with a fresh image loaded and one record shown.
struct ShownRecord {
    // Record 5 by default: it has records on both sides, so a byte written to a neighbour shows.
    static constexpr int kDefaultRecord = 5;

    // An image of zero bytes, record 0 shown by the load.
    ShownRecord();
    // The record set to telling bytes (RomFixture::setTellingRecord) of the given type and direction
    // code, every other record zero bytes, and shown the way a user's pick shows it.
    ShownRecord(std::uint8_t type, std::uint8_t direction, int record = kDefaultRecord);

    RomFixture rom;
    EditorHarness editor;
};

}
