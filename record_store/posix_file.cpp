/*
 * Owns raw descriptors and gathers the checks made on an open file before its content is used. The
 * facts come from one fstat on the descriptor, so they hold for the file actually open even if the
 * path is renamed meanwhile; identityAt asks about the path instead. Comparing the two identities
 * shows whether the path still leads to the open file.
 */
#include "posix_file.h"

#include "rom_error.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileIdentity identityOf(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    // Without this test, self-assignment would close the descriptor and then keep its number.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        // release() leaves -1 in other, whose destructor then closes nothing.
        fd_ = other.release();
    }
    return *this;
}

Descriptor::~Descriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

Descriptor openWithoutBlocking(const std::string& path, int access)
{
    // O_NONBLOCK changes nothing for the regular files that are then read or written.
    return Descriptor(::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

FileFacts factsOf(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw RomError("it cannot be looked up: " + systemReason());
    return {identityOf(info), S_ISREG(info.st_mode), info.st_size};
}

std::int64_t regularFileSize(const FileFacts& facts)
{
    if (!facts.regular)
        throw RomError("it is not a regular file");
    return facts.size;
}

void requireSameFile(const FileIdentity& found, const FileIdentity& expected)
{
    if (found != expected)
        throw RomReplacedError("another file is at that path now");
}

std::optional<FileIdentity> identityAt(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return identityOf(info);
}

std::string systemReason()
{
    return std::strerror(errno);
}
