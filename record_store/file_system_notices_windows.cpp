#include "file_system_notices.h"

#include "windows_text.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <string>

namespace mordwick {

namespace {

// The file systems of Windows' own drivers, whose every change passes through this host.
constexpr std::array<std::wstring_view, 7> kLocalFileSystems{L"NTFS", L"ReFS", L"FAT", L"FAT32", L"exFAT", L"CDFS",
                                                             L"UDF"};

bool sameName(std::wstring_view a, std::wstring_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](wchar_t x, wchar_t y) { return std::towupper(x) == std::towupper(y); });
}

}

bool volumeTellsOfEveryChange(unsigned driveType, std::wstring_view fileSystemName)
{
    // A network share may name the server's file system (NTFS) and still tell nothing of its other
    // clients' writes; the drive type says what it is.
    if (driveType != DRIVE_FIXED && driveType != DRIVE_REMOVABLE && driveType != DRIVE_RAMDISK
        && driveType != DRIVE_CDROM)
        return false;
    return std::any_of(kLocalFileSystems.begin(), kLocalFileSystems.end(),
                       [&](std::wstring_view local) { return sameName(local, fileSystemName); });
}

bool toldOfEveryChange(const std::string& path)
{
    const std::wstring wide = widePath(path);
    wchar_t root[MAX_PATH + 1] = {};
    wchar_t fileSystem[MAX_PATH + 1] = {};
    if (!GetVolumePathNameW(wide.c_str(), root, MAX_PATH + 1)
        || !GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, nullptr, fileSystem, MAX_PATH + 1))
        return false;
    return volumeTellsOfEveryChange(GetDriveTypeW(root), fileSystem);
}

bool systemNotifiesOfChanges()
{
    return true;
}

}
