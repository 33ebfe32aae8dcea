#include "floors.h"

#include "bare_window.h"
#include "record_table.h"
#include "timing.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const char* what, const std::string& path)
{
    std::perror(("bench: " + std::string(what) + " " + path).c_str());
    std::exit(1);
}

// Keeps the compiler from dropping reads whose values nobody uses.
volatile unsigned sink = 0;

}

OpenRom::OpenRom(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
    if (fd_ < 0)
        fail("cannot open", path);
}

OpenRom::~OpenRom()
{
    ::close(fd_);
}

std::uint8_t OpenRom::byteAt(std::int64_t offset) const
{
    unsigned char byte = 0;
    if (::pread(fd_, &byte, 1, offset) != 1)
        fail("cannot read the ROM image at", std::to_string(offset));
    return byte;
}

std::vector<std::uint8_t> OpenRom::table() const
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kTableEnd - kTableStart));
    if (::pread(fd_, bytes.data(), bytes.size(), kTableStart) != static_cast<ssize_t>(bytes.size()))
        fail("cannot read the record table of the ROM image at", std::to_string(kTableStart));
    return bytes;
}

double loadFloor(const OpenRom& rom, const QStringList& entries)
{
    QMainWindow window;
    auto* selector = new QComboBox;
    window.setCentralWidget(selector);
    window.show();
    QCoreApplication::processEvents();
    return millisecondsOf([&] {
        sink = sink + rom.table().back();
        selector->addItems(entries);
    });
}

double showFloor(const OpenRom& rom, int record)
{
    return millisecondsOf([&] {
        for (int byte : kShownBytes)
            sink = sink + rom.byteAt(recordStart(record) + byte);
    });
}

double saveFloor(const std::string& path, int record, const RecordBytes& bytes)
{
    return millisecondsOf([&] {
        for (int byte : kShownBytes) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0 || ::pwrite(fd, &bytes[static_cast<std::size_t>(byte)], 1, recordStart(record) + byte) != 1
                || ::close(fd) != 0)
                fail("cannot write", path);
        }
    });
}

double windowFloor(QSize size)
{
    std::unique_ptr<QMainWindow> window;
    return millisecondsOf([&] {
        window = std::make_unique<QMainWindow>();
        buildBareWindow(*window, size);
        window->show();
        QCoreApplication::processEvents();
    });
}
