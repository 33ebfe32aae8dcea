#pragma once

#include "rom_fixture.h"

#include <cstdint>

namespace mordwick {

// What another program does to a Person's telling record (RomFixture::setTellingRecord), as the
// follow's tests have it: Move # 36 becomes 70 and the Text Pointer's low byte 29 becomes 06,
// written into the file, or into a new file renamed over it or written anew under its name; or the
// file is cut short inside the record (at the Text Pointer's low byte).
enum class OtherProgramChange { InPlace, RenamedOver, RemovedAndWrittenAnew, CutShort };
inline constexpr std::uint8_t kChangedMoveNumber = 70;
inline constexpr std::uint8_t kChangedPointerLow = 0x06;

void makeOtherProgramChange(RomFixture& rom, int record, OtherProgramChange change);

}
