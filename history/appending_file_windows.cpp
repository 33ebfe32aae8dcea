#include "appending_file.h"

#include "rom_error.h"
#include "windows_text.h"

#include <windows.h>

#include <atomic>

namespace mordwick {

namespace {

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

std::string lastReason()
{
    return systemMessage(GetLastError());
}

// The lock covers one byte far past any end that a history reaches: LockFileEx keeps other
// handles from reading what it covers, and readers must never wait for an append.
OVERLAPPED lockedByte()
{
    OVERLAPPED where{};
    where.OffsetHigh = 0x7FFFFFFF;
    return where;
}

BY_HANDLE_FILE_INFORMATION infoOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info))
        throw RomError("it cannot be looked up: " + lastReason());
    return info;
}

void writeWhole(HANDLE file, std::string_view text, const std::string& path)
{
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD written = 0;
        const auto count = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, MAXDWORD));
        if (!WriteFile(file, text.data() + done, count, &written, nullptr) || written == 0)
            throw RomError(path + " cannot be written: " + lastReason());
        done += written;
    }
}

}

AppendingFile::AppendingFile(const std::string& path)
{
    const std::wstring wide = widePath(path);
    // FILE_APPEND_DATA without FILE_WRITE_DATA: every write goes to the end, as O_APPEND does.
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ | FILE_APPEND_DATA,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw RomError("it cannot be opened for appending: " + lastReason());
    handle_ = reinterpret_cast<std::intptr_t>(file);
    if (GetFileType(file) != FILE_TYPE_DISK || (infoOf(file).dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        throw RomError("it is not a regular file");
}

AppendingFile::~AppendingFile()
{
    if (handle_ == -1)
        return;
    OVERLAPPED where = lockedByte();
    UnlockFileEx(handleOf(handle_), 0, 1, 0, &where);
    CloseHandle(handleOf(handle_));
}

bool AppendingFile::tryLock()
{
    OVERLAPPED where = lockedByte();
    if (LockFileEx(handleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where))
        return true;
    return GetLastError() != ERROR_LOCK_VIOLATION;
}

FileIdentity AppendingFile::identity() const
{
    const BY_HANDLE_FILE_INFORMATION info = infoOf(handleOf(handle_));
    return {info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

std::int64_t AppendingFile::size() const
{
    const BY_HANDLE_FILE_INFORMATION info = infoOf(handleOf(handle_));
    return static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
}

void AppendingFile::append(std::string_view text)
{
    DWORD written = 0;
    if (!WriteFile(handleOf(handle_), text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
        throw RomError("it cannot be written: " + lastReason());
    if (written != text.size())
        throw RomError("it cannot be written: only part of a line was written");
}

void AppendingFile::flushToDisk()
{
    if (!FlushFileBuffers(handleOf(handle_)))
        throw RomError("it cannot be flushed to the disk: " + lastReason());
}

namespace {

// Numbers the files made beside, so that two threads never write one.
std::atomic<unsigned> madeBeside{0};

// A new file beside path with content, flushed to the disk; its path.
std::string writtenBeside(const std::string& path, std::string_view content)
{
    std::string temporary = path + "." + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++madeBeside) + ".new";
    const std::wstring wideTemporary = widePath(temporary);
    // Never one that is linked to a history already: a leftover of a program that ended is removed.
    DeleteFileW(wideTemporary.c_str());
    const HANDLE file = CreateFileW(wideTemporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw RomError(temporary + " cannot be made: " + lastReason());
    try {
        writeWhole(file, content, temporary);
        if (!FlushFileBuffers(file))
            throw RomError(temporary + " cannot be flushed to the disk: " + lastReason());
    } catch (const RomError&) {
        CloseHandle(file);
        DeleteFileW(wideTemporary.c_str());
        throw;
    }
    CloseHandle(file);
    return temporary;
}

// Renames the file written beside path to path; false when flags keep what is there and something is.
bool movedInto(const std::string& temporary, const std::string& path, DWORD flags)
{
    const std::wstring wideTemporary = widePath(temporary);
    if (MoveFileExW(wideTemporary.c_str(), widePath(path).c_str(), flags | MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD error = GetLastError();
    DeleteFileW(wideTemporary.c_str());
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return false;
    throw RomError(path + " cannot be made: " + systemMessage(error));
}

}

bool createWhole(const std::string& path, std::string_view content)
{
    // Without MOVEFILE_REPLACE_EXISTING a move never replaces what is at path.
    return movedInto(writtenBeside(path, content), path, 0);
}

void replaceFile(const std::string& path, std::string_view content)
{
    // A rename over a file that is open fails on Windows, and the history is open while it is mended
    // (its lock and its reading are handles on it); ReplaceFileW takes the open file's name away
    // first, which handles that share deletion allow.
    const std::string temporary = writtenBeside(path, content);
    const std::wstring wideTemporary = widePath(temporary);
    if (ReplaceFileW(widePath(path).c_str(), wideTemporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr))
        return;
    const DWORD error = GetLastError();
    DeleteFileW(wideTemporary.c_str());
    throw RomError(path + " cannot be replaced: " + systemMessage(error));
}

}
