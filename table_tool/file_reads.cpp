#include "file_reads.h"

#include "image_opening.h"
#include "rom_error.h"

namespace mordwick {

OpenImage openTableImage(const std::string& path)
{
    OpenImage image;
    image.path = path;
    image.reader = openImage(path);
    return image;
}

std::vector<std::uint8_t> readWholeFile(const ImageReader& file, std::int64_t largest)
{
    const std::int64_t size = file.size();
    if (size > largest)
        throw RomError("it is larger than this program reads (" + std::to_string(size) + " bytes; at most "
                       + std::to_string(largest) + ")");
    if (size == 0)
        return {};
    return file.readBytesAt(0, static_cast<std::size_t>(size));
}

}
