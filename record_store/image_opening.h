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

// Whether a file of size bytes, read with its ROM at romStart, is to be read where a load of it
// would read the table instead: another copy written into the file in place (as cp does), with a
// copier header where it had none or the other way round. Only while it holds the whole table at
// both places: a file cut short into the table keeps the place it was read at.
bool tableLiesElsewhere(std::int64_t size, std::int64_t romStart);

}
