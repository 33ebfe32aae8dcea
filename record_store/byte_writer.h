#pragma once

#include "file_identity.h"

#include <cstdint>
#include <string>

namespace mordwick {

// Writes one byte at a 1-based position through a handle of its own, opened for this write only
// without waiting, and only when that handle holds the file expected: a FIFO, a device or another
// file at the path is never written. Never creates, truncates or extends the file; checks the
// write and the close. Throws RomReplacedError when path names another file or none,
// RomUnconfirmedWriteError when the close fails after the byte was handed over, else RomError.
void writeByteAt(const std::string& path, std::int64_t position, std::uint8_t value, const FileIdentity& expected);

}
