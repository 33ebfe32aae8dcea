#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mordwick {

// The sprite-name list: line 1 a heading, line s + 2 the name of sprite number s.
inline constexpr std::size_t kMaxNameLines = 928;
// No real list comes near this: 928 lines of 282 bytes each, where a name that fits the Sprite
// Name selector takes a few dozen. A file beyond it is not a name list and is refused unread.
inline constexpr std::int64_t kMaxNameListBytes = std::int64_t{256} * 1024;

// Every line of the file as UTF-8 text, without its line end (CR LF, LF or a lone CR); a final
// line end adds no empty line, nor does an empty last line after it (a file that ends with an
// extra line end), and everything else (blanks, commas, quotes) is kept. A file that starts with a
// byte-order mark FF FE or FE FF is UTF-16, little- or big-endian; in any other file a line that
// is valid UTF-8 is read as UTF-8 and any other line as Latin-1, which reads any byte. At most
// kMaxNameLines lines. Throws RomError when the file cannot be opened, is not a regular file (a
// FIFO or device is never waited for), is larger than kMaxNameListBytes (both found before
// anything is read), cannot be read, or has more than kMaxNameLines lines (splitting stops at the
// first line too many).
std::vector<std::string> readNameList(const std::string& path);

// The 0-based index into such a list of the line naming a sprite number; none when the list has
// no such line (a number above 926, or a list that ends before it).
std::optional<std::size_t> nameLineIndex(std::uint32_t spriteNumber, std::size_t lineCount);

}
