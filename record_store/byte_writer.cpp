#include "byte_writer.h"

#include "file_checks.h"
#include "platform_file.h"
#include "rom_error.h"

namespace mordwick {

namespace {

void checkPosition(std::int64_t position, std::int64_t size)
{
    if (position < 1 || position > size)
        throw RomError("byte position " + std::to_string(position) + " lies outside the file, which has "
                       + std::to_string(size) + " bytes");
}

}

void writeByteAt(const std::string& path, std::int64_t position, std::uint8_t value, const FileIdentity& expected)
{
    // The check is made on the open descriptor, so that whatever the path names by then (another
    // file, a FIFO, a device) is never written; the open itself never waits.
    Descriptor file = openWithoutBlocking(path, Access::Write);
    if (!file.isOpen()) {
        const std::string reason = systemReason();
        requireFileAt(path, expected);
        throw RomError("it cannot be opened for writing: " + reason);
    }
    const FileFacts facts = factsOf(file);
    requireSameFile(facts.identity, expected);
    checkPosition(position, regularFileSize(facts));
    const auto written = writeAt(file, position - 1, &value, 1);
    if (written != std::size_t{1})
        throw RomError("byte position " + std::to_string(position) + " cannot be written: "
                       + (!written ? systemReason() : std::string("nothing was written")));
    if (!file.close())
        throw RomUnconfirmedWriteError("the write to byte position " + std::to_string(position)
                       + " failed on closing the file: " + systemReason());
}

}
