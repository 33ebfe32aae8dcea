#pragma once

#include "change_set.h"
#include "rom_error.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace mordwick {

// What became of applying a change set. Places are offsets in the file.
struct WriteOutcome {
    // Found before anything was written: the bytes of the set that the disk no longer holds as
    // they were read, each with before as read and after as found. Nothing was written then.
    std::vector<ByteChange> changedOnDisk;
    std::size_t written = 0; // bytes handed to writes that took them, until one failed
    // Why a write failed, empty when none did, and what kind of failure it was (Replaced: the path
    // names another file now, or none).
    std::string failure;
    FailureKind kind = FailureKind::Unusable;
    std::size_t putBack = 0;             // after a failure: bytes given back their values
    std::vector<std::int64_t> stillNew;  // after a failure: bytes that could not be put back, rising
    std::string putBackFailure;          // why the first of them could not; empty when all were put back
    // After a failure: bytes that could not be put back because they now lie past the end of the
    // file, which another program cut short; rising, and not in stillNew.
    std::vector<std::int64_t> cutAway;
    // Closing the file failed at the end: whether the bytes in stillNew hold the new values is
    // unknown.
    bool unconfirmed = false;

    bool succeeded() const { return failure.empty() && changedOnDisk.empty(); }
    // Takes error as the failure: its reason and its kind.
    void failWith(const RomError& error);
};

// The part of a run that one call writes: count bytes from its byte first.
struct RunPart {
    const ChangeRun* run;
    std::size_t first;
    std::size_t count;

    std::int64_t offset() const { return run->offset + static_cast<std::int64_t>(first); }
    std::span<const std::uint8_t> after() const { return std::span(run->after).subspan(first, count); }
};
// The parts of a set's runs that write something, each trimmed of the bytes held at its ends; a
// held byte between two written ones is written with the value that it holds.
std::vector<RunPart> writtenParts(const ChangeSet& set);

// Writes bytes from an offset, counting in reached how many of them the file took; throws RomError
// when that fails. After a failure of the kind Unconfirmed (a close) whether any reached the file
// is unknown.
using WriteBytes = std::function<void(std::int64_t offset, std::span<const std::uint8_t> bytes, std::size_t& reached)>;
// Gives one byte its value back; throws RomError.
using PutBackByte = std::function<void(std::int64_t offset, std::uint8_t value)>;

// Writes the parts in their order, each in one call of write. When one fails, every byte that they
// have changed gets back its before value through putBack, one byte at a time, the last written
// first: the bytes of the parts written, those that the failed part reached, and every byte of it
// when a failed close leaves that unknown.
// Then finish, when given, ends the writing (a close). A request to end the program waits until
// all of this is done.
WriteOutcome writeParts(const std::vector<RunPart>& parts, const WriteBytes& write, const PutBackByte& putBack,
                        const std::function<void()>& finish = {});

}
