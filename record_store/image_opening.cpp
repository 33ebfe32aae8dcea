/*
 * Judges by file size alone whether the whole record table fits, both when an image is opened and
 * when an open one is looked at again.
 */
#include "image_opening.h"

#include "record_table.h"
#include "rom_error.h"

#include <algorithm>

namespace mordwick {

ImageReader openImage(const std::string& path)
{
    ImageReader image = ImageReader::open(path);
    // A throw here destroys image, which closes its descriptor.
    requireWholeTable(image.size());
    return image;
}

void requireWholeTable(std::int64_t size)
{
    const std::int64_t romStart = romStartOf(size);
    const std::int64_t needed = romStart + kTableEnd;
    if (size < needed)
        throw RomError("it is too short to hold the sprite record table (" + std::to_string(size) + " bytes; at least "
                       + std::to_string(needed) + " are needed"
                       + (romStart > 0 ? " with its " + std::to_string(kCopierHeaderSize) + "-byte copier header)" : ")"));
}

bool tableLiesElsewhere(std::int64_t size, std::int64_t romStart)
{
    const std::int64_t placed = romStartOf(size);
    // The larger start needs the longer file, so one comparison covers both places.
    return placed != romStart && size >= std::max(placed, romStart) + kTableEnd;
}

}
