/*
 * Applies IPS and BPS patches held in memory and turns a broken patch into an error text instead
 * of an exception. The public functions at the end wrap internal ones that walk the patch with a
 * running position and call need() before they trust a length or an offset. A failed check throws
 * from any depth, and the wrapper then drops whatever was built so far. The BPS path settles the
 * checksums of the patch and the source before it runs an action, and that of the target once all
 * actions are done.
 */
#include "patch_appliers.h"

#include "bps_patch.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace mordwick {

namespace {

// A patch that breaks its format, found deep in a patcher; caught where the patcher returns.
struct BrokenPatch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void need(bool holds, const std::string& what)
{
    if (!holds)
        throw BrokenPatch(what);
}

// Checks its own bounds, so callers may read at any position the walk has reached. With bytes 01
// 02 03 the value grows 0x01, 0x0102, 0x010203.
std::int64_t bigEndian(std::span<const std::uint8_t> patch, std::size_t at, int bytes)
{
    need(at + static_cast<std::size_t>(bytes) <= patch.size(), "the patch ends inside a record");
    std::int64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | patch[at + static_cast<std::size_t>(i)];
    return value;
}

// Makes no bounds check: bpsApplied calls it only for the last twelve bytes, after it has checked
// the patch's size.
std::uint32_t littleEndian(std::span<const std::uint8_t> patch, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | patch[at + static_cast<std::size_t>(i)];
    return value;
}

IpsApplied ipsApplied(std::vector<std::uint8_t> file, std::span<const std::uint8_t> patch)
{
    need(patch.size() >= 5 && std::equal(patch.begin(), patch.begin() + 5, "PATCH"), "no PATCH at the start");
    IpsApplied applied;
    std::size_t at = 5;
    while (true) {
        const std::int64_t offset = bigEndian(patch, at, 3);
        at += 3;
        // The end marker is tested before a length is read, so no record can have this offset.
        // Bytes after the marker must be exactly one three-byte length.
        if (offset == 0x454F46) {
            if (at == patch.size())
                break;
            const std::int64_t length = bigEndian(patch, at, 3);
            need(at + 3 == patch.size(), "bytes after the length to cut to");
            file.resize(static_cast<std::size_t>(length));
            break;
        }
        std::int64_t length = bigEndian(patch, at, 2);
        at += 2;
        // A stored length of 0 marks a run: a second two-byte field holds the count, and a single
        // data byte follows it.
        const bool run = length == 0;
        if (run) {
            length = bigEndian(patch, at, 2);
            at += 2;
        }
        need(at + (run ? 1 : static_cast<std::size_t>(length)) <= patch.size(), "the patch ends inside a record");
        const auto end = static_cast<std::size_t>(offset + length);
        // A record past the end grows the file; bytes between the old end and the record's offset
        // become zero.
        if (file.size() < end)
            file.resize(end);
        for (std::int64_t i = 0; i < length; ++i)
            file[static_cast<std::size_t>(offset + i)] = patch[at + (run ? 0 : static_cast<std::size_t>(i))];
        at += run ? 1 : static_cast<std::size_t>(length);
        applied.records.push_back({offset, length, run});
    }
    applied.result = std::move(file);
    return applied;
}

// The low seven bits come first, and a set high bit ends the number. Each further byte also adds
// the new shift, so no value has two encodings: 00 80 gives 0, then 128 is added, then 0 * 128,
// which makes 128.
std::uint64_t bpsNumberAt(std::span<const std::uint8_t> patch, std::size_t& at)
{
    std::uint64_t value = 0;
    std::uint64_t shift = 1;
    while (true) {
        need(at < patch.size(), "the patch ends inside a number");
        const std::uint8_t byte = patch[at++];
        value += (byte & 0x7F) * shift;
        if ((byte & 0x80) != 0)
            return value;
        shift <<= 7;
        value += shift;
    }
}

std::vector<std::uint8_t> bpsApplied(std::span<const std::uint8_t> source, std::span<const std::uint8_t> patch)
{
    // The least a patch can hold: the four-byte mark, three numbers of one byte each and three
    // CRC32s of four.
    need(patch.size() >= 4 + 3 + 12 && std::equal(patch.begin(), patch.begin() + 4, "BPS1"), "no BPS1 at the start");
    const std::size_t actionsEnd = patch.size() - 12;
    // The patch's own CRC32 covers all before it, the other two CRC32s included.
    need(littleEndian(patch, actionsEnd + 8) == crc32Of(patch.first(actionsEnd + 8)), "the patch's own CRC32 is wrong");
    need(littleEndian(patch, actionsEnd) == crc32Of(source), "the source's CRC32 is not the one in the patch");
    std::size_t at = 4;
    need(bpsNumberAt(patch, at) == source.size(), "the source's size is not the one in the patch");
    const std::uint64_t targetSize = bpsNumberAt(patch, at);
    at += bpsNumberAt(patch, at);
    std::vector<std::uint8_t> target;
    std::int64_t sourceRelative = 0;
    std::int64_t targetRelative = 0;
    // The lowest bit is the sign and the rest the distance, so 5 moves the offset back by 2. The
    // offset is kept between actions of the same kind.
    const auto relative = [&](std::int64_t& offset) {
        const std::uint64_t number = bpsNumberAt(patch, at);
        const auto distance = static_cast<std::int64_t>(number >> 1);
        offset += (number & 1) != 0 ? -distance : distance;
    };
    while (at < actionsEnd) {
        const std::uint64_t number = bpsNumberAt(patch, at);
        // The low two bits choose the action and the rest is the length less one: 4 is a
        // SourceRead of 2 bytes.
        const std::uint64_t length = (number >> 2) + 1;
        need(target.size() + length <= targetSize, "an action goes past the target's size");
        switch (number & 3) {
        case 0: // SourceRead: the source's bytes at the same offset
            need(target.size() + length <= source.size(), "SourceRead past the end of the source");
            target.insert(target.end(), source.begin() + static_cast<std::ptrdiff_t>(target.size()),
                          source.begin() + static_cast<std::ptrdiff_t>(target.size() + length));
            break;
        case 1: // TargetRead: the bytes that follow
            need(at + length <= actionsEnd, "TargetRead past the actions");
            target.insert(target.end(), patch.begin() + static_cast<std::ptrdiff_t>(at),
                          patch.begin() + static_cast<std::ptrdiff_t>(at + length));
            at += length;
            break;
        case 2: // SourceCopy: from a moving offset into the source
            relative(sourceRelative);
            need(sourceRelative >= 0 && static_cast<std::uint64_t>(sourceRelative) + length <= source.size(),
                 "SourceCopy outside the source");
            for (std::uint64_t i = 0; i < length; ++i)
                target.push_back(source[static_cast<std::size_t>(sourceRelative++)]);
            break;
        default: // TargetCopy: from a moving offset into what is made so far
            relative(targetRelative);
            // Checked and copied byte by byte, since the copy may read bytes that it has just
            // written: from the last byte made, a length of 5 repeats that byte five times.
            for (std::uint64_t i = 0; i < length; ++i) {
                need(targetRelative >= 0 && static_cast<std::size_t>(targetRelative) < target.size(),
                     "TargetCopy outside what is made");
                target.push_back(target[static_cast<std::size_t>(targetRelative++)]);
            }
            break;
        }
    }
    // Numbers are bounded by the whole patch, not by actionsEnd, so one could have been read out
    // of the CRC32s.
    need(at == actionsEnd, "the last action runs into the CRC32s");
    need(target.size() == targetSize, "the actions make fewer bytes than the target's size");
    need(littleEndian(patch, actionsEnd + 4) == crc32Of(target), "the target's CRC32 is wrong");
    return target;
}

}

IpsApplied applyIps(std::vector<std::uint8_t> file, std::span<const std::uint8_t> patch)
{
    try {
        return ipsApplied(std::move(file), patch);
    } catch (const std::exception& broken) {
        return {{}, {}, broken.what()};
    }
}

// When it returns none, at has already moved over the bytes that were read.
std::optional<std::uint64_t> readBpsNumber(std::span<const std::uint8_t> patch, std::size_t& at)
{
    try {
        return bpsNumberAt(patch, at);
    } catch (const BrokenPatch&) {
        return std::nullopt;
    }
}

// Catches every standard exception, so a failed allocation is reported as an error too.
BpsApplied applyBps(std::span<const std::uint8_t> source, std::span<const std::uint8_t> patch)
{
    try {
        return {bpsApplied(source, patch), {}};
    } catch (const std::exception& broken) {
        return {{}, broken.what()};
    }
}

}
