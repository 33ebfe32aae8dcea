#pragma once

#include "file_identity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// What every file access of the store shares: descriptors, opens that never block, and the checks
// made on an open descriptor before it is read or written.

// Owns a descriptor and closes it on every way out; release() hands it to a close that is checked.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    bool isOpen() const { return fd_ >= 0; }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

// Opens path for the access given (O_RDONLY or O_WRONLY). A FIFO or device opens at once instead
// of waiting for its other end (or fails, as a FIFO without reader does for writing), and a
// terminal never becomes the program's. Not open on failure, with errno set.
Descriptor openWithoutBlocking(const std::string& path, int access);

// What one fstat tells of the file open at fd.
struct FileFacts {
    FileIdentity identity;
    bool regular = false;
    std::int64_t size = 0;
};
// Throws RomError when the file cannot be looked up.
FileFacts factsOf(int fd);

// The length of the file; throws RomError when it is not a regular file (a folder, a FIFO, a
// device), which is checked before anything is read from or written to it.
std::int64_t regularFileSize(const FileFacts& facts);

// Throws RomReplacedError ("another file is at that path now") when found is not expected.
void requireSameFile(const FileIdentity& found, const FileIdentity& expected);

// The file that path names now, following links; none when nothing there can be looked up, with
// errno telling why.
std::optional<FileIdentity> identityAt(const std::string& path);

// The text of errno.
std::string systemReason();
