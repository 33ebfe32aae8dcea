#pragma once

#include "file_identity.h"
#include "open_image.h"
#include "platform_file.h"
#include "record_table.h"

#include <cstdint>
#include <optional>

namespace mordwick {

// What one look at a record on disk finds: the file that the image's path names and, while that is
// the file held open, the record's 17 bytes. Two looks are equal when neither the record nor the
// file that a show would read it from has changed.
struct RecordOnDisk {
    std::optional<FileIdentity> file; // none: nothing can be looked up at the path
    // None: another file is at the path, the record cannot be read, or a load would read the table
    // elsewhere in the file now.
    std::optional<RecordBytes> bytes;
    // While there are no bytes: the size and last write of the file at the path, so that looks at
    // a file that another program is still writing differ. Zero while the record is read, so that
    // a write elsewhere in the file is no change.
    std::int64_t size = 0;
    FileTime modified{};
    bool operator==(const RecordOnDisk&) const = default;
};

// One look-up of the path and, when it still names the file held open, one read of the record
// that starts at ROM offset start through that handle; opens nothing and throws nothing, so it is
// cheap enough to repeat often.
RecordOnDisk lookAtRecord(const OpenImage& image, std::int64_t start);

}
