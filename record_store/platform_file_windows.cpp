#include "platform_file.h"

#include "rom_error.h"
#include "windows_text.h"

#include <windows.h>

#include <algorithm>
#include <limits>

namespace mordwick {

namespace {

// What systemReason() words: the code of the last call here that failed, taken at once, before
// anything else can change the system's last error.
thread_local DWORD lastFailure = ERROR_SUCCESS;

template <typename Result>
Result failed(Result result)
{
    lastFailure = GetLastError();
    return result;
}

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// The one place that opens files. Other programs may read, write, move away, replace and delete
// the file while it is open here, as they may on Linux; an assembler that rewrites the image is
// never blocked. Folders open too (backup semantics), so that they are told apart by their facts
// rather than by a refused open.
HANDLE openShared(const std::string& path, DWORD access)
{
    const std::wstring wide = widePath(path);
    if (wide.empty() && !path.empty())
        return failed(INVALID_HANDLE_VALUE);
    const HANDLE handle = CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    return handle == INVALID_HANDLE_VALUE ? failed(handle) : handle;
}

// A pipe or a device (NUL, CON, COM1) has no volume and file index; none of them is a file on a
// disk. Folders are files on a disk, told by their attributes.
struct Lookup {
    bool onDisk = false;
    BY_HANDLE_FILE_INFORMATION info{};
};
std::optional<Lookup> lookUp(HANDLE handle)
{
    Lookup lookup;
    SetLastError(ERROR_SUCCESS);
    const DWORD type = GetFileType(handle);
    if (type == FILE_TYPE_UNKNOWN && GetLastError() != ERROR_SUCCESS)
        return failed(std::nullopt);
    lookup.onDisk = type == FILE_TYPE_DISK;
    if (lookup.onDisk && !GetFileInformationByHandle(handle, &lookup.info))
        return failed(std::nullopt);
    return lookup;
}

// Not a file of any volume for a pipe or a device: the serial number and index of none.
FileIdentity identityOf(const Lookup& lookup)
{
    if (!lookup.onDisk)
        return {};
    const auto index = (std::uint64_t{lookup.info.nFileIndexHigh} << 32) | lookup.info.nFileIndexLow;
    return {lookup.info.dwVolumeSerialNumber, index};
}

// A FILETIME counts 100 ns from 1601.
FileTime timeOf(const FILETIME& time)
{
    constexpr std::uint64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
    const auto ticks = (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
    return {static_cast<std::int64_t>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970,
            static_cast<std::int64_t>(ticks % kTicksPerSecond) * 100};
}

FileFacts factsFrom(const Lookup& lookup)
{
    const bool folder = (lookup.info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const auto size = (std::uint64_t{lookup.info.nFileSizeHigh} << 32) | lookup.info.nFileSizeLow;
    return {identityOf(lookup), lookup.onDisk && !folder, lookup.onDisk && folder, static_cast<std::int64_t>(size),
            timeOf(lookup.info.ftLastWriteTime)};
}

// Whether path names a named pipe (\\.\pipe\NAME), which any open of connects to its server.
bool namesPipe(const std::string& path)
{
    std::wstring full = fullPathOf(widePath(path));
    std::transform(full.begin(), full.end(), full.begin(),
                   [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; });
    return full.starts_with(L"\\\\.\\pipe\\") || full.starts_with(L"\\\\?\\pipe\\");
}

// The offset in the form that ReadFile and WriteFile take it: they go there whatever the handle's
// file pointer says, so no read or write at an offset depends on another's position.
OVERLAPPED at(std::int64_t offset)
{
    OVERLAPPED overlapped{};
    const auto unsignedOffset = static_cast<std::uint64_t>(offset);
    overlapped.Offset = static_cast<DWORD>(unsignedOffset & 0xFFFFFFFFU);
    overlapped.OffsetHigh = static_cast<DWORD>(unsignedOffset >> 32);
    return overlapped;
}

// One call moves at most a DWORD's worth; callers loop for the rest, as after a short read.
DWORD chunk(std::size_t count)
{
    return static_cast<DWORD>(std::min<std::size_t>(count, std::numeric_limits<DWORD>::max()));
}

std::optional<std::size_t> readInto(HANDLE handle, OVERLAPPED* where, void* bytes, std::size_t count)
{
    DWORD got = 0;
    if (ReadFile(handle, bytes, chunk(count), &got, where))
        return got;
    // Reading at or past the end of a file is a read of nothing, as on Linux.
    if (GetLastError() == ERROR_HANDLE_EOF)
        return 0;
    return failed(std::nullopt);
}

}

bool Descriptor::close()
{
    const HANDLE handle = handleOf(handle_);
    handle_ = -1;
    // Windows lets a lock go only some time after its handle is closed, unless it is let go first;
    // a handle that holds none refuses, which changes nothing.
    OVERLAPPED whole{};
    UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &whole);
    return CloseHandle(handle) ? true : failed(false);
}

Descriptor openWithoutBlocking(const std::string& path, Access access)
{
    // Opening a pipe's client end or a device never waits on Windows: there is nothing to ask for.
    const HANDLE handle = openShared(path, access == Access::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE);
    return Descriptor(reinterpret_cast<std::intptr_t>(handle));
}

Descriptor openToWriteInto(const std::string& path)
{
    // Opening never waits here either: a pipe's client end connects to an instance that its server
    // offers, or fails at once.
    const HANDLE handle = openShared(path, GENERIC_WRITE);
    // A pipe that no server offers is not there at all: no reader, rather than no file to make.
    if (handle == INVALID_HANDLE_VALUE && lastFailure == ERROR_FILE_NOT_FOUND && namesPipe(path))
        lastFailure = ERROR_PIPE_NOT_CONNECTED;
    return Descriptor(reinterpret_cast<std::intptr_t>(handle));
}

bool lastOpenFoundNoReader()
{
    return lastFailure == ERROR_PIPE_BUSY || lastFailure == ERROR_PIPE_NOT_CONNECTED;
}

FileFacts factsOf(const Descriptor& file)
{
    const auto lookup = lookUp(handleOf(file.handle_));
    if (!lookup)
        throw RomError("it cannot be looked up: " + systemReason());
    return factsFrom(*lookup);
}

std::optional<FileFacts> factsAt(const std::string& path)
{
    if (namesPipe(path))
        return FileFacts{};
    // Asks for no access to the file's content: only its facts are read.
    const HANDLE handle = openShared(path, 0);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const auto lookup = lookUp(handle);
    CloseHandle(handle);
    if (!lookup)
        return std::nullopt;
    return factsFrom(*lookup);
}

std::optional<FileFacts> factsOfStandard(StandardStream stream)
{
    const HANDLE handle = GetStdHandle(stream == StandardStream::Input ? STD_INPUT_HANDLE : STD_OUTPUT_HANDLE);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr)
        return std::nullopt;
    const auto lookup = lookUp(handle);
    if (!lookup)
        return std::nullopt;
    return factsFrom(*lookup);
}

bool lastLookupFoundNothing()
{
    return lastFailure == ERROR_FILE_NOT_FOUND || lastFailure == ERROR_PATH_NOT_FOUND;
}

std::optional<std::size_t> readAt(const Descriptor& file, std::int64_t offset, void* bytes, std::size_t count)
{
    OVERLAPPED where = at(offset);
    return readInto(handleOf(file.handle_), &where, bytes, count);
}

std::optional<std::size_t> readNext(const Descriptor& file, void* bytes, std::size_t count)
{
    return readInto(handleOf(file.handle_), nullptr, bytes, count);
}

std::optional<std::size_t> writeAt(const Descriptor& file, std::int64_t offset, const void* bytes, std::size_t count)
{
    OVERLAPPED where = at(offset);
    DWORD written = 0;
    if (!WriteFile(handleOf(file.handle_), bytes, chunk(count), &written, &where))
        return failed(std::nullopt);
    return written;
}

std::optional<std::size_t> writeNext(const Descriptor& file, const void* bytes, std::size_t count)
{
    DWORD written = 0;
    if (!WriteFile(handleOf(file.handle_), bytes, chunk(count), &written, nullptr))
        return failed(std::nullopt);
    return written;
}

LockAttempt tryLockWhole(const Descriptor& file)
{
    OVERLAPPED whole{};
    if (LockFileEx(handleOf(file.handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole))
        return LockAttempt::Held;
    const DWORD reason = GetLastError();
    return reason == ERROR_LOCK_VIOLATION || reason == ERROR_IO_PENDING ? LockAttempt::HeldByAnother
                                                                          : LockAttempt::NotSupported;
}

std::string systemReason()
{
    return systemMessage(lastFailure);
}

}
