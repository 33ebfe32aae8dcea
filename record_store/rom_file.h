#pragma once

#include "file_identity.h"
#include "posix_file.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The ROM image opened for reading, held from a load until the next load, a show that finds the
// image replaced (Module1::ReopenIfReplaced) or the end of the program. Each read is one byte at
// its own position straight from the file, so it sees what another program may have written
// since. Moving hands the descriptor over; destruction closes it.
class RomReadHandle {
public:
    RomReadHandle() = default;
    // Throws RomError when the path cannot be opened or is not a regular file. Never blocks: a FIFO
    // or a device is opened without waiting for its other end and then refused.
    static RomReadHandle open(const std::string& path);

    bool isOpen() const { return fd_.isOpen(); }
    // The file's current length in bytes; throws RomError.
    std::int64_t size() const;
    // The file held open, even when no path names it any more; throws RomError.
    FileIdentity identity() const;
    // The byte at a 1-based position; throws RomError when nothing is open, the position is
    // below 1 or past the end of the file, or the read fails.
    std::uint8_t readByteAt(std::int64_t position) const;
    // count bytes from a 1-based position in one read; throws RomError as readByteAt does, also
    // when the file ends before the last of them.
    std::vector<std::uint8_t> readBytesAt(std::int64_t position, std::size_t count) const;

private:
    RomReadHandle(Descriptor fd, FileIdentity identity) : fd_(std::move(fd)), identity_(identity) {}
    // The file's descriptor, checked to be open.
    int fd() const;
    // count bytes from a 1-based position into bytes; throws RomError as readBytesAt does.
    void readInto(std::int64_t position, std::uint8_t* bytes, std::size_t count) const;
    Descriptor fd_;
    // An open descriptor always stands for the same file, so its identity is looked up once.
    FileIdentity identity_;
};

// Writes one byte at a 1-based position through a handle of its own, opened for this write only
// without waiting, and only when that handle holds the file expected: a FIFO, a device or another
// file at the path is never written. Never creates, truncates or extends the file; checks the
// write and the close. Throws RomReplacedError when path names another file or none, else
// RomError.
void writeByteAt(const std::string& path, std::int64_t position, std::uint8_t value, const FileIdentity& expected);
