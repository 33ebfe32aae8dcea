#pragma once

#include "record_table.h"
#include "rom_error.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace mordwick {

// One byte of a save: the record byte and the value it gets.
struct ByteToWrite {
    int recordByte;
    std::uint8_t value;
    bool operator==(const ByteToWrite&) const = default;
};

// Writes one byte of the record through an open and close of its own (OpenImage::writeByte);
// throws RomError when it fails.
using WriteRecordByte = std::function<void(int recordByte, std::uint8_t value)>;

// What became of a save's writes.
struct RecordWriteOutcome {
    std::size_t written = 0;    // writes made, in order: all of them unless one failed
    std::string failure;        // why the next write failed; empty when none did
    bool replaced = false;      // it failed because the path names another file now, or none
    std::size_t putBack = 0;    // after a failure: bytes given back their values
    std::vector<int> stillNew;  // after a failure: record bytes that could not be put back, in record order
    std::string putBackFailure; // why the first of them could not; empty when every one was put back

    // Takes error as the failure: its reason, and whether it is a RomReplacedError.
    void failWith(const RomError& error);
};

// Makes the writes in their order. When one fails, every byte that this save has changed gets
// back its value in before (the record as it was on disk just before the save) through a write
// of its own, the last written first; a byte that a failed close may have changed counts as
// changed. A request to end the program waits until all of this is done. The byte numbers index
// before: a record's 17 bytes, or any stretch of the image that the writes lie in.
RecordWriteOutcome writeRecord(const std::vector<ByteToWrite>& writes, std::span<const std::uint8_t> before,
                               const WriteRecordByte& write);

}
