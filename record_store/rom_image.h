#pragma once

#include "rom_file.h"

#include <cstdint>
#include <string>
#include <vector>

// Opens the image that a load takes: a regular file long enough to hold the whole record table.
// Throws RomError naming the reason.
RomReadHandle openRomImage(const std::string& path);

// The sprite number of every record, record i in slot i, from one read of the whole table.
// Throws RomError.
std::vector<std::uint16_t> readSpriteNumbers(const RomReadHandle& rom);
