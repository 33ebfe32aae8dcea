/*
 * Converts between record numbers, ROM offsets, file offsets and the hex text of keys and
 * messages, and maps type and direction codes to selector entries. A record's key is its ROM start
 * in hex, which keyToStart parses back. A file offset has the ROM's start taken off before it is
 * matched to a record. The only state kept is the key list, built on first use.
 */
#include "record_table.h"

#include "text_forms.h"

namespace mordwick {

std::string recordKey(int record)
{
    return plainHex(static_cast<std::uint64_t>(recordStart(record)));
}

bool hasCopierHeader(std::int64_t fileSize)
{
    return fileSize % 1024 == kCopierHeaderSize;
}

std::int64_t romStartOf(std::int64_t fileSize)
{
    return hasCopierHeader(fileSize) ? kCopierHeaderSize : 0;
}

namespace {

std::string signedHex(std::int64_t offset)
{
    // The sign is written apart because a negative offset cast to unsigned would become a huge
    // number; -31 gives "-1F".
    return offset < 0 ? "-" + plainHex(static_cast<std::uint64_t>(-offset)) : plainHex(static_cast<std::uint64_t>(offset));
}

// "byte 11 of record F8B96" for a ROM offset inside the table; empty outside it.
std::string placeInTable(std::int64_t romOffset)
{
    if (romOffset < kTableStart || romOffset >= kTableEnd)
        return {};
    // Division rounds down to the record: F8BA8 is 18 bytes into the table, so record 1, byte 1.
    const auto record = static_cast<int>((romOffset - kTableStart) / kRecordSize);
    return "byte " + std::to_string(romOffset - recordStart(record)) + " of record " + recordKey(record);
}

}

std::string placeOf(std::int64_t offset, std::int64_t romStart)
{
    if (romStart == 0) {
        const std::string inTable = placeInTable(offset);
        return "offset " + signedHex(offset) + (inTable.empty() ? "" : " (" + inTable + ")");
    }
    std::string place = "file offset " + signedHex(offset);
    // Tested before the header check, which a negative offset would also pass.
    if (offset < 0)
        return place;
    if (offset < romStart)
        return place + " (in the copier header)";
    const std::int64_t romOffset = offset - romStart;
    const std::string inTable = placeInTable(romOffset);
    return place + " (ROM offset " + plainHex(static_cast<std::uint64_t>(romOffset)) + (inTable.empty() ? "" : ", " + inTable) + ")";
}

const std::vector<std::string>& allOffsetKeys()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> made;
        made.reserve(kRecordCount);
        for (int i = 0; i < kRecordCount; ++i)
            made.push_back(recordKey(i));
        return made;
    }();
    return keys;
}

std::optional<std::int64_t> keyToStart(std::string_view key)
{
    // Fifteen hex digits fill at most 60 bits, so value cannot overflow; leading zeros count
    // towards the limit.
    if (key.empty() || key.size() > 15)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : key) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

int typeIndexForCode(std::uint8_t code)
{
    return code >= TypeCode::Person && code <= TypeCode::Object ? code - TypeCode::Person : -1;
}

std::optional<int> directionIndexForCode(std::uint8_t code)
{
    // The result is the position in the table, not the code: code 4 gives 1.
    for (std::size_t i = 0; i < kDirectionCodes.size(); ++i)
        if (kDirectionCodes[i] == code)
            return static_cast<int>(i);
    return std::nullopt;
}

}
