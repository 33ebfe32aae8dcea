#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mordwick {

// Writes the bytes to path + ".tmp" and renames that over path, so nobody ever sees half an
// image. Replaces an existing file; removes the temporary file on failure. Throws RomError.
void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}
