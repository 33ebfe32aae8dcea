#include "blocked_fifo_opener.h"

#include "system_files.h"

#include <QFile>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace mordwick {

namespace {

int accessOf(BlockedFifoOpener::End end)
{
    return end == BlockedFifoOpener::End::Writer ? O_WRONLY : O_RDONLY;
}

}

BlockedFifoOpener::BlockedFifoOpener(const QString& path, End end) : path_(path), end_(end)
{
    makeFifo(path_);
    opener_ = std::thread([this] {
        threadId_ = ::gettid();
        const int fd = ::open(QFile::encodeName(path_).constData(), accessOf(end_) | O_CLOEXEC);
        // Released: nothing is written or read, so no other end's absence can end the test program.
        if (fd >= 0)
            ::close(fd);
    });
}

BlockedFifoOpener::~BlockedFifoOpener()
{
    // The other end, opened without waiting: it releases the opener if it still waits, and fails
    // harmlessly (a writer with no reader) if it does not.
    const int other = ::open(QFile::encodeName(path_).constData(),
                             (end_ == End::Writer ? O_RDONLY : O_WRONLY) | O_NONBLOCK | O_CLOEXEC);
    opener_.join();
    if (other >= 0)
        ::close(other);
}

bool BlockedFifoOpener::waitsInOpen() const
{
    const long id = threadId_;
    if (id == 0)
        return false;
    // The number of the call that the thread is blocked in, or "running".
    QFile call(QStringLiteral("/proc/self/task/%1/syscall").arg(id));
    if (!call.open(QIODevice::ReadOnly))
        return false;
    return call.readLine().split(' ').value(0).toLong() == SYS_openat;
}

}
