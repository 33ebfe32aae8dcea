#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mordwick {

// Whether the file system that holds path tells this host of every change to its files, so that a
// watch may rely on its notifications alone. Local disks and memory file systems do. Network file
// systems (NFS, SMB, 9p, Ceph, AFS) tell only of this host's own changes, and FUSE file systems
// only of those made through the mount, so those need timed looks as well. A file system not known
// to tell, or one that cannot be asked, is taken not to.
bool toldOfEveryChange(const std::string& path);

// Whether this program can have the system's change notifications at all: on Linux, an inotify
// instance within the user's limit; Windows always has them. Without them a QFileSystemWatcher
// (Qt 6.4) looks at its paths once a second instead, and says nothing of it.
bool systemNotifiesOfChanges();

#ifdef _WIN32
// The Windows half: from the volume's drive type (GetDriveTypeW's DRIVE_FIXED, DRIVE_REMOTE, ...)
// and its file system's name (GetVolumeInformationW's NTFS, FAT32, ...).
bool volumeTellsOfEveryChange(unsigned driveType, std::wstring_view fileSystemName);
#else
// The POSIX half: from the file system type that statfs gives (f_type, a magic number).
bool mountTellsOfEveryChange(std::uint32_t fileSystemType);
#endif

}
