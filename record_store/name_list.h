#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The sprite-name list: line 1 a heading, line s + 2 the name of sprite number s.
inline constexpr std::size_t kMaxNameLines = 928;

// Every line of the file as raw bytes, without its line end (LF or CR LF); a final line end adds
// no empty line, and everything else (blanks, commas, quotes) is kept. Throws RomError when the
// file cannot be read or has more than kMaxNameLines lines.
std::vector<std::string> readNameList(const std::string& path);

// The 0-based index into such a list of the line naming a sprite number; none when the list has
// no such line (a number above 926, or a list that ends before it).
std::optional<std::size_t> nameLineIndex(std::uint32_t spriteNumber, std::size_t lineCount);
