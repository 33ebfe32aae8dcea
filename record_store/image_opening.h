#pragma once

#include "image_reader.h"

#include <cstdint>
#include <string>

namespace mordwick {

// Opens the image that a load takes: a regular file long enough to hold the whole record table,
// after its copier header when it has one. Throws RomError naming the reason.
ImageReader openImage(const std::string& path);

// Throws RomError unless a file of size bytes holds the whole record table, after its copier
// header when that size has one.
void requireWholeTable(std::int64_t size);

}
