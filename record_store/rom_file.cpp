#include "rom_file.h"

#include "rom_error.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string systemReason()
{
    return std::strerror(errno);
}

std::int64_t regularFileSize(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw RomError("its size cannot be read: " + systemReason());
    if (!S_ISREG(info.st_mode))
        throw RomError("it is not a regular file");
    return info.st_size;
}

void checkPosition(std::int64_t position, std::int64_t size)
{
    if (position < 1 || position > size)
        throw RomError("byte position " + std::to_string(position) + " lies outside the file, which has "
                       + std::to_string(size) + " bytes");
}

// Closes the descriptor on every way out of a write; the normal path closes it itself to check.
class WriteDescriptor {
public:
    explicit WriteDescriptor(int fd) : fd_(fd) {}
    WriteDescriptor(const WriteDescriptor&) = delete;
    WriteDescriptor& operator=(const WriteDescriptor&) = delete;
    ~WriteDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

}

RomReadHandle RomReadHandle::open(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw RomError("it cannot be opened: " + systemReason());
    RomReadHandle handle(fd);
    regularFileSize(fd);
    return handle;
}

RomReadHandle::RomReadHandle(RomReadHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

RomReadHandle& RomReadHandle::operator=(RomReadHandle&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

RomReadHandle::~RomReadHandle()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::int64_t RomReadHandle::size() const
{
    if (fd_ < 0)
        throw RomError("no ROM image is open");
    return regularFileSize(fd_);
}

std::uint8_t RomReadHandle::readByteAt(std::int64_t position) const
{
    if (fd_ < 0)
        throw RomError("no ROM image is open");
    if (position < 1)
        throw RomError("byte position " + std::to_string(position) + " lies before the start of the file");
    unsigned char byte = 0;
    const ssize_t got = ::pread(fd_, &byte, 1, position - 1);
    if (got < 0)
        throw RomError("byte position " + std::to_string(position) + " cannot be read: " + systemReason());
    if (got == 0)
        throw RomError("byte position " + std::to_string(position) + " lies past the end of the file");
    return byte;
}

std::vector<std::uint8_t> RomReadHandle::readBytesAt(std::int64_t position, std::size_t count) const
{
    if (fd_ < 0)
        throw RomError("no ROM image is open");
    if (position < 1)
        throw RomError("byte position " + std::to_string(position) + " lies before the start of the file");
    std::vector<std::uint8_t> bytes(count);
    std::size_t done = 0;
    // pread may return fewer bytes than asked for (a signal, a file on a network mount); only 0 is the end.
    while (done < count) {
        const ssize_t got = ::pread(fd_, bytes.data() + done, count - done, position - 1 + static_cast<std::int64_t>(done));
        const std::int64_t at = position + static_cast<std::int64_t>(done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw RomError("byte position " + std::to_string(at) + " cannot be read: " + systemReason());
        if (got == 0)
            throw RomError("byte position " + std::to_string(at) + " lies past the end of the file");
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

void writeByteAt(const std::string& path, std::int64_t position, std::uint8_t value)
{
    WriteDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw RomError("it cannot be opened for writing: " + systemReason());
    checkPosition(position, regularFileSize(fd.get()));
    const ssize_t written = ::pwrite(fd.get(), &value, 1, position - 1);
    if (written != 1)
        throw RomError("byte position " + std::to_string(position) + " cannot be written: "
                       + (written < 0 ? systemReason() : std::string("nothing was written")));
    if (::close(fd.release()) != 0)
        throw RomError("the write to byte position " + std::to_string(position)
                       + " failed on closing the file: " + systemReason());
}
