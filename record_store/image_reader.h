#pragma once

#include "file_identity.h"
#include "platform_file.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace mordwick {

// The ROM image opened for reading, held from a load until the next load, a show that finds the
// image replaced (OpenImage::reopenIfReplaced) or the end of the program. Each read goes straight
// to the file, so it sees what another program may have written since. On a mount that does not
// tell this host of other hosts' writes (FUSE, network shares), the pages cached for the held
// handle may be stale, so each read there opens the path afresh, which makes the mount look
// again, and reads only when that is still the file held. Whether the file has a copier header is
// decided once, by its size when it is opened, and holds for every read of it. Moving hands the
// descriptor over; destruction closes it.
class ImageReader {
public:
    ImageReader() = default;
    // Throws RomError when the path cannot be opened or is not a regular file. Never blocks: a FIFO
    // or a device is refused without being opened.
    static ImageReader open(const std::string& path);

    bool isOpen() const { return file_.isOpen(); }
    // The file's current length in bytes; throws RomError.
    std::int64_t size() const;
    // The file held open, even when no path names it any more; throws RomError.
    FileIdentity identity() const;
    // The file offset of the ROM's first byte (record_table.h's romStartOf) by the size that the
    // file had when it was opened.
    std::int64_t romStart() const { return romStart_; }
    // The byte at an offset; throws RomError when nothing is open, the offset is negative or past
    // the end of the file, or the read fails.
    std::uint8_t readByteAt(std::int64_t offset) const;
    // count bytes from an offset in one read; throws RomError as readByteAt does, also when the
    // file ends before the last of them, and RomReplacedError when a fresh open finds another file.
    std::vector<std::uint8_t> readBytesAt(std::int64_t offset, std::size_t count) const;
    // The same into bytes, as many as it holds.
    void readBytesInto(std::int64_t offset, std::span<std::uint8_t> bytes) const;

private:
    ImageReader(Descriptor file, FileIdentity identity, std::int64_t romStart, std::string freshOpensOf)
        : file_(std::move(file)), identity_(identity), romStart_(romStart), freshOpensOf_(std::move(freshOpensOf))
    {
    }
    // The file, checked to be open.
    const Descriptor& file() const;
    Descriptor file_;
    // An open descriptor always stands for the same file, so its identity is looked up once.
    FileIdentity identity_;
    std::int64_t romStart_ = 0;
    // The path that each read opens afresh; empty where the held handle sees every change.
    std::string freshOpensOf_;
};

}
