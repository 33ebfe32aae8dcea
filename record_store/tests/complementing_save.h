#pragma once

#include "byte_writer.h"
#include "change_set.h"
#include "change_write.h"
#include "open_image.h"
#include "record_table.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mordwick {

// A save of all 14 bytes of the record that starts at start, in a save's order, each byte getting
// the complement of its value in before, so that every byte it writes shows.
inline ChangeSet complementingSave(std::int64_t start, const RecordBytes& before)
{
    ChangeSet set("complementing save");
    for (const int byte : {1, 2, 11, 10, 9, 4, 3, 0, 13, 6, 7, 16, 15, 14}) {
        const std::uint8_t old = before[static_cast<std::size_t>(byte)];
        set.add({byteOffset(start, byte), old, static_cast<std::uint8_t>(~old)});
    }
    return set;
}

// Bytes written into the file that image holds through a handle of their own, opened and closed
// for them.
inline void writeAlone(const OpenImage& image, std::int64_t offset, std::span<const std::uint8_t> bytes,
                       std::size_t& reached)
{
    ImageWriter writer = image.openForWriting(image.reader.identity());
    writer.write(offset, bytes, reached);
    writer.close();
}

// A part for each byte of the set, so that each byte is a write of its own.
inline std::vector<RunPart> byteByByte(const ChangeSet& set)
{
    std::vector<RunPart> parts;
    for (const ChangeRun& run : set.runs())
        for (std::size_t byte = 0; byte < run.size(); ++byte)
            parts.push_back({&run, byte, 1});
    return parts;
}

}
