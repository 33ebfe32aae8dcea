/*
 * Writes the image to a temporary file beside the target, flushes and closes it, then renames it
 * into place. Each step that fails after the file is created goes through one lambda that cleans
 * up and throws.
 */
#include "atomic_write.h"

#include "rom_error.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace mordwick {

namespace {

std::string systemReason()
{
    return std::strerror(errno);
}

}

void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw RomError("the file " + temporary + " cannot be created: " + systemReason());

    auto fail = [&](const std::string& what, bool closeFirst) {
        // The reason is taken first, because close and unlink may change errno. Once close has
        // been tried, closeFirst is false, as the descriptor must not be closed twice.
        const std::string reason = what + ": " + systemReason();
        if (closeFirst)
            ::close(fd);
        ::unlink(temporary.c_str());
        throw RomError(reason);
    };

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("writing " + temporary + " failed", true);
        }
        // write may take fewer bytes than asked; the loop then sends the rest.
        done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so a crash leaves the old file or the whole new one.
    if (::fsync(fd) != 0)
        fail("flushing " + temporary + " failed", true);
    if (::close(fd) != 0)
        fail("closing " + temporary + " failed", false);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        fail("renaming " + temporary + " to " + path + " failed", false);
}

}
