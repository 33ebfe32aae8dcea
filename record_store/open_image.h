#pragma once

#include "byte_writer.h"
#include "file_identity.h"
#include "image_reader.h"
#include "record_table.h"

#include <cstdint>
#include <span>
#include <string>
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
    // removed and written anew), or a load would now read the table elsewhere in it
    // (tableLiesElsewhere), reader becomes the file it names now, checked as a load checks it. Throws RomReplacedError, keeping reader, when that file cannot be used or there is none;
    // RomLookupError when path cannot be looked up, so that whether it was replaced is unknown.
    void reopenIfReplaced();

    // The file offset of a ROM offset in the file that reader holds.
    std::int64_t fileOffsetOf(std::int64_t romOffset) const { return reader.romStart() + romOffset; }
    // The 17 bytes of the record that starts at ROM offset start, in one read. Throws RomError.
    RecordBytes readRecord(std::int64_t start) const;

    // Opens for writing the file readFrom, the file that the bytes being saved were read from: only
    // while reader still holds it (so no other file can have taken its identity) and path names
    // it. Throws RomReplacedError when path or reader is another file now, else RomError.
    ImageWriter openForWriting(const FileIdentity& readFrom) const;
};

}
