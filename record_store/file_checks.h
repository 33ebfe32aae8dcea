#pragma once

#include "file_identity.h"
#include "platform_file.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace mordwick {

// The checks made on a file before it is read or written.

// The length of the file; throws RomError when it is not a regular file (a folder, a FIFO, a
// device), which is checked before anything is read from or written to it.
std::int64_t regularFileSize(const FileFacts& facts);

// An open regular file and its facts as the open descriptor tells them.
struct OpenedFile {
    Descriptor file;
    FileFacts facts;
};
// Opens the regular file that path names, looking first at what is there: a FIFO, a device or a
// folder is refused without being opened, since even an open that does not wait releases a writer
// blocked on a FIFO. What is opened is checked again, in case another file took the path
// meanwhile. Throws RomError ("it cannot be opened: ...", "it is not a regular file").
OpenedFile openRegularFile(const std::string& path, Access access);

// Fills bytes from an offset of an open file; a read may give fewer bytes than asked for (a file on
// a network mount), so it reads on until the end. Throws RomError, of the kind OutsideTheFile
// when the file ends before the last of them, naming the place as in a file whose ROM starts at
// romStart.
void readExactly(const Descriptor& file, std::int64_t offset, std::span<std::uint8_t> bytes, std::int64_t romStart);

// Throws RomReplacedError ("another file is at that path now") when found is not expected.
void requireSameFile(const FileIdentity& found, const FileIdentity& expected);

// The file that path names now; none when nothing is there (or a part of it is no folder), with
// systemReason() telling which. Throws RomLookupError when that cannot be told.
std::optional<FileIdentity> fileAt(const std::string& path);

// Throws RomReplacedError unless path names the expected file now; RomLookupError when that cannot
// be told.
void requireFileAt(const std::string& path, const FileIdentity& expected);

}
