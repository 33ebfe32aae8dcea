/*
 * Keeps the reader in step with its path, reads records through it, and opens a writer only for
 * the file that the saved bytes came from.
 */
#include "open_image.h"

#include "byte_writer.h"
#include "file_checks.h"
#include "image_opening.h"
#include "platform_file.h"
#include "rom_error.h"

#include <algorithm>

namespace mordwick {

void OpenImage::reopenIfReplaced()
{
    // With nothing at path, fileAt gives none, which equals no identity, so openImage is tried and
    // its failure reported.
    if (fileAt(path) == reader.identity() && !tableLiesElsewhere(reader.size(), reader.romStart()))
        return;
    try {
        reader = openImage(path);
    } catch (const RomError& error) {
        throw RomReplacedError(error.what());
    }
}

RecordBytes OpenImage::readRecord(std::int64_t start) const
{
    const std::vector<std::uint8_t> read = reader.readBytesAt(fileOffsetOf(start), kRecordSize);
    RecordBytes bytes{};
    std::copy(read.begin(), read.end(), bytes.begin());
    return bytes;
}

ImageWriter OpenImage::openForWriting(const FileIdentity& readFrom) const
{
    requireSameFile(reader.identity(), readFrom);
    return ImageWriter(path, readFrom, reader.romStart());
}

}
