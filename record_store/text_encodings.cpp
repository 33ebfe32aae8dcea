/*
 * Checks whether bytes are well-formed UTF-8, and turns Latin-1 or UTF-16 bytes into UTF-8. The
 * check walks the text a character at a time, holding the bytes after each lead byte to the ranges
 * that this lead allows. Both conversions work out code points and pass them to one shared
 * encoder. No state is kept between calls, and neither conversion rejects its input.
 */
#include "text_encodings.h"

#include <cstdint>
#include <cstring>

namespace mordwick {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Unsigned, so that bytes from 80 up compare as 128 to 255 even where char is signed.
std::uint8_t byteAt(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint8_t>(bytes[at]);
}

// How many continuation bytes follow a lead byte, and the range of the first of them (which rules
// out overlong forms, surrogates and values above U+10FFFF); none for a byte that cannot lead.
struct Lead {
    int continuations;
    std::uint8_t firstLow;
    std::uint8_t firstHigh;
};

Lead leadOf(std::uint8_t byte)
{
    if (byte < 0x80)
        return {0, 0, 0};
    if (byte >= 0xC2 && byte <= 0xDF)
        return {1, 0x80, 0xBF};
    if (byte == 0xE0)
        return {2, 0xA0, 0xBF};
    // Has to come before the E1 to EF case, which would also take ED and so let through ED A0 80,
    // the surrogate D800.
    if (byte == 0xED)
        return {2, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF)
        return {2, 0x80, 0xBF};
    if (byte == 0xF0)
        return {3, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3)
        return {3, 0x80, 0xBF};
    if (byte == 0xF4)
        return {3, 0x80, 0x8F};
    // 80 to BF only continue a character, C0 and C1 could only start overlong forms, and F5 and
    // above would pass U+10FFFF.
    return {-1, 0, 0};
}

// Does not check code: the callers pass no surrogate and nothing above U+10FFFF. U+00E9 takes two
// bytes: C0 | 03 gives C3, and 80 | 29 gives A9.
void appendUtf8(std::string& out, char32_t code)
{
    const auto put = [&](std::uint32_t value) { out += static_cast<char>(value); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

bool isHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}

bool isUtf8(std::string_view bytes)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        // ASCII, the most of any name list, eight bytes at a time.
        std::uint64_t eight = 0;
        if (bytes.size() - at >= sizeof eight) {
            std::memcpy(&eight, bytes.data() + at, sizeof eight);
            // A top bit set in one of the eight bytes makes this non-zero in either machine byte
            // order; the text then goes on character by character from at.
            if ((eight & 0x8080808080808080U) == 0) {
                at += sizeof eight;
                continue;
            }
        }
        if (byteAt(bytes, at) < 0x80) {
            ++at;
            continue;
        }
        const Lead lead = leadOf(byteAt(bytes, at));
        // at is below the size, so the subtraction cannot wrap. A character cut off by the end of
        // the text is refused before its missing bytes are read.
        if (lead.continuations < 0 || bytes.size() - at - 1 < static_cast<std::size_t>(lead.continuations))
            return false;
        for (int k = 1; k <= lead.continuations; ++k) {
            const std::uint8_t next = byteAt(bytes, at + static_cast<std::size_t>(k));
            // Only the first continuation byte has a narrowed range: E0 9F 80 fails because 9F is
            // below A0.
            const std::uint8_t low = k == 1 ? lead.firstLow : 0x80;
            const std::uint8_t high = k == 1 ? lead.firstHigh : 0xBF;
            if (next < low || next > high)
                return false;
        }
        at += 1 + static_cast<std::size_t>(lead.continuations);
    }
    return true;
}

std::string latin1ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::size_t at = 0; at < bytes.size(); ++at)
        appendUtf8(out, byteAt(bytes, at));
    return out;
}

std::optional<ByteOrder> utf16ByteOrder(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE"))
        return ByteOrder::LittleEndian;
    if (bytes.starts_with("\xFE\xFF"))
        return ByteOrder::BigEndian;
    return std::nullopt;
}

// A byte-order mark still in bytes is not skipped: it comes out as U+FEFF.
std::string utf16ToUtf8(std::string_view bytes, ByteOrder order)
{
    const std::size_t units = bytes.size() / 2;
    const auto unitAt = [&](std::size_t index) -> char32_t {
        const std::uint8_t first = byteAt(bytes, 2 * index);
        const std::uint8_t second = byteAt(bytes, 2 * index + 1);
        return order == ByteOrder::LittleEndian ? first | (second << 8) : (first << 8) | second;
    };
    std::string out;
    // A two-byte unit becomes at most three bytes, and a pair's four stay four; the added 3 hold
    // the U+FFFD for an odd last byte.
    out.reserve(bytes.size() * 3 / 2 + 3);
    for (std::size_t index = 0; index < units; ++index) {
        const char32_t unit = unitAt(index);
        if (isHighSurrogate(unit) && index + 1 < units && isLowSurrogate(unitAt(index + 1))) {
            // D83D DE00 gives 10000 + (3D << 10) + 200 = U+1F600.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(index + 1) - 0xDC00));
            ++index;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            // Replaces this unit alone; the next is still read for itself, so D800 0041 gives
            // U+FFFD and "A".
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    if (bytes.size() % 2 != 0)
        appendUtf8(out, kReplacement);
    return out;
}

}
