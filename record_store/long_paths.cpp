/*
 * Puts the extended-length prefix before long drive and UNC paths and returns other paths
 * unchanged.
 */
#include "long_paths.h"

#include <string_view>

namespace mordwick {

std::wstring extendedLengthPath(const std::wstring& fullPath)
{
    if (fullPath.size() <= longestPlainPath)
        return fullPath;
    const std::wstring_view path(fullPath);
    // Indexes 0 to 2 exist, since a path that gets here has at least 260 characters.
    const bool drive = path[1] == L':' && path[2] == L'\\'
                       && ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
    if (drive)
        return L"\\\\?\\" + fullPath;
    // \\?\ is the extended form already, \\.\ a device's.
    const bool unc = path.starts_with(L"\\\\") && !path.starts_with(L"\\\\?\\") && !path.starts_with(L"\\\\.\\")
                     && path[2] != L'\\';
    if (unc)
        return std::wstring(L"\\\\?\\UNC\\").append(path.substr(2));
    return fullPath;
}

}
