#pragma once

#include "file_identity.h"
#include "image_reader.h"
#include "record_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mordwick {

// The program-wide state of one loaded ROM image. Empty until a load; a load builds a whole new
// OpenImage and moves it in, which closes the earlier image. Holds no copy of the file or a record.
struct OpenImage {
    std::string path;                     // full path; every write opens it anew
    ImageReader reader;                   // the image opened for reading, used by every read
    std::vector<std::string> offsetKeys;  // slot i: the key of record i
    std::vector<std::string> spriteNames; // the name list's lines as UTF-8, line 1 in slot 0

    // When path no longer names the file that reader holds (a new file renamed over it, or
    // removed and written anew), reader becomes the file it names now, checked as a load checks
    // it. Throws RomError, keeping reader, when that file cannot be used or there is none;
    // RomLookupError when path cannot be looked up, so that whether it was replaced is unknown.
    void reopenIfReplaced();

    // The sum of the extra + 1 bytes at the 1-based positions position to position + extra, each
    // 0 to 255; with extra 0 the one byte at position. Throws RomError.
    int readValue(std::int64_t position, int extra = 0) const;
    // The 17 bytes of the record that starts at file offset start, in one read. Throws RomError.
    RecordBytes readRecord(std::int64_t start) const;

    // Writes value at a 1-based position of the file readFrom, the file that the bytes being
    // saved were read from: only while reader still holds it (so no other file can have taken its
    // identity) and path names it. Throws RomReplacedError when path or reader is another file
    // now, RomUnconfirmedWriteError when closing the file failed after the write, else RomError.
    void writeByte(std::int64_t position, std::uint8_t value, const FileIdentity& readFrom) const;
    // The same for the byte that text gives, read as hex (see parseHexByte). The text is checked
    // before the file is opened, so a refused text leaves it untouched; RomError names it.
    void writeByte(std::int64_t position, std::string_view text, const FileIdentity& readFrom) const;
};

}
