/*
 * Sums bytes read from the open ROM image and writes single bytes through its path.
 */
#include "module1.h"

#include "posix_file.h"
#include "rom_error.h"
#include "rom_image.h"
#include "text_forms.h"

void Module1::ReopenIfReplaced()
{
    if (identityAt(RomPath) != RomFile.identity())
        RomFile = openRomImage(RomPath);
}

int Module1::ReadRomValue(std::int64_t position, int extra) const
{
    int sum = 0;
    // Both ends count: position 10 with extra 2 adds the bytes at 10, 11 and 12.
    for (std::int64_t q = position; q <= position + extra; ++q)
        sum += RomFile.readByteAt(q);
    return sum;
}

void Module1::WriteRomByte(std::int64_t position, std::string_view text, const FileIdentity& readFrom) const
{
    const auto value = parseHexByte(text);
    if (!value)
        throw RomError("\"" + std::string(text) + "\" is not a byte in hexadecimal (0 to FF)");
    // The open image must be the file readFrom stands for; writeByteAt then holds the path to the
    // same identity.
    requireSameFile(RomFile.identity(), readFrom);
    writeByteAt(RomPath, position, *value, readFrom);
}
