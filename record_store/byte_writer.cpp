#include "byte_writer.h"

#include "file_checks.h"
#include "record_table.h"
#include "rom_error.h"

namespace mordwick {

namespace {

// Looks before opening: a FIFO put at the path is never opened, since even an open that does not
// wait releases a writer blocked on it.
Descriptor openTheExpectedFile(const std::string& path, const FileIdentity& expected)
{
    requireFileAt(path, expected);
    return openWithoutBlocking(path, Access::Write);
}

}

ImageWriter::ImageWriter(const std::string& path, const FileIdentity& expected)
    : path_(path), file_(expected), handle_(openTheExpectedFile(path, expected))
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
}

void ImageWriter::requireStillAtPath() const
{
    requireFileAt(path_, file_);
}

void ImageWriter::write(std::int64_t offset, std::uint8_t value)
{
    // The size as it is now: a write past the end would extend a file that was cut short.
    const std::int64_t size = regularFileSize(factsOf(handle_));
    if (offset < 0 || offset >= size)
        throw RomError(placeOf(offset) + " lies outside the file, which has " + std::to_string(size) + " bytes",
                       FailureKind::OutsideTheFile);
    const auto written = writeAt(handle_, offset, &value, 1);
    if (written != std::size_t{1})
        throw RomError(placeOf(offset) + " cannot be written: "
                       + (!written ? systemReason() : std::string("nothing was written")));
}

void ImageWriter::close()
{
    if (!handle_.close())
        throw RomUnconfirmedWriteError("the writes failed on closing the file: " + systemReason());
}

void writeByteAt(const std::string& path, std::int64_t offset, std::uint8_t value, const FileIdentity& expected)
{
    ImageWriter writer(path, expected);
    writer.write(offset, value);
    writer.close();
}

}
