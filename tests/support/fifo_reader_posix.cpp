#include "fifo_reader.h"

#include "system_files.h"

#include <QFile>

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace mordwick {

FifoReader::FifoReader(const QString& path) : path_(path), handle_(-1)
{
    makeFifo(path_);
    // Open without waiting for a writer; poll then waits for one, since it tells of a writer's
    // close only after a writer came.
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    handle_ = fd;
    if (fd < 0)
        return;
    reader_ = std::thread([this, fd] {
        std::array<char, 1 << 16> piece{};
        pollfd wait{fd, POLLIN, 0};
        while (::poll(&wait, 1, -1) >= 0 || errno == EINTR) {
            const ssize_t got = ::read(fd, piece.data(), piece.size());
            if (got > 0)
                bytes_.append(piece.data(), got);
            else if (got == 0 || (errno != EAGAIN && errno != EINTR))
                break;
        }
    });
}

FifoReader::~FifoReader()
{
    takeAll();
}

QByteArray FifoReader::takeAll()
{
    if (reader_.joinable()) {
        const int own = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (own >= 0)
            ::close(own);
        reader_.join();
    }
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
    handle_ = -1;
    return bytes_;
}

QString fifoPath(const QString& folder, const QString& name)
{
    return folder + '/' + name;
}

}
