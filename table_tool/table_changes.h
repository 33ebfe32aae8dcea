#pragma once

#include "change_set.h"
#include "record_table.h"

#include <span>
#include <string>
#include <vector>

namespace mordwick {

// Each field and other byte in which after differs from before, one line each, record by record
// in table order: "F8B96 Mother Beggar: Move # 80 → 81", the name being the record's in names
// (left out when empty), the values in the table's text forms.
std::vector<std::string> tableChanges(std::span<const RecordBytes> before, std::span<const RecordBytes> after,
                                      std::span<const std::string> names);

// Each field and other byte of the table read that the disk holds otherwise now, as found says
// (in a file whose ROM starts at romStart): "record F8B96 Hero: Move # is 81 on disk, 80 when the
// table was read". names as above; empty for none.
std::vector<std::string> tableChangedOnDisk(std::span<const RecordBytes> read, std::int64_t romStart,
                                            const std::vector<ByteChange>& found, std::span<const std::string> names);

}
