#include "file_system_notices.h"

#include <algorithm>
#include <array>

#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace mordwick {

namespace {

// Local disk and memory file systems, whose every change passes through this host's kernel.
constexpr std::array<std::uint32_t, 20> kLocalFileSystems{
    EXT4_SUPER_MAGIC, // also ext2 and ext3
    XFS_SUPER_MAGIC,
    BTRFS_SUPER_MAGIC,
    F2FS_SUPER_MAGIC,
    0x2FC12FC1, // ZFS
    0xCA451A4E, // bcachefs
    0x3153464A, // JFS
    REISERFS_SUPER_MAGIC,
    MSDOS_SUPER_MAGIC, // FAT of any width
    EXFAT_SUPER_MAGIC,
    0x5346544E, // NTFS, the kernel's older driver
    0x7366746E, // NTFS, ntfs3
    0x482B,     // HFS+
    TMPFS_MAGIC,
    RAMFS_MAGIC,
    OVERLAYFS_SUPER_MAGIC, // as containers' roots are
    ISOFS_SUPER_MAGIC,
    UDF_SUPER_MAGIC,
    SQUASHFS_MAGIC,
    EROFS_SUPER_MAGIC_V1,
};

}

bool mountTellsOfEveryChange(std::uint32_t fileSystemType)
{
    return std::find(kLocalFileSystems.begin(), kLocalFileSystems.end(), fileSystemType) != kLocalFileSystems.end();
}

bool toldOfEveryChange(const std::string& path)
{
    struct statfs info {};
    if (::statfs(path.c_str(), &info) != 0)
        return false;
    // The magic numbers are 32 bits wide; f_type's type is wider on some systems.
    return mountTellsOfEveryChange(static_cast<std::uint32_t>(info.f_type));
}

bool systemNotifiesOfChanges()
{
    const int probe = ::inotify_init1(IN_CLOEXEC);
    if (probe < 0)
        return false;
    ::close(probe);
    return true;
}

}
