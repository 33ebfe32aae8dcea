#pragma once

#include <cstdint>

namespace mordwick {

// A file as the file system knows it, whatever path names it: its device and inode. A path names
// the same file before and after a rename over it only when these are equal.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

}
