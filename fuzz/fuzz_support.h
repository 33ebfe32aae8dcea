#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mordwick {

// Ends the run with a message when a property does not hold; libFuzzer then keeps the input.
void require(bool holds, std::string_view property);

// A file in memory that the code under test opens by its path, as it would open one on disk.
// Nothing is left behind when the process ends.
class ScratchFile {
public:
    explicit ScratchFile(const char* name);
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile();

    const std::string& path() const { return path_; }
    // Makes the file length bytes long, all zero.
    void clear(std::int64_t length) const;
    // Writes bytes at a file offset inside the file.
    void writeAt(std::int64_t offset, std::string_view bytes) const;

private:
    int fd_;
    std::string path_;
};

}
