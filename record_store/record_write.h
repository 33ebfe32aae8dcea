#pragma once

#include "file_identity.h"
#include "record_table.h"
#include "rom_error.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace mordwick {

struct OpenImage;

// One byte of a save: the record byte and the value it gets.
struct ByteToWrite {
    int recordByte;
    std::uint8_t value;
    bool operator==(const ByteToWrite&) const = default;
};

// Writes one byte of the record; throws RomError when it fails.
using WriteRecordByte = std::function<void(int recordByte, std::uint8_t value)>;

// What became of a save's writes.
struct RecordWriteOutcome {
    std::size_t written = 0;    // writes made, in order: all of them unless one failed
    // Why the next write failed, empty when none did, and what kind of failure it was (Replaced:
    // the path names another file now, or none).
    std::string failure;
    FailureKind kind = FailureKind::Unusable;
    std::size_t putBack = 0;    // after a failure: bytes given back their values
    std::vector<int> stillNew;  // after a failure: record bytes that could not be put back, in record order
    std::string putBackFailure; // why the first of them could not; empty when every one was put back
    // After a failure: record bytes that could not be put back because they now lie past the end
    // of the file, which another program cut short; in record order, and not in stillNew.
    std::vector<int> cutAway;
    // Closing the file failed at the end: whether the bytes in stillNew hold the new values is
    // unknown.
    bool unconfirmed = false;

    // Takes error as the failure: its reason and its kind.
    void failWith(const RomError& error);
};

// Makes the writes in their order. When one fails, every byte that this save has changed gets
// back its value in before (the bytes as they were on disk just before the save) through putBack,
// the last written first; a byte that a failed close may have changed counts as changed. Then
// finish, when given, ends the writing (a close). A request to end the program waits until all of
// this is done. The byte numbers index before: a record's 17 bytes, or any stretch of the image
// that the writes lie in.
RecordWriteOutcome writeRecord(const std::vector<ByteToWrite>& writes, std::span<const std::uint8_t> before,
                               const WriteRecordByte& write, const WriteRecordByte& putBack,
                               const std::function<void()>& finish = {});
// The same with each byte put back as it is written.
RecordWriteOutcome writeRecord(const std::vector<ByteToWrite>& writes, std::span<const std::uint8_t> before,
                               const WriteRecordByte& write);

// A save into the file readFrom, which image holds, of the bytes from offset start on: one
// open for writing, every byte written through that handle while the path still names the file,
// any putting back through it too (into the file written, wherever it is now), one close.
RecordWriteOutcome saveRecord(const OpenImage& image, const FileIdentity& readFrom, std::int64_t start,
                              const std::vector<ByteToWrite>& writes, std::span<const std::uint8_t> before);

}
