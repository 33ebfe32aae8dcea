#include "image_reader.h"

#include "file_checks.h"
#include "rom_error.h"

namespace mordwick {

ImageReader ImageReader::open(const std::string& path)
{
    OpenedFile opened = openRegularFile(path, Access::Read);
    return ImageReader(std::move(opened.file), opened.facts.identity);
}

const Descriptor& ImageReader::file() const
{
    if (!file_.isOpen())
        throw RomError("no ROM image is open");
    return file_;
}

std::int64_t ImageReader::size() const
{
    return regularFileSize(factsOf(file()));
}

FileIdentity ImageReader::identity() const
{
    file(); // throws when nothing is open
    return identity_;
}

std::uint8_t ImageReader::readByteAt(std::int64_t position) const
{
    std::uint8_t byte = 0;
    readInto(position, &byte, 1);
    return byte;
}

std::vector<std::uint8_t> ImageReader::readBytesAt(std::int64_t position, std::size_t count) const
{
    std::vector<std::uint8_t> bytes(count);
    readInto(position, bytes.data(), count);
    return bytes;
}

void ImageReader::readInto(std::int64_t position, std::uint8_t* bytes, std::size_t count) const
{
    const Descriptor& file = this->file();
    if (position < 1)
        throw RomError("byte position " + std::to_string(position) + " lies before the start of the file");
    std::size_t done = 0;
    // A read may return fewer bytes than asked for (a file on a network mount); only 0 is the end.
    while (done < count) {
        const std::int64_t at = position + static_cast<std::int64_t>(done);
        const auto got = readAt(file, at - 1, bytes + done, count - done);
        if (!got)
            throw RomError("byte position " + std::to_string(at) + " cannot be read: " + systemReason());
        if (*got == 0)
            throw RomError("byte position " + std::to_string(at) + " lies past the end of the file");
        done += *got;
    }
}

}
