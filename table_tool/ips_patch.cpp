/*
 * Builds an IPS patch in memory from the runs of bytes in which two images differ. Both limits of
 * the format are checked before the first byte is put out, so a patch is either complete or
 * refused with a RomError. Each run then becomes one or more records, and a shorter edited image
 * adds its length at the end.
 */
#include "ips_patch.h"

#include "changed_runs.h"
#include "rom_error.h"
#include "text_forms.h"

#include <algorithm>
#include <string_view>

namespace mordwick {

namespace {

constexpr std::int64_t kEofOffset = 0x454F46;
constexpr std::int64_t kMaxRecordLength = 0xFFFF;
// A record's offset and length take five bytes, so unchanged bytes up to that many between two
// changes cost less inside one record than a record of their own.
constexpr std::int64_t kLongestJoinedGap = 5;

void appendText(std::vector<std::uint8_t>& patch, std::string_view text)
{
    patch.insert(patch.end(), text.begin(), text.end());
}

void appendBigEndian(std::vector<std::uint8_t>& patch, std::int64_t value, int bytes)
{
    // Highest byte first: 0x012345 in 3 bytes gives shifts 16, 8 and 0, so 01 23 45. Bits above
    // the bytes asked for are dropped, so the value has to fit.
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        patch.push_back(static_cast<std::uint8_t>(value >> shift));
}

}

std::vector<std::uint8_t> makeIpsPatch(std::span<const std::uint8_t> clean, std::span<const std::uint8_t> edited)
{
    const auto size = static_cast<std::int64_t>(edited.size());
    const auto runs = changedRuns(clean, edited, kLongestJoinedGap);
    if (!runs.empty() && runs.back().end > kIpsMaxSize) {
        const auto reach = static_cast<std::size_t>(kIpsMaxSize);
        // The last run may begin before the limit, so only the parts past it are compared again,
        // with no gaps joined, to name the first byte out of reach. A clean image that ends
        // earlier gives an empty part.
        const std::int64_t first = changedRuns(clean.subspan(std::min(reach, clean.size())), edited.subspan(reach), 0).front().start;
        throw RomError("it changes the byte at " + plainHex(static_cast<std::uint64_t>(kIpsMaxSize + first)) + ", past "
                       + plainHex(static_cast<std::uint64_t>(kIpsMaxSize - 1)) + ", where IPS's 3-byte offsets end; a BPS patch has no such limit");
    }
    if (edited.size() < clean.size() && size >= kIpsMaxSize)
        throw RomError("it is " + std::to_string(size) + " bytes, shorter than the clean image, and IPS's 3-byte length to cut to"
                       " holds at most " + std::to_string(kIpsMaxSize - 1) + "; a BPS patch has no such limit");
    std::vector<std::uint8_t> patch;
    appendText(patch, "PATCH");
    for (const ByteRun& run : runs) {
        std::int64_t at = run.start;
        while (at < run.end) {
            // Byte at - 1 is written again with its edited value, which changes nothing.
            if (at == kEofOffset)
                --at;
            // A run of 70000 bytes takes records of 65535 and 4465. After a step back the length
            // is at least 2, so the loop still moves past kEofOffset.
            const std::int64_t length = std::min(kMaxRecordLength, run.end - at);
            appendBigEndian(patch, at, 3);
            appendBigEndian(patch, length, 2);
            const auto from = edited.begin() + at;
            patch.insert(patch.end(), from, from + length);
            at += length;
        }
    }
    appendText(patch, "EOF");
    if (edited.size() < clean.size())
        appendBigEndian(patch, size, 3);
    return patch;
}

}
