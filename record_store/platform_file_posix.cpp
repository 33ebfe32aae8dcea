#include "platform_file.h"

#include "rom_error.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mordwick {

namespace {

int descriptorOf(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

FileIdentity identityOf(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

FileFacts factsFrom(const struct stat& info)
{
    return {identityOf(info), S_ISREG(info.st_mode), info.st_size, {info.st_mtim.tv_sec, info.st_mtim.tv_nsec}};
}

// A read's result: the count, none on failure, and again when a signal cut it short.
template <typename Read>
std::optional<std::size_t> retried(Read read)
{
    for (;;) {
        const ssize_t got = read();
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        return static_cast<std::size_t>(got);
    }
}

}

bool Descriptor::close()
{
    const int handle = descriptorOf(handle_);
    handle_ = -1;
    return ::close(handle) == 0;
}

Descriptor openWithoutBlocking(const std::string& path, Access access)
{
    // O_NONBLOCK changes nothing for the regular files that are then read or written.
    const int flags = (access == Access::Read ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
#ifdef O_PATH
    // Looked at through a handle that opens nothing, then opened as that very file: a FIFO put at
    // the path between a look and an open is never opened, which would release a program waiting
    // at its other end. What is not a regular file comes back as that handle, whose facts say so.
    const int probe = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (probe < 0)
        return Descriptor(probe);
    struct stat info {};
    if (::fstat(probe, &info) != 0 || !S_ISREG(info.st_mode))
        return Descriptor(probe);
    const std::string self = "/proc/self/fd/" + std::to_string(probe);
    const int file = ::open(self.c_str(), flags);
    const int reason = errno;
    ::close(probe);
    // Without /proc, by the path as before.
    if (file >= 0 || reason != ENOENT) {
        errno = reason;
        return Descriptor(file);
    }
#endif
    return Descriptor(::open(path.c_str(), flags));
}

FileFacts factsOf(const Descriptor& file)
{
    struct stat info {};
    if (::fstat(descriptorOf(file.handle_), &info) != 0)
        throw RomError("it cannot be looked up: " + systemReason());
    return factsFrom(info);
}

std::optional<FileFacts> factsAt(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return factsFrom(info);
}

bool lastLookupFoundNothing()
{
    return errno == ENOENT || errno == ENOTDIR;
}

std::optional<std::size_t> readAt(const Descriptor& file, std::int64_t offset, void* bytes, std::size_t count)
{
    return retried([&] { return ::pread(descriptorOf(file.handle_), bytes, count, offset); });
}

std::optional<std::size_t> readNext(const Descriptor& file, void* bytes, std::size_t count)
{
    return retried([&] { return ::read(descriptorOf(file.handle_), bytes, count); });
}

std::optional<std::size_t> writeAt(const Descriptor& file, std::int64_t offset, const void* bytes, std::size_t count)
{
    const ssize_t written = ::pwrite(descriptorOf(file.handle_), bytes, count, offset);
    if (written < 0)
        return std::nullopt;
    return static_cast<std::size_t>(written);
}

LockAttempt tryLockWhole(const Descriptor& file)
{
    // flock, not fcntl's locks: those belong to the process, and closing any other descriptor of
    // the file (the image's reader) would give them up.
    for (;;) {
        if (::flock(descriptorOf(file.handle_), LOCK_EX | LOCK_NB) == 0)
            return LockAttempt::Held;
        if (errno == EINTR)
            continue;
        return errno == EWOULDBLOCK ? LockAttempt::HeldByAnother : LockAttempt::NotSupported;
    }
}

std::string systemReason()
{
    return std::strerror(errno);
}

}
