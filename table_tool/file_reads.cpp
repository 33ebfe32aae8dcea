/*
 * Turns operands into bytes or records, "-" being read from standard input and anything else from
 * a file. readWholeInput holds both to a size limit: a file is measured before it is read, a
 * stream counted as it arrives. Failures found here are thrown as RomError, which the commands
 * wrap with orFail.
 */
#include "file_reads.h"

#include "image_opening.h"
#include "image_table.h"
#include "rom_error.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace mordwick {

namespace {

RomError tooLarge(const std::string& size, std::int64_t largest)
{
    return RomError("it is larger than this program reads (" + size + " bytes; at most " + std::to_string(largest) + ")");
}

// Standard input to its end, in pieces: a pipe tells no size beforehand.
std::vector<std::uint8_t> readStandardInput(std::int64_t largest)
{
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 1 << 16> piece{};
    for (;;) {
        const std::size_t got = std::fread(piece.data(), 1, piece.size(), stdin);
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
        // Checked after each piece, so an endless stream is stopped at most 65536 bytes past the
        // limit; exactly largest bytes still pass.
        if (static_cast<std::int64_t>(bytes.size()) > largest)
            throw tooLarge("more than " + std::to_string(largest), largest);
        // fread gives less than a full piece only at the end or on an error, which ferror tells
        // apart. Input of exactly 65536 bytes takes a second read, which gets 0.
        if (got < piece.size()) {
            if (std::ferror(stdin) != 0)
                throw RomError(std::string("it cannot be read: ") + std::strerror(errno));
            return bytes;
        }
    }
}

}

std::string inputName(std::string_view operand)
{
    return operand == kStandardStream ? "standard input" : std::string(operand);
}

OpenImage openTableImage(const std::string& path)
{
    // Comes first, or "-" would be opened as a path.
    requireImageFile(path);
    OpenImage image;
    image.path = path;
    image.reader = openImage(path);
    return image;
}

void requireImageFile(const std::string& operand)
{
    if (operand == kStandardStream)
        throw RomError("this command takes the image's file itself, since it may write into it");
}

std::vector<std::uint8_t> readWholeFile(const ImageReader& file, std::int64_t largest)
{
    const std::int64_t size = file.size();
    if (size > largest)
        throw tooLarge(std::to_string(size), largest);
    if (size == 0)
        return {};
    return file.readBytesAt(0, static_cast<std::size_t>(size));
}

std::vector<std::uint8_t> readWholeInput(const std::string& operand, std::int64_t largest)
{
    if (operand == kStandardStream)
        return readStandardInput(largest);
    return readWholeFile(ImageReader::open(operand), largest);
}

std::vector<RecordBytes> readInputTable(const std::string& operand)
{
    if (operand != kStandardStream)
        return readImageTable(openTableImage(operand)).records;
    const auto image = readStandardInput(kLargestImage);
    const auto size = static_cast<std::int64_t>(image.size());
    // Must come before subspan, whose offset may not lie past the end of the bytes.
    requireWholeTable(size);
    // The table's offset counts from where the ROM starts, which romStartOf works out from the
    // size.
    return recordsOf(std::span(image).subspan(static_cast<std::size_t>(romStartOf(size) + kTableStart)));
}

void requireStandardInputOnce(std::initializer_list<std::string> operands)
{
    // Two "-" count 2 and throw; one beside a path counts 1 and passes.
    if (std::count(operands.begin(), operands.end(), kStandardStream) > 1)
        throw RomError("it is named twice, and it can be read only once");
}

}
