#include "module1.h"

#include "rom_error.h"
#include "text_forms.h"

int Module1::ReadRomValue(std::int64_t position, int extra) const
{
    int sum = 0;
    for (std::int64_t q = position; q <= position + extra; ++q)
        sum += RomFile.readByteAt(q);
    return sum;
}

void Module1::WriteRomByte(std::int64_t position, std::string_view text) const
{
    const auto value = parseHexByte(text);
    if (!value)
        throw RomError("\"" + std::string(text) + "\" is not a byte in hexadecimal (0 to FF)");
    writeByteAt(RomPath, position, *value);
}
