// The texts of the record fields: the readers take exactly the texts that their rule allows, with
// the value that std::from_chars gives, and every text the window shows for a value reads back to it.
#include "fuzz_support.h"

#include "record_fields.h"
#include "text_forms.h"

#include <algorithm>
#include <charconv>
#include <optional>

using namespace mordwick;

namespace {

// Digits of the base only, the whole text read as one number no larger than max. from_chars
// takes no sign, blank or prefix for an unsigned number, and leading zeros of any count.
std::optional<std::uint32_t> referenceValue(std::string_view text, int base, std::uint32_t max)
{
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc{} || stop != end || value > max)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // A hex box holds a byte in hex, either case; an empty box is 0.
    const std::optional<std::uint32_t> hexExpected = text.empty() ? 0 : referenceValue(text, 16, 0xFF);
    const std::optional<std::uint8_t> hex = parseHexByte(text);
    require(hex.has_value() == hexExpected.has_value() && (!hex || *hex == *hexExpected),
            "parseHexByte takes a text as a byte in hex");

    // Sprite # up to 65535; Move # and Item # up to 255. No empty text.
    for (const std::uint32_t max : {0xFFu, 0xFFFFu})
        require(parseDecimal(text, max) == referenceValue(text, 10, max),
                "parseDecimal takes a decimal number up to max");

    if (size >= 1) {
        const std::uint8_t byte = data[0];
        require(parseHexByte(twoDigitHex(byte)) == byte, "a byte's two-digit hex reads back");
        require(parseHexByte(plainHex(byte)) == byte, "a byte's plain hex reads back");
        require(parseDecimal(decimalText(byte), 0xFF) == byte, "a byte's decimal text reads back");
    }
    if (size >= 2) {
        const std::uint32_t spriteNumber = data[0] + 256u * data[1];
        require(parseDecimal(decimalText(spriteNumber), 0xFFFF) == spriteNumber, "a sprite number's text reads back");
    }

    // Every field of the table takes what its form's reader takes, and its own text of any value
    // reads back to that value.
    for (const RecordField& field : recordFields()) {
        const std::optional<FieldValue> value = parseFieldText(field, text);
        const auto entries = fieldEntries(field);
        const bool entryName = std::find(entries.begin(), entries.end(), text) != entries.end();
        if (field.form == TextForm::Decimal)
            require(value == parseDecimal(text, field.maximum()), "a decimal field reads as parseDecimal");
        else if (field.form != TextForm::Entry)
            require(value == parseHexByte(text), "a hex field reads as parseHexByte");
        else if (!entryName)
            require(value == (text.empty() ? std::nullopt : parseHexByte(text)), "a selector's code reads as hex");
        if (size >= 2) {
            const FieldValue any = (data[0] + 256u * data[1]) & field.maximum();
            require(parseFieldText(field, fieldText(field, any)) == any, "a field's text of a value reads back");
        }
    }
    return 0;
}
