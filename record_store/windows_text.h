#pragma once

#include <string>

namespace mordwick {

// Windows only: the program's UTF-8 text as the UTF-16 of the system's wide calls, and back.

// A path for the wide calls; one whose full form is too long for the plain one as that full path
// in the extended-length form (long_paths.h). Empty, with the system's last error set, when path
// is not valid UTF-8.
std::wstring widePath(const std::string& path);

// What Windows makes of a path before it opens it: absolute, with backslashes, "." and ".."
// resolved. Empty when it cannot tell.
std::wstring fullPathOf(const std::wstring& path);

// The system's words for an error code (GetLastError()), without the closing full stop, since
// the program's messages go on after it.
std::string systemMessage(unsigned long code);

}
