/*
 * Saves a record byte by byte and, when a write fails, tries to restore the bytes already changed,
 * so that the record is not left half new. The outcome tells the caller what was written, put
 * back, left new or cut away, along with the first failure. saveRecord supplies the real file
 * operations; writeRecord knows only the callbacks, and it runs finish after a failed save as well
 * as a good one.
 */
#include "record_write.h"

#include "byte_writer.h"
#include "end_request_hold.h"
#include "open_image.h"

#include <algorithm>
#include <optional>

namespace mordwick {

namespace {

// Each byte that may differ from before now gets its value back; the ones that do not are kept.
void putBackChanged(const std::vector<ByteToWrite>& changed, std::span<const std::uint8_t> before, const WriteRecordByte& write,
                    RecordWriteOutcome& outcome)
{
    // Goes backwards, undoing the latest write first.
    for (auto byte = changed.rbegin(); byte != changed.rend(); ++byte) {
        const std::uint8_t old = before[static_cast<std::size_t>(byte->recordByte)];
        // The new value equals the old one, so the file is right whether or not the write arrived.
        if (byte->value == old)
            continue;
        try {
            write(byte->recordByte, old);
            ++outcome.putBack;
        } catch (const RomError& error) {
            // The file no longer reaches this byte, so there is nothing to restore: it is listed
            // apart from the bytes still new.
            if (error.kind() == FailureKind::OutsideTheFile) {
                outcome.cutAway.push_back(byte->recordByte);
                continue;
            }
            if (outcome.putBackFailure.empty())
                outcome.putBackFailure = error.what();
            // One failed byte does not end the loop; the others still get their try, and only the
            // first reason is kept.
            outcome.stillNew.push_back(byte->recordByte);
        }
    }
    std::sort(outcome.stillNew.begin(), outcome.stillNew.end());
    std::sort(outcome.cutAway.begin(), outcome.cutAway.end());
}

}

void RecordWriteOutcome::failWith(const RomError& error)
{
    failure = error.what();
    kind = error.kind();
}

RecordWriteOutcome writeRecord(const std::vector<ByteToWrite>& writes, std::span<const std::uint8_t> before,
                               const WriteRecordByte& write, const WriteRecordByte& putBack,
                               const std::function<void()>& finish)
{
    // Declared first, so it lasts until the put-back and finish are done as well.
    const EndRequestHold hold;
    RecordWriteOutcome outcome;
    std::size_t changed = 0;
    try {
        for (const ByteToWrite& byte : writes) {
            write(byte.recordByte, byte.value);
            changed = ++outcome.written;
        }
    } catch (const RomUnconfirmedWriteError& error) {
        outcome.failWith(error);
        // The byte whose write is unconfirmed may have reached the file, so it is put back too:
        // with 3 bytes written and the fourth unconfirmed, changed is 4. After other failures it
        // stays at the count written.
        changed = outcome.written + 1;
    } catch (const RomError& error) {
        outcome.failWith(error);
    }
    const std::vector<ByteToWrite> made(writes.begin(), writes.begin() + static_cast<std::ptrdiff_t>(changed));
    if (!outcome.failure.empty())
        putBackChanged(made, before, putBack, outcome);
    if (!finish)
        return outcome;
    try {
        finish();
    } catch (const RomError& error) {
        // Nothing tells any more which of the bytes written or put back reached the file.
        if (outcome.failure.empty())
            outcome.failWith(error);
        // The put-back results no longer count as certain, so stillNew is built again from every
        // byte attempted whose value differs from before, leaving out those cut away.
        outcome.unconfirmed = true;
        outcome.stillNew.clear();
        for (const ByteToWrite& byte : made)
            if (byte.value != before[static_cast<std::size_t>(byte.recordByte)]
                && std::find(outcome.cutAway.begin(), outcome.cutAway.end(), byte.recordByte) == outcome.cutAway.end())
                outcome.stillNew.push_back(byte.recordByte);
        std::sort(outcome.stillNew.begin(), outcome.stillNew.end());
    }
    return outcome;
}

RecordWriteOutcome writeRecord(const std::vector<ByteToWrite>& writes, std::span<const std::uint8_t> before,
                               const WriteRecordByte& write)
{
    return writeRecord(writes, before, write, write);
}

RecordWriteOutcome saveRecord(const OpenImage& image, const FileIdentity& readFrom, std::int64_t start,
                              const std::vector<ByteToWrite>& writes, std::span<const std::uint8_t> before)
{
    // Optional so that the writer can be made inside the try, where a failed open becomes an
    // outcome, and still live on for the callbacks.
    std::optional<ImageWriter> writer;
    try {
        writer.emplace(image.openForWriting(readFrom));
    } catch (const RomError& error) {
        RecordWriteOutcome failed;
        failed.failWith(error);
        return failed;
    }
    return writeRecord(
        writes, before,
        [&](int recordByte, std::uint8_t value) {
            // Checked before each new byte, so a save stops once the path leads elsewhere. The
            // put-back below leaves this check out: old values must return to the file that was
            // changed, wherever the path leads by then.
            writer->requireStillAtPath();
            writer->write(byteOffset(start, recordByte), value);
        },
        [&](int recordByte, std::uint8_t value) { writer->write(byteOffset(start, recordByte), value); },
        [&] { writer->close(); });
}

}
