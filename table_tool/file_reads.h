#pragma once

#include "image_reader.h"
#include "open_image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mordwick {

// The companion's reads of whole files, through the record store as the editor makes them: a FIFO
// or a device is refused without waiting. Each throws RomError naming the reason.

// More than any SNES image holds; a larger file is no image and is refused unread.
inline constexpr std::int64_t kLargestImage = std::int64_t{64} << 20;

// The image opened as File > Load opens it: a regular file that holds the whole record table.
OpenImage openTableImage(const std::string& path);

// A whole regular file, in one read; refused when larger than largest bytes.
std::vector<std::uint8_t> readWholeFile(const ImageReader& file, std::int64_t largest);

}
