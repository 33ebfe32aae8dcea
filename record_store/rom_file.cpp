#include "rom_file.h"

#include "rom_error.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

void checkPosition(std::int64_t position, std::int64_t size)
{
    if (position < 1 || position > size)
        throw RomError("byte position " + std::to_string(position) + " lies outside the file, which has "
                       + std::to_string(size) + " bytes");
}

// Throws RomReplacedError unless path names the expected file now; RomError when that cannot be
// told (a folder on the way that may not be searched).
void requireFileAt(const std::string& path, const FileIdentity& expected)
{
    const auto found = identityAt(path);
    if (!found && (errno == ENOENT || errno == ENOTDIR))
        throw RomReplacedError(systemReason());
    if (!found)
        throw RomError("it cannot be looked up: " + systemReason());
    requireSameFile(*found, expected);
}

}

RomReadHandle RomReadHandle::open(const std::string& path)
{
    Descriptor fd = openWithoutBlocking(path, O_RDONLY);
    if (!fd.isOpen())
        throw RomError("it cannot be opened: " + systemReason());
    const FileFacts facts = factsOf(fd.get());
    regularFileSize(facts);
    return RomReadHandle(std::move(fd), facts.identity);
}

int RomReadHandle::fd() const
{
    if (!fd_.isOpen())
        throw RomError("no ROM image is open");
    return fd_.get();
}

std::int64_t RomReadHandle::size() const
{
    return regularFileSize(factsOf(fd()));
}

FileIdentity RomReadHandle::identity() const
{
    fd(); // throws when nothing is open
    return identity_;
}

std::uint8_t RomReadHandle::readByteAt(std::int64_t position) const
{
    std::uint8_t byte = 0;
    readInto(position, &byte, 1);
    return byte;
}

std::vector<std::uint8_t> RomReadHandle::readBytesAt(std::int64_t position, std::size_t count) const
{
    std::vector<std::uint8_t> bytes(count);
    readInto(position, bytes.data(), count);
    return bytes;
}

void RomReadHandle::readInto(std::int64_t position, std::uint8_t* bytes, std::size_t count) const
{
    const int fd = this->fd();
    if (position < 1)
        throw RomError("byte position " + std::to_string(position) + " lies before the start of the file");
    std::size_t done = 0;
    // pread may return fewer bytes than asked for (a signal, a file on a network mount); only 0 is the end.
    while (done < count) {
        const ssize_t got = ::pread(fd, bytes + done, count - done, position - 1 + static_cast<std::int64_t>(done));
        const std::int64_t at = position + static_cast<std::int64_t>(done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw RomError("byte position " + std::to_string(at) + " cannot be read: " + systemReason());
        if (got == 0)
            throw RomError("byte position " + std::to_string(at) + " lies past the end of the file");
        done += static_cast<std::size_t>(got);
    }
}

void writeByteAt(const std::string& path, std::int64_t position, std::uint8_t value, const FileIdentity& expected)
{
    // The check is made on the open descriptor, so that whatever the path names by then (another
    // file, a FIFO, a device) is never written; the open itself never waits.
    Descriptor fd = openWithoutBlocking(path, O_WRONLY);
    if (!fd.isOpen()) {
        const std::string reason = systemReason();
        requireFileAt(path, expected);
        throw RomError("it cannot be opened for writing: " + reason);
    }
    const FileFacts facts = factsOf(fd.get());
    requireSameFile(facts.identity, expected);
    checkPosition(position, regularFileSize(facts));
    const ssize_t written = ::pwrite(fd.get(), &value, 1, position - 1);
    if (written != 1)
        throw RomError("byte position " + std::to_string(position) + " cannot be written: "
                       + (written < 0 ? systemReason() : std::string("nothing was written")));
    if (::close(fd.release()) != 0)
        throw RomError("the write to byte position " + std::to_string(position)
                       + " failed on closing the file: " + systemReason());
}
