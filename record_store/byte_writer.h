#pragma once

#include "file_identity.h"
#include "platform_file.h"

#include <cstdint>
#include <string>

namespace mordwick {

// The image opened for writing, once for a whole save: every byte and any putting back go through
// this one handle, and one close ends it, so that a program that reloads on a close after writing
// sees one change. Opened without waiting, and only when the handle holds the file expected: a
// FIFO, a device or another file at the path is never written. Never creates, truncates or
// extends the file. Moving hands the handle over; destruction closes it unchecked.
class ImageWriter {
public:
    // Throws RomReplacedError when path names another file or none, else RomError.
    ImageWriter(const std::string& path, const FileIdentity& expected);

    // Throws RomReplacedError unless the path still names the file held open, which is then no
    // longer the image the user sees; RomLookupError when that cannot be told.
    void requireStillAtPath() const;
    // Writes value at an offset of the file held open; throws RomError when the offset lies
    // outside the file as it is now (another program may have cut it short) or the write fails.
    void write(std::int64_t offset, std::uint8_t value);
    // Closes the file, checked; throws RomUnconfirmedWriteError when closing reports a failure,
    // so that whether the writes reached the file is unknown.
    void close();

private:
    std::string path_;
    FileIdentity file_;
    Descriptor handle_;
};

// One byte written through an ImageWriter of its own: open, write, close. Throws as they do.
void writeByteAt(const std::string& path, std::int64_t offset, std::uint8_t value, const FileIdentity& expected);

}
