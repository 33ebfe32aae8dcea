#pragma once

#include <QString>

namespace mordwick {

// What the fixtures do to files through the system's own calls, where Qt has no portable call
// for it: POSIX in system_files_posix.cpp, Windows in system_files_windows.cpp.

// Whether the system has FIFOs. Windows has none: its named pipes live apart from the files, under
// \\.\pipe\, and are tested there.
bool systemHasFifos();
inline constexpr const char* kNoFifos = "Windows has no FIFOs; its named pipes are tested on their own";

// Makes a FIFO at path, which no one opens: opening it for reading or writing blocks.
void makeFifo(const QString& path);

// Renames from over to in one step, replacing the file there, as an assembler writing a new image
// does; QFile::rename would refuse an existing target.
bool renameOver(const QString& from, const QString& to);

// A second name for the file at existing (a hard link).
bool addHardLink(const QString& existing, const QString& name);

// How many handles of this process are open on the file at path. On Windows, which does not list
// them, 1 stands for any number: it is told by whether the file can be opened without sharing.
int openDescriptorsTo(const QString& path);

// The system's words for a path at which nothing is, as the store's messages give them.
QString nothingThereReason();

}
