#pragma once

#include <cstddef>
#include <string>

namespace mordwick {

// Windows only, standard C++: the extended-length form of a path, in which Windows takes paths
// longer than the plain form allows.

// The longest path that the plain form takes: MAX_PATH (260) with the terminating null.
inline constexpr std::size_t longestPlainPath = 259;

// A full path (a drive's or a UNC one, with backslashes, as GetFullPathNameW gives it) that is
// longer than longestPlainPath, as \\?\C:\... or \\?\UNC\server\share\...; any other path (short,
// already extended, a device's, relative) as it is.
std::wstring extendedLengthPath(const std::wstring& fullPath);

}
