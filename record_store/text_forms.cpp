/*
 * Turns numbers into decimal or uppercase hex text and reads such text back. The writers accept
 * any value of their type; the parsers give no value for text they reject, and both keep the
 * number in range while reading it.
 */
#include "text_forms.h"

#include <array>
#include <charconv>

namespace mordwick {

std::string decimalText(std::uint64_t value)
{
    return std::to_string(value);
}

std::string plainHex(std::uint64_t value)
{
    // Sixteen hex digits hold any 64-bit value, so to_chars cannot run out of room.
    std::array<char, 16> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
    std::string text(digits.data(), end);
    for (char& c : text)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string twoDigitHex(std::uint8_t value)
{
    std::string text = plainHex(value);
    return text.size() == 1 ? "0" + text : text;
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::uint8_t> parseHexByte(std::string_view text)
{
    // Zeros are dropped before the length is checked, so "000A" is 10; "000" leaves no digits and
    // gives 0.
    const auto firstSignificant = text.find_first_not_of('0');
    const std::string_view digits =
        firstSignificant == std::string_view::npos ? std::string_view{} : text.substr(firstSignificant);
    if (digits.size() > 2)
        return std::nullopt;
    unsigned value = 0;
    for (char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<std::uint8_t>(value);
}

std::optional<std::uint32_t> parseDecimal(std::string_view text, std::uint32_t max)
{
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Checked after each digit, so value stays far below the 64-bit limit however long the
        // text is.
        if (value > max)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

}
