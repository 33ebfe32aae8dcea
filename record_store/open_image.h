#pragma once

#include "byte_writer.h"
#include "file_identity.h"
#include "image_reader.h"
#include "record_table.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mordwick {

// The program-wide state of one loaded ROM image. Empty until a load; a load builds a whole new
// OpenImage and moves it in, which closes the earlier image. Holds no copy of the file or a record.
struct OpenImage {
    std::string path;                     // full path; each save opens it anew for its writes
    ImageReader reader;                   // the image opened for reading, used by every read
    std::span<const std::string> offsetKeys; // slot i: the key of record i
    std::vector<std::string> spriteNames; // the name list's lines as UTF-8, line 1 in slot 0

    // When path no longer names the file that reader holds (a new file renamed over it, or
    // removed and written anew), reader becomes the file it names now, checked as a load checks
    // it. Throws RomReplacedError, keeping reader, when that file cannot be used or there is none;
    // RomLookupError when path cannot be looked up, so that whether it was replaced is unknown.
    void reopenIfReplaced();

    // The sum of the extra + 1 bytes at the offsets offset to offset + extra, each 0 to 255; with
    // extra 0 the one byte at offset. Throws RomError.
    int readValue(std::int64_t offset, int extra = 0) const;
    // The 17 bytes of the record that starts at file offset start, in one read. Throws RomError.
    RecordBytes readRecord(std::int64_t start) const;

    // Opens for writing the file readFrom, the file that the bytes being saved were read from: only
    // while reader still holds it (so no other file can have taken its identity) and path names
    // it. Throws RomReplacedError when path or reader is another file now, else RomError.
    ImageWriter openForWriting(const FileIdentity& readFrom) const;
    // Writes value at an offset of the file readFrom through a handle of its own, opened and closed
    // for this byte (byte_writer.h). Throws RomUnconfirmedWriteError when closing the file failed
    // after the write, else as openForWriting and ImageWriter::write do.
    void writeByte(std::int64_t offset, std::uint8_t value, const FileIdentity& readFrom) const;
    // The same for the byte that text gives, read as hex (see parseHexByte). The text is checked
    // before the file is opened, so a refused text leaves it untouched; RomError names it.
    void writeByte(std::int64_t offset, std::string_view text, const FileIdentity& readFrom) const;
};

}
