#include "byte_writer.h"

#include "file_checks.h"
#include "record_table.h"
#include "rom_error.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace mordwick {

namespace {

// Looks before opening: a FIFO put at the path is never opened, since even an open that does not
// wait releases a writer blocked on it.
Descriptor openTheExpectedFile(const std::string& path, const FileIdentity& expected)
{
    requireFileAt(path, expected);
    return openWithoutBlocking(path, Access::ReadWrite);
}

// A file system without such locks (some network and FUSE mounts) leaves the comparison with the
// disk, which every writer's set goes through, as the only guard.
void waitForTheLock(const Descriptor& file)
{
    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + std::chrono::milliseconds(kLockWaitMilliseconds);
    for (;;) {
        if (tryLockWhole(file) != LockAttempt::HeldByAnother)
            return;
        if (Clock::now() >= giveUp)
            throw RomError("another program is writing it: it stayed locked for "
                           + std::to_string(kLockWaitMilliseconds / 1000) + " s");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}

ImageWriter::ImageWriter(const std::string& path, const FileIdentity& expected, std::int64_t romStart)
    : path_(path), file_(expected), romStart_(romStart), handle_(openTheExpectedFile(path, expected))
{
    // Checked again on the open descriptor, so that whatever took the path meanwhile (another
    // file, a FIFO, a device) is never written; the open itself never waits.
    if (!handle_.isOpen()) {
        const std::string reason = systemReason();
        requireFileAt(path, expected);
        throw RomError("it cannot be opened for writing: " + reason);
    }
    const FileFacts facts = factsOf(handle_);
    requireSameFile(facts.identity, expected);
    regularFileSize(facts);
    waitForTheLock(handle_);
}

void ImageWriter::requireStillAtPath() const
{
    requireFileAt(path_, file_);
}

void ImageWriter::requireInside(std::int64_t offset, std::size_t count) const
{
    // The size as it is now: another program may have cut the file short.
    const std::int64_t size = regularFileSize(factsOf(handle_));
    if (offset < 0 || offset + static_cast<std::int64_t>(count) > size) {
        const std::int64_t outside = offset < 0 ? offset : std::max(offset, size);
        throw RomError(placeOf(outside, romStart_) + " lies outside the file, which has " + std::to_string(size) + " bytes",
                       FailureKind::OutsideTheFile);
    }
}

std::vector<std::uint8_t> ImageWriter::read(std::int64_t offset, std::size_t count) const
{
    requireInside(offset, count);
    std::vector<std::uint8_t> bytes(count);
    readExactly(handle_, offset, bytes, romStart_);
    return bytes;
}

void ImageWriter::write(std::int64_t offset, std::span<const std::uint8_t> bytes, std::size_t& reached)
{
    // A write past the end would extend a file that was cut short.
    requireInside(offset, bytes.size());
    reached = 0;
    // A write may take fewer bytes than handed (a full disk takes what fits first).
    while (reached < bytes.size()) {
        const std::int64_t at = offset + static_cast<std::int64_t>(reached);
        const auto written = writeAt(handle_, at, bytes.data() + reached, bytes.size() - reached);
        if (!written || *written == 0)
            throw RomError(placeOf(at, romStart_) + " cannot be written: "
                           + (!written ? systemReason() : std::string("nothing was written")));
        reached += *written;
    }
}

void ImageWriter::close()
{
    if (!handle_.close())
        throw RomUnconfirmedWriteError("the writes failed on closing the file: " + systemReason());
}

}
