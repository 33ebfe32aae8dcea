#pragma once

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

}
