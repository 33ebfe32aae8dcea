/*
 * Writes the image to a temporary file through Win32 calls, flushes and closes it, then moves it
 * over the target. The handle has to be closed before the move, because it was opened without any
 * sharing.
 */
#include "atomic_write.h"

#include "rom_error.h"
#include "windows_text.h"

#include <windows.h>

#include <algorithm>

namespace mordwick {

void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const std::string temporary = path + ".tmp";
    const std::wstring wideTemporary = widePath(temporary);
    // Not inherited by any program this one starts, as with O_CLOEXEC.
    const HANDLE file = CreateFileW(wideTemporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw RomError("the file " + temporary + " cannot be created: " + systemMessage(GetLastError()));

    auto fail = [&](const std::string& what, bool closeFirst) {
        // The reason is read before the clean-up calls can replace the last error. The handle is
        // closed before the deletion, which would be refused while it is open.
        const std::string reason = what + ": " + systemMessage(GetLastError());
        if (closeFirst)
            CloseHandle(file);
        DeleteFileW(wideTemporary.c_str());
        throw RomError(reason);
    };

    std::size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile counts in a 32-bit DWORD, so one call gets at most 1 GiB: 2.5 GiB would go out
        // as 1, 1 and 0.5.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1U << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr))
            fail("writing " + temporary + " failed", true);
        done += written;
    }
    // Flushed before the rename, so a crash leaves the old file or the whole new one.
    if (!FlushFileBuffers(file))
        fail("flushing " + temporary + " failed", true);
    if (!CloseHandle(file))
        fail("closing " + temporary + " failed", false);
    // Without MOVEFILE_REPLACE_EXISTING the move would fail on an existing target.
    if (!MoveFileExW(wideTemporary.c_str(), widePath(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail("renaming " + temporary + " to " + path + " failed", false);
}

}
