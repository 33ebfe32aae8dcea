/*
 * Reads and writes take separate ways to the file: reads go through the one reader kept open,
 * while a write opens the path anew for a file identity that the caller passes in. That identity
 * ties a save to the file its bytes were read from, so reopening the reader on a new file makes
 * saves with the old identity fail.
 */
#include "open_image.h"

#include "byte_writer.h"
#include "file_checks.h"
#include "image_opening.h"
#include "platform_file.h"
#include "rom_error.h"
#include "text_forms.h"

#include <algorithm>

namespace mordwick {

void OpenImage::reopenIfReplaced()
{
    // This look-up stands outside the try, so its own error passes on unchanged rather than as
    // RomReplacedError.
    if (fileAt(path) == reader.identity())
        return;
    try {
        reader = openImage(path);
    } catch (const RomError& error) {
        throw RomReplacedError(error.what());
    }
}

int OpenImage::readValue(std::int64_t offset, int extra) const
{
    int sum = 0;
    for (std::int64_t q = offset; q <= offset + extra; ++q)
        sum += reader.readByteAt(q);
    return sum;
}

RecordBytes OpenImage::readRecord(std::int64_t start) const
{
    const std::vector<std::uint8_t> read = reader.readBytesAt(start, kRecordSize);
    RecordBytes bytes{};
    std::copy(read.begin(), read.end(), bytes.begin());
    return bytes;
}

ImageWriter OpenImage::openForWriting(const FileIdentity& readFrom) const
{
    requireSameFile(reader.identity(), readFrom);
    return ImageWriter(path, readFrom);
}

void OpenImage::writeByte(std::int64_t offset, std::uint8_t value, const FileIdentity& readFrom) const
{
    ImageWriter writer = openForWriting(readFrom);
    writer.write(offset, value);
    writer.close();
}

void OpenImage::writeByte(std::int64_t offset, std::string_view text, const FileIdentity& readFrom) const
{
    const auto value = parseHexByte(text);
    if (!value)
        throw RomError("\"" + std::string(text) + "\" is not a byte in hexadecimal (0 to FF)");
    writeByte(offset, *value, readFrom);
}

}
