#pragma once

#include "file_identity.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace mordwick {

// A history file opened for appending: every write goes to its end in one call, so that lines of
// two programs never mix, and a flush takes what was written to the disk itself. Failures throw
// RomError with the system's reason.
class AppendingFile {
public:
    // Opens the file that path names now, which must exist; never creates it.
    explicit AppendingFile(const std::string& path);
    AppendingFile(AppendingFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
    AppendingFile& operator=(AppendingFile&&) = delete;
    AppendingFile(const AppendingFile&) = delete;
    AppendingFile& operator=(const AppendingFile&) = delete;
    ~AppendingFile();

    // The history's own lock, exclusive, held until the file is closed: waits up to
    // kHistoryLockWaitMilliseconds for another program's append and the apply around it. It
    // covers no byte of the file, so readers never wait for it.
    void lock();
    FileIdentity identity() const;
    std::int64_t size() const;
    // Writes text at the end in one call. One that the file takes only in part fails, leaving a
    // torn line at the end, which readers ignore and the next append first drops.
    void append(std::string_view text);
    // Returns once what was written is on the disk (fsync, FlushFileBuffers).
    void flushToDisk();

private:
    // One try at the lock, without waiting: false while another program holds it; true once it is
    // held, or where the file system has no such locks (appends in one call never mix there either).
    bool tryLock();
    std::intptr_t handle_ = -1;
};

inline constexpr int kHistoryLockWaitMilliseconds = 5000;

// Makes a file with content at path, whole or not at all, unless something is there already:
// false then. Throws RomError when it cannot be made.
bool createWhole(const std::string& path, std::string_view content);

// Puts a whole new file with content at path, replacing what is there: written beside it, flushed
// to the disk and renamed over it, so that path names the old file or the new one, never a part.
// Throws RomError.
void replaceFile(const std::string& path, std::string_view content);

}
