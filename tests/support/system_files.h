#pragma once

#include <QString>

namespace mordwick {

// What the fixtures do to files through the system's own calls, where Qt has no portable call
// for it: POSIX in system_files_posix.cpp, Windows in system_files_windows.cpp.

// Whether the system has FIFOs and the device files of /dev, as POSIX systems do. Windows has
// neither: its named pipes live apart from the files, under \\.\pipe\, and its devices are names
// such as NUL; windows_file_tests tests those.
bool systemHasPosixSpecialFiles();
inline constexpr const char* kNoPosixSpecialFiles =
    "Windows has no FIFOs and no /dev; windows_file_tests tests its pipes and devices";

// Whether a deleted file keeps its name until every handle on it is closed, as under Wine and on
// Windows before it deleted in the POSIX way: nothing new can be put under that name meanwhile.
bool deletedNamesStayWhileOpen();
inline constexpr const char* kDeletedNamesStay =
    "here a file deleted while a handle is open on it keeps its name until that handle is closed";

// Makes a FIFO at path, which no one opens: opening it for reading or writing blocks.
void makeFifo(const QString& path);

// Puts the file from in the place of the file to in one step, as an assembler writing a new image
// does; QFile::rename would refuse an existing target.
bool renameOver(const QString& from, const QString& to);

// A second name for the file at existing (a hard link).
bool addHardLink(const QString& existing, const QString& name);

// How many handles of this process are open on the file at path. On Windows, which does not list
// them, 1 stands for any number: it is told by whether the file can be opened without sharing.
int openDescriptorsTo(const QString& path);
#ifdef __linux__
// The same, leaving out handles that only look at the file (O_PATH) and open nothing.
int openedDescriptorsTo(const QString& path);
#endif

// The system's words for a path at which nothing is, as the store's messages give them.
QString nothingThereReason();
// The same for a path whose folder is not there: on Windows not the words for a missing file.
QString noFolderThereReason();

}
