#pragma once

#include "file_identity.h"
#include "platform_file.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mordwick {

// The image opened for reading and writing, once for a whole change set: the comparison with the
// disk, every write and any putting back go through this one handle, and one close ends it, so
// that a program that reloads on a close after writing sees one change. Opened without waiting,
// and only when the handle holds the file expected: a FIFO, a device or another file at the path
// is never written. Holds the file locked against the other writers of this program until the
// close, where the file system has such locks. Never creates, truncates or extends the file.
// Moving hands the handle over; destruction closes it unchecked.
// Another writer of this program holds its lock for as long as it takes to write a table.
inline constexpr int kLockWaitMilliseconds = 3000;

class ImageWriter {
public:
    // Waits up to kLockWaitMilliseconds for another writer of this program to finish. Throws RomReplacedError
    // when path names another file or none, else RomError. Places are named as in a file whose ROM
    // starts at romStart, as the file was read.
    ImageWriter(const std::string& path, const FileIdentity& expected, std::int64_t romStart);

    // Throws RomReplacedError unless the path still names the file held open, which is then no
    // longer the image the user sees; RomLookupError when that cannot be told.
    void requireStillAtPath() const;
    // count bytes from an offset as the file holds them now. Throws RomError, of the kind
    // OutsideTheFile when they do not all lie inside the file as it is now.
    std::vector<std::uint8_t> read(std::int64_t offset, std::size_t count) const;
    // Writes bytes from an offset of the file held open, counting in reached how many the file took;
    // throws RomError of the kind OutsideTheFile, having written nothing, when they do not all lie
    // inside the file as it is now (another program may have cut it short), and RomError when a
    // write fails.
    void write(std::int64_t offset, std::span<const std::uint8_t> bytes, std::size_t& reached);
    // Closes the file, checked; throws RomUnconfirmedWriteError when closing reports a failure,
    // so that whether the writes reached the file is unknown.
    void close();

private:
    // Throws RomError of the kind OutsideTheFile unless count bytes from offset lie inside the file.
    void requireInside(std::int64_t offset, std::size_t count) const;

    std::string path_;
    FileIdentity file_;
    std::int64_t romStart_;
    Descriptor handle_;
};

}
