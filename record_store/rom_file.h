#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The ROM image opened for reading, held from a load until the next load or the end of the
// program. Each read is one byte at its own position straight from the file, so it sees what
// another program may have written since. Moving hands the descriptor over; destruction closes it.
class RomReadHandle {
public:
    RomReadHandle() = default;
    // Throws RomError when the path cannot be opened or is not a regular file.
    static RomReadHandle open(const std::string& path);

    RomReadHandle(RomReadHandle&& other) noexcept;
    RomReadHandle& operator=(RomReadHandle&& other) noexcept;
    RomReadHandle(const RomReadHandle&) = delete;
    RomReadHandle& operator=(const RomReadHandle&) = delete;
    ~RomReadHandle();

    bool isOpen() const { return fd_ >= 0; }
    // The file's current length in bytes; throws RomError.
    std::int64_t size() const;
    // The byte at a 1-based position; throws RomError when nothing is open, the position is
    // below 1 or past the end of the file, or the read fails.
    std::uint8_t readByteAt(std::int64_t position) const;
    // count bytes from a 1-based position in one read; throws RomError as readByteAt does, also
    // when the file ends before the last of them.
    std::vector<std::uint8_t> readBytesAt(std::int64_t position, std::size_t count) const;

private:
    explicit RomReadHandle(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Writes one byte at a 1-based position through a handle of its own, opened for this write only.
// Never creates, truncates or extends the file; checks the write and the close. Throws RomError.
void writeByteAt(const std::string& path, std::int64_t position, std::uint8_t value);
