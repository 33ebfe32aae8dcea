#pragma once

#include "record_table.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mordwick {

// What the table readers' fuzz targets share.

using TableWriter = std::string (*)(std::span<const RecordBytes>, std::span<const std::string>);

// The table file that an input stands for: after a first byte 0xFF, edits of the table that
// write gives for a made-up image, each six bytes (line, two bytes; where in it, two bytes; bytes
// taken out there; bytes put in) and the bytes put in; any other input is the file itself.
std::string tableFileOf(std::string_view input, TableWriter write);

// Reads the file and checks: every problem is one line of words; a file read without problems
// gives every record, and what either writer makes of them reads back to the same records.
void checkTableRead(const std::string& file);

}
