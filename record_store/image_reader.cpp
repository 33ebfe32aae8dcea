/*
 * Reads bytes of an image whose identity and ROM start are fixed when it is opened. readByteAt and
 * readBytesAt both go through readBytesInto, which chooses between the held descriptor and a fresh
 * open.
 */
#include "image_reader.h"

#include "file_checks.h"
#include "file_system_notices.h"
#include "record_table.h"
#include "rom_error.h"

namespace mordwick {

ImageReader ImageReader::open(const std::string& path)
{
    OpenedFile opened = openRegularFile(path, Access::Read);
    return ImageReader(std::move(opened.file), opened.facts.identity, romStartOf(opened.facts.size),
                       toldOfEveryChange(path) ? std::string() : path);
}

const Descriptor& ImageReader::file() const
{
    if (!file_.isOpen())
        throw RomError("no ROM image is open");
    return file_;
}

std::int64_t ImageReader::size() const
{
    // Asks the descriptor on each call, so a change of length since the open shows here.
    return regularFileSize(factsOf(file()));
}

FileIdentity ImageReader::identity() const
{
    file(); // throws when nothing is open
    return identity_;
}

std::uint8_t ImageReader::readByteAt(std::int64_t offset) const
{
    std::uint8_t byte = 0;
    readBytesInto(offset, std::span(&byte, 1));
    return byte;
}

std::vector<std::uint8_t> ImageReader::readBytesAt(std::int64_t offset, std::size_t count) const
{
    std::vector<std::uint8_t> bytes(count);
    readBytesInto(offset, bytes);
    return bytes;
}

void ImageReader::readBytesInto(std::int64_t offset, std::span<std::uint8_t> bytes) const
{
    const Descriptor& file = this->file();
    // The offset already counts from the file's first byte; romStart_ serves only to word the
    // errors.
    if (offset < 0)
        throw RomError(placeOf(offset, romStart_) + " lies before the start of the file");
    if (freshOpensOf_.empty()) {
        readExactly(file, offset, bytes, romStart_);
        return;
    }
    const OpenedFile fresh = openRegularFile(freshOpensOf_, Access::Read);
    // Compares the opened descriptor's identity, not a new lookup of the path, so the bytes come
    // from the file just matched.
    requireSameFile(fresh.facts.identity, identity_);
    readExactly(fresh.file, offset, bytes, romStart_);
}

}
