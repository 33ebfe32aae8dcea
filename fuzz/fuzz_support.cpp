/*
 * Ends the process on a broken property, and backs scratch files with memory that other code can
 * open through /proc/self/fd while the descriptor stays open.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

namespace mordwick {

void require(bool holds, std::string_view property)
{
    if (holds)
        return;
    std::fprintf(stderr, "Property broken: %.*s\n", static_cast<int>(property.size()), property.data());
    std::abort();
}

ScratchFile::ScratchFile(const char* name)
    : fd_(::memfd_create(name, MFD_CLOEXEC)), path_("/proc/self/fd/" + std::to_string(fd_))
{
    require(fd_ >= 0, "a scratch file can be made");
}

ScratchFile::~ScratchFile()
{
    ::close(fd_);
}

void ScratchFile::clear(std::int64_t length) const
{
    // Cutting to 0 first drops the old bytes, so the file reads as zero throughout once grown;
    // resizing straight to length would keep earlier contents.
    require(::ftruncate(fd_, 0) == 0 && ::ftruncate(fd_, length) == 0, "the scratch file can be resized");
}

void ScratchFile::writeAt(std::int64_t offset, std::string_view bytes) const
{
    const auto written = ::pwrite(fd_, bytes.data(), bytes.size(), offset);
    require(written == static_cast<ssize_t>(bytes.size()), "the scratch file can be written");
}

}
