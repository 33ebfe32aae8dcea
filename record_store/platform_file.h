#pragma once

#include "file_identity.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace mordwick {

// The operating system's file calls, the only place the store makes them: descriptors, opens
// that never block, looking a file up, and reads and writes at an offset. Failures are told by
// the result; systemReason() then says why in words.

enum class Access { Read, ReadWrite };
enum class LockAttempt { Held, HeldByAnother, NotSupported };
enum class StandardStream { Input, Output };
class Descriptor;
struct FileFacts;

Descriptor openWithoutBlocking(const std::string& path, Access access);
Descriptor openToWriteInto(const std::string& path);
FileFacts factsOf(const Descriptor& file);
std::optional<std::size_t> readAt(const Descriptor& file, std::int64_t offset, void* bytes, std::size_t count);
std::optional<std::size_t> readNext(const Descriptor& file, void* bytes, std::size_t count);
std::optional<std::size_t> writeAt(const Descriptor& file, std::int64_t offset, const void* bytes, std::size_t count);
std::optional<std::size_t> writeNext(const Descriptor& file, const void* bytes, std::size_t count);
LockAttempt tryLockWhole(const Descriptor& file);

// Owns an open file and closes it on every way out; close() closes it with the result checked.
class Descriptor {
public:
    Descriptor() = default;
    Descriptor(Descriptor&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            if (isOpen())
                close();
            handle_ = std::exchange(other.handle_, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (isOpen())
            close();
    }

    bool isOpen() const { return handle_ != -1; }
    // False, with systemReason() telling why, when closing reports a failure (a write that did
    // not reach the file); not open afterwards either way.
    bool close();

private:
    // Only the calls below reach the system's handle.
    friend Descriptor openWithoutBlocking(const std::string& path, Access access);
    friend Descriptor openToWriteInto(const std::string& path);
    friend FileFacts factsOf(const Descriptor& file);
    friend std::optional<std::size_t> readAt(const Descriptor&, std::int64_t, void*, std::size_t);
    friend std::optional<std::size_t> readNext(const Descriptor&, void*, std::size_t);
    friend std::optional<std::size_t> writeAt(const Descriptor&, std::int64_t, const void*, std::size_t);
    friend std::optional<std::size_t> writeNext(const Descriptor&, const void*, std::size_t);
    friend LockAttempt tryLockWhole(const Descriptor&);
    // The system's handle: a descriptor on POSIX, a HANDLE on Windows; -1 (INVALID_HANDLE_VALUE
    // there) when none is open.
    explicit Descriptor(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_ = -1;
};

// Opens path for reading, or for reading and writing. Where the system lets a file be looked at
// through a handle first (Linux), what is not a regular file is never opened: the handle comes
// back, and its facts say what is there. Elsewhere a FIFO or device opens at once instead of
// waiting for its other end (or fails, as a FIFO without reader does for writing). A terminal never
// becomes the program's. Not open on failure.
Descriptor openWithoutBlocking(const std::string& path, Access access);

// When a file was last written, since 1970 (UTC), as finely as the file system keeps it. Seconds
// and nanoseconds apart, so that no time that a program may give a file overflows.
struct FileTime {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0; // 0 to 999999999
    bool operator==(const FileTime&) const = default;
};

// Opens what path names for writing into it as it stands, for an output that is no regular file:
// never created, truncated or waited for. A FIFO opens only while a program has it open for
// reading, else the open fails at once and lastOpenFoundNoReader() says so; a device opens at
// once. Writes to what opened then wait for a reader slower than the program, as any program's
// writes to a pipe do. A regular file or a folder there is never opened for writing where the
// system lets a file be looked at through a handle first (Linux): the handle comes back, and its
// facts say what is there; elsewhere it opens, and nothing is written to it here. Not open on
// failure.
Descriptor openToWriteInto(const std::string& path);
// After openToWriteInto failed: whether that is because what is there is a FIFO (a named pipe on
// Windows) that no program has open for reading.
bool lastOpenFoundNoReader();

// What the file system tells of an open file.
struct FileFacts {
    FileIdentity identity;
    bool regular = false;
    bool folder = false;
    std::int64_t size = 0;
    FileTime modified{};
};
// Throws RomError when the file cannot be looked up.
FileFacts factsOf(const Descriptor& file);

// What the file system tells of the file that path names now, following links, looked up
// without opening it (so a FIFO there is never opened, which would release a writer blocked on
// it); none when nothing there can be looked up. Windows opens it without access to its content,
// and a named pipe not at all, since any open of one takes an instance that its server offers.
std::optional<FileFacts> factsAt(const std::string& path);
// The same, the file's identity alone.
inline std::optional<FileIdentity> identityAt(const std::string& path)
{
    const auto facts = factsAt(path);
    if (!facts)
        return std::nullopt;
    return facts->identity;
}
// What the program's standard input or output is, as factsAt tells of a path: a pipe, a terminal,
// a file; none when it cannot be looked up (it is closed).
std::optional<FileFacts> factsOfStandard(StandardStream stream);

// After factsAt or identityAt found none: whether that is because nothing is at the path (or a part of it is
// no folder), rather than because it cannot be looked up.
bool lastLookupFoundNothing();

// Up to count bytes from the 0-based offset, trying again when a signal interrupts: how many were
// read (0 at the end of the file), none when the read fails.
std::optional<std::size_t> readAt(const Descriptor& file, std::int64_t offset, void* bytes, std::size_t count);
// The same from where the last read ended.
std::optional<std::size_t> readNext(const Descriptor& file, void* bytes, std::size_t count);
// Writes count bytes at the 0-based offset in one call: how many were written, none on failure.
std::optional<std::size_t> writeAt(const Descriptor& file, std::int64_t offset, const void* bytes, std::size_t count);
// Writes up to count bytes after the last ones written, to a pipe or a device, in one call, trying
// again when a signal interrupts: how many were written, none on failure.
std::optional<std::size_t> writeNext(const Descriptor& file, const void* bytes, std::size_t count);

// An exclusive lock on the whole file, taken without waiting and held until the file is closed:
// advisory on POSIX (flock, which other programs heed only when they ask for it), on Windows
// LockFileEx, which keeps other handles from reading or writing the file meanwhile.
// NotSupported where the file system has no such locks.
LockAttempt tryLockWhole(const Descriptor& file);

// The text of the last failure of one of these calls.
std::string systemReason();

}
