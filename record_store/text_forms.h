#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mordwick {

// The texts in which the window shows and takes record bytes. Only digits and letters,
// never a sign, prefix or blank.

std::string decimalText(std::uint64_t value);      // 0 -> "0", 255 -> "255"
std::string twoDigitHex(std::uint8_t value);       // 0 -> "00", 10 -> "0A", 255 -> "FF"
std::string plainHex(std::uint64_t value);         // 0 -> "0", 10 -> "A", 300 -> "12C"

// 0 to 15 for 0-9, a-f, A-F; -1 for anything else.
int hexDigitValue(char c);

// A byte written from a text box: at most two hex digits after any leading zeros, either case;
// the empty text is 0. None for anything else.
std::optional<std::uint8_t> parseHexByte(std::string_view text);

// A whole number in decimal digits only (no blank, sign or empty text) from 0 to max.
std::optional<std::uint32_t> parseDecimal(std::string_view text, std::uint32_t max);

}
