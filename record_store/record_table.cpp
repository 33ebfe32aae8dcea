#include "record_table.h"

#include "text_forms.h"

namespace mordwick {

std::string recordKey(int record)
{
    return plainHex(static_cast<std::uint64_t>(recordStart(record)));
}

std::string placeOf(std::int64_t offset)
{
    if (offset < 0)
        return "offset -" + plainHex(static_cast<std::uint64_t>(-offset));
    std::string place = "offset " + plainHex(static_cast<std::uint64_t>(offset));
    if (offset >= kTableStart && offset < kTableEnd) {
        const auto record = static_cast<int>((offset - kTableStart) / kRecordSize);
        place += " (byte " + std::to_string(offset - recordStart(record)) + " of record " + recordKey(record) + ")";
    }
    return place;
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
    for (std::size_t i = 0; i < kDirectionCodes.size(); ++i)
        if (kDirectionCodes[i] == code)
            return static_cast<int>(i);
    return std::nullopt;
}

}
