#include "image_opening.h"

#include "record_table.h"
#include "rom_error.h"

namespace mordwick {

ImageReader openImage(const std::string& path)
{
    ImageReader image = ImageReader::open(path);
    requireWholeTable(image.size());
    return image;
}

void requireWholeTable(std::int64_t size)
{
    if (size < kTableEnd)
        throw RomError("it is too short to hold the sprite record table (" + std::to_string(size)
                       + " bytes; at least " + std::to_string(kTableEnd) + " are needed)");
}

}
