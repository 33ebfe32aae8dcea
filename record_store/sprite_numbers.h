#pragma once

#include "image_reader.h"

#include <cstdint>
#include <vector>

namespace mordwick {

// The sprite number of every record, record i in slot i, from one read of the whole table.
// Throws RomError.
std::vector<std::uint16_t> readSpriteNumbers(const ImageReader& image);

}
