#pragma once

#include "change_set.h"
#include "change_write.h"
#include "image_table.h"
#include "open_image.h"
#include "table_problems.h"

#include <string>
#include <vector>

namespace mordwick {

// An import read and checked, nothing written yet: the image's table as read, the table that the
// file gives, and the change set from one to the other.
struct ImportPlan {
    OpenImage image;
    ImageTable before;                 // the image's table, and the file it was read from
    std::vector<RecordBytes> after;    // the file's records; of use only without problems
    ChangeSet changes;                 // before to after, every byte of the table; only without problems
    TableProblems problems;            // the table file's (readRecords); nothing is written while there are any
    std::vector<std::string> warnings; // the table file's (readRecords)
};

// Far more than any table file: an export is about 130 KB.
inline constexpr std::int64_t kLargestTable = std::int64_t{16} << 20;

// Reads the image's table and the table file (a regular file, or standard input for "-", of at
// most kLargestTable bytes) and checks every cell. Throws CommandFailure when either file cannot be
// read.
ImportPlan planImport(const std::string& imagePath, const std::string& tablePath);

// Applies the plan's change set to the file that the table was read from (change_apply.h): refused
// when another program changed any byte of the table since, all or none. The plan must have no
// problems.
WriteOutcome applyImport(const ImportPlan& plan);

}
