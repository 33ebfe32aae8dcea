#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mordwick {

// Byte texts as UTF-8, for files that other programs write. Standard library only.

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view bytes);

// Every byte as the character of the same number (Latin-1 reads any byte).
std::string latin1ToUtf8(std::string_view bytes);

enum class ByteOrder { LittleEndian, BigEndian };

// The byte order that a UTF-16 byte-order mark at the start of bytes gives (FF FE little-endian,
// FE FF big-endian); none without one.
std::optional<ByteOrder> utf16ByteOrder(std::string_view bytes);

// UTF-16 code units of the given byte order; a lone surrogate or an odd last byte becomes
// U+FFFD, so the result is always well-formed.
std::string utf16ToUtf8(std::string_view bytes, ByteOrder order);

}
