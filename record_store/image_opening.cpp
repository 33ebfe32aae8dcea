#include "image_opening.h"

#include "record_table.h"
#include "rom_error.h"

namespace mordwick {

ImageReader openImage(const std::string& path)
{
    ImageReader image = ImageReader::open(path);
    const std::int64_t size = image.size();
    const std::int64_t needed = image.romStart() + kTableEnd;
    if (size < needed)
        throw RomError("it is too short to hold the sprite record table (" + std::to_string(size) + " bytes; at least "
                       + std::to_string(needed) + " are needed"
                       + (image.romStart() > 0 ? " with its " + std::to_string(kCopierHeaderSize) + "-byte copier header)" : ")"));
    return image;
}

}
