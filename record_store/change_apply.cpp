#include "change_apply.h"

#include "byte_writer.h"
#include "open_image.h"

#include <optional>

namespace mordwick {

namespace {

// The bytes of the set that the file, as it is now, holds otherwise than they were read. Throws
// RomError of the kind OutsideTheFile, naming the first in the set's order, when some of them are
// no longer in the file: a record cut short is not saved in part.
std::vector<ByteChange> changedOnDisk(const ImageWriter& writer, const ChangeSet& set)
{
    std::vector<ByteChange> changed;
    for (const ChangeRun& run : set.runs()) {
        const std::vector<std::uint8_t> now = writer.read(run.offset, run.size());
        if (now == run.before)
            continue;
        for (std::size_t byte = 0; byte < run.size(); ++byte)
            if (now[byte] != run.before[byte])
                changed.push_back({run.at(byte).offset, run.before[byte], now[byte]});
    }
    return changed;
}

}

WriteOutcome applyChanges(const OpenImage& image, const FileIdentity& readFrom, const ChangeSet& set)
{
    WriteOutcome outcome;
    if (set.writesNothing())
        return outcome;
    std::optional<ImageWriter> writer;
    try {
        writer.emplace(image.openForWriting(readFrom));
        outcome.changedOnDisk = changedOnDisk(*writer, set);
    } catch (const RomError& error) {
        outcome.failWith(error);
        return outcome;
    }
    if (!outcome.changedOnDisk.empty()) {
        // Nothing was written, so a failed close changes nothing.
        try {
            writer->close();
        } catch (const RomError&) {
        }
        return outcome;
    }
    return writeParts(
        writtenParts(set),
        [&](std::int64_t offset, std::span<const std::uint8_t> bytes, std::size_t& reached) {
            writer->requireStillAtPath();
            writer->write(offset, bytes, reached);
        },
        [&](std::int64_t offset, std::uint8_t value) {
            std::size_t reached = 0;
            writer->write(offset, std::span(&value, 1), reached);
        },
        [&] { writer->close(); });
}

}
