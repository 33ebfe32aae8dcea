#pragma once

#include "file_identity.h"
#include "image_files.h"
#include "open_image.h"

#include <string>
#include <vector>

namespace mordwick {

// An import read and checked, nothing written yet: the image's table as read, the table that the
// file gives, and the bytes that differ.
struct ImportPlan {
    OpenImage image;
    FileIdentity readFrom;            // the file that the table was read from
    std::vector<std::uint8_t> before; // the image's table
    std::vector<RecordBytes> after;   // the file's records; of use only without problems
    Differences differences;          // before to after; byte numbers count from the table's start
    std::vector<std::string> problems; // the table file's (readRecords); nothing is written while there are any
};

// Far more than any table file: an export is about 130 KB.
inline constexpr std::int64_t kLargestTable = std::int64_t{16} << 20;

// Reads the image's table and the table file (a regular file of at most kLargestTable bytes) and
// checks every cell. Throws CommandFailure when either file cannot be read.
ImportPlan planImport(const std::string& imagePath, const std::string& tablePath);

// Writes the plan's differences into the file that the table was read from, all or none
// (writeDifferences); the plan must have no problems.
RecordWriteOutcome applyImport(const ImportPlan& plan);

}
