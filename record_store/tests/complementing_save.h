#pragma once

#include "record_table.h"
#include "record_write.h"

#include <cstddef>
#include <vector>

namespace mordwick {

// A save of all 14 bytes in its order, each byte getting the complement of its value in before,
// so that every byte it writes shows.
inline std::vector<ByteToWrite> complementingSave(const RecordBytes& before)
{
    std::vector<ByteToWrite> writes;
    for (const int byte : {1, 2, 11, 10, 9, 4, 3, 0, 13, 6, 7, 16, 15, 14})
        writes.push_back({byte, static_cast<std::uint8_t>(~before[static_cast<std::size_t>(byte)])});
    return writes;
}

}
