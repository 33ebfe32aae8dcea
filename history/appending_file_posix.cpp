/*
 * Appends to a history and puts whole files in place through POSIX calls. An AppendingFile owns
 * one descriptor, on which its lock, writes and lookups work. createWhole and replaceFile go
 * another way: writtenBeside makes and flushes a complete temporary file, a link or rename gives
 * it the wanted name, and the folder is flushed last. Until that link or rename, nothing at the
 * wanted path changes.
 */
#include "appending_file.h"

#include "platform_file.h"
#include "rom_error.h"

#include <cerrno>
#include <atomic>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mordwick {

namespace {

int descriptorOf(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

struct stat statOf(int file)
{
    struct stat info {};
    if (::fstat(file, &info) != 0)
        throw RomError("it cannot be looked up: " + systemReason());
    return info;
}

void writeWhole(int file, std::string_view text, const std::string& path)
{
    std::size_t done = 0;
    // write() may take fewer bytes than it was given: of 10 bytes with 6 taken, the next call gets
    // the last 4. A write of nothing counts as a failure, since repeating it could loop forever.
    while (done < text.size()) {
        const ssize_t written = ::write(file, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw RomError(path + " cannot be written: " + (written < 0 ? systemReason() : std::string("nothing was written")));
        done += static_cast<std::size_t>(written);
    }
}

std::string folderOf(const std::string& path)
{
    // "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}

AppendingFile::AppendingFile(const std::string& path)
{
    // Looked at first: opening a FIFO, even without waiting, would release a program at its other end.
    struct stat there {};
    if (::stat(path.c_str(), &there) != 0)
        throw RomError("it cannot be opened for appending: " + systemReason());
    if (!S_ISREG(there.st_mode))
        throw RomError("it is not a regular file");
    // path may name something else by now: O_NONBLOCK keeps the open from hanging on it, and the
    // check below asks the descriptor itself.
    const int file = ::open(path.c_str(), O_RDWR | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        throw RomError("it cannot be opened for appending: " + systemReason());
    handle_ = file;
    if (!S_ISREG(statOf(file).st_mode))
        throw RomError("it is not a regular file");
}

AppendingFile::~AppendingFile()
{
    // Closing also gives up the lock, which was taken through this descriptor; an object moved
    // from holds -1 and closes nothing.
    if (handle_ != -1)
        ::close(descriptorOf(handle_));
}

bool AppendingFile::tryLock()
{
    for (;;) {
        if (::flock(descriptorOf(handle_), LOCK_EX | LOCK_NB) == 0)
            return true;
        // Only EWOULDBLOCK means that another holds the lock. Any other error counts as held, so
        // that lock() does not wait out its time for nothing.
        if (errno != EINTR)
            return errno != EWOULDBLOCK;
    }
}

FileIdentity AppendingFile::identity() const
{
    const struct stat info = statOf(descriptorOf(handle_));
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::int64_t AppendingFile::size() const
{
    return statOf(descriptorOf(handle_)).st_size;
}

void AppendingFile::append(std::string_view text)
{
    // Not repeated for the rest as in writeWhole: a second call could land behind another
    // program's line and split this one.
    const ssize_t written = ::write(descriptorOf(handle_), text.data(), text.size());
    if (written != static_cast<ssize_t>(text.size()))
        throw RomError("it cannot be written: " + (written < 0 ? systemReason() : std::string("only part of a line was written")));
}

void AppendingFile::flushToDisk()
{
    if (::fsync(descriptorOf(handle_)) != 0)
        throw RomError("it cannot be flushed to the disk: " + systemReason());
}

namespace {

// Numbers the files made beside, so that two threads never write one.
std::atomic<unsigned> madeBeside{0};

// A new file beside path with content, flushed to the disk; its path.
std::string writtenBeside(const std::string& path, std::string_view content)
{
    // In the folder of path, since link and rename cannot cross file systems: "h" in process 42
    // first gives "h.42-1.new".
    std::string temporary = path + "." + std::to_string(::getpid()) + "-" + std::to_string(++madeBeside) + ".new";
    // Never one that is linked to a history already: a leftover of a program that ended is removed.
    ::unlink(temporary.c_str());
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (file < 0)
        throw RomError(temporary + " cannot be made: " + systemReason());
    try {
        writeWhole(file, content, temporary);
        if (::fsync(file) != 0)
            throw RomError(temporary + " cannot be flushed to the disk: " + systemReason());
    } catch (const RomError&) {
        ::close(file);
        ::unlink(temporary.c_str());
        throw;
    }
    // Some file systems report a failed write only at close.
    if (::close(file) != 0) {
        const std::string reason = systemReason();
        ::unlink(temporary.c_str());
        throw RomError(temporary + " cannot be written: " + reason);
    }
    return temporary;
}

// The rename or link itself reaches the disk with its folder.
void flushFolderOf(const std::string& path)
{
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

}

bool createWhole(const std::string& path, std::string_view content)
{
    const std::string temporary = writtenBeside(path, content);
    // link() never replaces what is at path.
    const bool made = ::link(temporary.c_str(), path.c_str()) == 0;
    const bool there = !made && errno == EEXIST;
    // Taken before unlink can change errno.
    const std::string reason = systemReason();
    ::unlink(temporary.c_str());
    if (!made && !there)
        throw RomError(path + " cannot be made: " + reason);
    flushFolderOf(path);
    return made;
}

void replaceFile(const std::string& path, std::string_view content)
{
    const std::string temporary = writtenBeside(path, content);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = systemReason();
        ::unlink(temporary.c_str());
        throw RomError(path + " cannot be replaced: " + reason);
    }
    flushFolderOf(path);
}

}
