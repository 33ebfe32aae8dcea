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
    // An inode number is unique only within its device, so the identity needs both.
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

FileFacts factsFrom(const struct stat& info)
{
    return {identityOf(info), S_ISREG(info.st_mode), S_ISDIR(info.st_mode), info.st_size,
            {info.st_mtim.tv_sec, info.st_mtim.tv_nsec}};
}

// A read's or a write's result: the count, none on failure, and again when a signal cut it short.
template <typename Call>
std::optional<std::size_t> retried(Call call)
{
    for (;;) {
        const ssize_t done = call();
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return std::nullopt;
        return static_cast<std::size_t>(done);
    }
}

// A descriptor of what path names, and whether it was opened with the flags asked for.
struct Opening {
    int handle;
    bool opened;
};

// Opens path with flags when opens says so of what is there. Looked at through a handle that
// opens nothing, then opened as that very file: a FIFO put at the path between a look and an open
// is never opened, which would release a program waiting at its other end. What is not to be
// opened comes back as that handle, whose facts say what it is.
Opening openIf(const std::string& path, int flags, bool (*opens)(mode_t mode))
{
#ifdef O_PATH
    const int probe = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (probe < 0)
        return {probe, false};
    struct stat info {};
    if (::fstat(probe, &info) != 0 || !opens(info.st_mode))
        return {probe, false};
    const std::string self = "/proc/self/fd/" + std::to_string(probe);
    const int file = ::open(self.c_str(), flags);
    const int reason = errno;
    ::close(probe);
    // Without /proc, by the path as before.
    if (file >= 0 || reason != ENOENT) {
        errno = reason;
        return {file, file >= 0};
    }
#else
    (void)opens;
#endif
    const int byPath = ::open(path.c_str(), flags);
    return {byPath, byPath >= 0};
}

}

bool Descriptor::close()
{
    const int handle = descriptorOf(handle_);
    // Cleared before the close, so a failed close also leaves the object not open and the
    // destructor does not close the same number again.
    handle_ = -1;
    return ::close(handle) == 0;
}

Descriptor openWithoutBlocking(const std::string& path, Access access)
{
    // O_NONBLOCK changes nothing for the regular files that are then read or written.
    const int flags = (access == Access::Read ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    return Descriptor(openIf(path, flags, [](mode_t mode) { return S_ISREG(mode); }).handle);
}

Descriptor openToWriteInto(const std::string& path)
{
    const Opening opening = openIf(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                                   [](mode_t mode) { return !S_ISREG(mode) && !S_ISDIR(mode); });
    if (opening.opened) {
        // O_NONBLOCK was for the open alone: a write then waits for a reader that is slow to read.
        const int flags = ::fcntl(opening.handle, F_GETFL);
        if (flags == -1 || ::fcntl(opening.handle, F_SETFL, flags & ~O_NONBLOCK) == -1) {
            const int reason = errno;
            ::close(opening.handle);
            errno = reason;
            return Descriptor(-1);
        }
    }
    return Descriptor(opening.handle);
}

bool lastOpenFoundNoReader()
{
    return errno == ENXIO;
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

std::optional<FileFacts> factsOfStandard(StandardStream stream)
{
    struct stat info {};
    if (::fstat(stream == StandardStream::Input ? STDIN_FILENO : STDOUT_FILENO, &info) != 0)
        return std::nullopt;
    return factsFrom(info);
}

bool lastLookupFoundNothing()
{
    return errno == ENOENT || errno == ENOTDIR;
}

std::optional<std::size_t> readAt(const Descriptor& file, std::int64_t offset, void* bytes, std::size_t count)
{
    // pread leaves the file position alone, so these reads do not disturb where readNext goes on.
    return retried([&] { return ::pread(descriptorOf(file.handle_), bytes, count, offset); });
}

std::optional<std::size_t> readNext(const Descriptor& file, void* bytes, std::size_t count)
{
    return retried([&] { return ::read(descriptorOf(file.handle_), bytes, count); });
}

std::optional<std::size_t> writeAt(const Descriptor& file, std::int64_t offset, const void* bytes, std::size_t count)
{
    // Not retried, unlike the reads: an interrupted write counts as a failure, and a short count
    // goes to the caller as it is.
    const ssize_t written = ::pwrite(descriptorOf(file.handle_), bytes, count, offset);
    if (written < 0)
        return std::nullopt;
    return static_cast<std::size_t>(written);
}

std::optional<std::size_t> writeNext(const Descriptor& file, const void* bytes, std::size_t count)
{
    return retried([&] { return ::write(descriptorOf(file.handle_), bytes, count); });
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
