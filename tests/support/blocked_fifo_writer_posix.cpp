#include "blocked_fifo_writer.h"

#include "system_files.h"

#include <QFile>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace mordwick {

BlockedFifoWriter::BlockedFifoWriter(const QString& path) : path_(path)
{
    makeFifo(path_);
    writer_ = std::thread([this] {
        threadId_ = ::gettid();
        const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CLOEXEC);
        // Released: nothing is written, so no reader's absence can end the test program.
        if (fd >= 0)
            ::close(fd);
    });
}

BlockedFifoWriter::~BlockedFifoWriter()
{
    // Once it was released the FIFO may have no reader again; this open never waits either way.
    const int reader = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer_.join();
    if (reader >= 0)
        ::close(reader);
}

bool BlockedFifoWriter::waitsForReader() const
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
