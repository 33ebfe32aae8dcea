#include "ips_patch.h"

#include "changed_runs.h"
#include "rom_error.h"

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
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        patch.push_back(static_cast<std::uint8_t>(value >> shift));
}

}

std::vector<std::uint8_t> makeIpsPatch(std::span<const std::uint8_t> clean, std::span<const std::uint8_t> edited)
{
    if (static_cast<std::int64_t>(edited.size()) > kIpsMaxSize)
        throw RomError("it is larger than an IPS patch can reach (" + std::to_string(edited.size())
                       + " bytes; at most " + std::to_string(kIpsMaxSize) + ")");
    std::vector<std::uint8_t> patch;
    appendText(patch, "PATCH");
    for (const ByteRun& run : changedRuns(clean, edited, kLongestJoinedGap)) {
        std::int64_t at = run.start;
        while (at < run.end) {
            // Byte at - 1 is written again with its edited value, which changes nothing.
            if (at == kEofOffset)
                --at;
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
        appendBigEndian(patch, static_cast<std::int64_t>(edited.size()), 3);
    return patch;
}

}
