#pragma once

#include "image_reader.h"
#include "open_image.h"
#include "record_table.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace mordwick {

// The companion's reads of whole files, through the record store as the editor makes them: a FIFO
// or a device is refused without waiting. Standard input, named "-", is read to its end instead,
// wherever a file is only read. Each throws RomError naming the reason.

// The operand that stands for standard input where a file is read, standard output where one is
// written.
inline constexpr std::string_view kStandardStream = "-";

// More than any SNES image holds; a larger file is no image and is refused unread.
inline constexpr std::int64_t kLargestImage = std::int64_t{64} << 20;

// How messages name what an operand reads: "standard input" for "-", else its path.
std::string inputName(std::string_view operand);

// The image opened as File > Load opens it: a regular file that holds the whole record table.
// Never standard input: the commands that open an image so may write into it.
OpenImage openTableImage(const std::string& path);

// Throws RomError for "-": an image that a command may write into is a file.
void requireImageFile(const std::string& operand);

// A whole regular file, in one read; refused when larger than largest bytes.
std::vector<std::uint8_t> readWholeFile(const ImageReader& file, std::int64_t largest);

// The whole of what an operand names, refused when larger than largest bytes: standard input,
// read to its end, for "-"; else a regular file, as readWholeFile reads it.
std::vector<std::uint8_t> readWholeInput(const std::string& operand, std::int64_t largest);

// The record table of an image that is only read, from standard input for "-".
std::vector<RecordBytes> readInputTable(const std::string& operand);

// Throws RomError when more than one of the operands is "-": standard input is read once.
void requireStandardInputOnce(std::initializer_list<std::string> operands);

}
