/*
 * Measures the least work a load, show, save, table compare or window opening can take, using
 * plain POSIX calls and bare Qt widgets. Each floor prepares what it needs, then hands a lambda to
 * millisecondsOf, so only the lambda counts. Reads go through an OpenRom that the caller keeps
 * open, while writes open the file by path through openWriteClose. Results nobody needs are fed
 * into sink. A failed system call ends the process, so no figure comes from work half done. The
 * floors that make widgets need a QApplication first.
 */
#include "floors.h"

#include "bare_window.h"
#include "record_fields.h"
#include "record_table.h"
#include "timing.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace mordwick {

namespace {

[[noreturn]] void fail(const char* what, const std::string& path)
{
    // perror adds the reason held in errno, so call this straight after the call that failed.
    std::perror(("bench: " + std::string(what) + " " + path).c_str());
    std::exit(1);
}

// Keeps the compiler from dropping reads whose values nobody uses.
volatile unsigned sink = 0;

// The name list in one read, each line made a text.
QStringList nameTexts(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail("cannot open", path);
    char content[64 * 1024];
    const ssize_t size = ::read(fd, content, sizeof content);
    ::close(fd);
    if (size < 0)
        fail("cannot read", path);
    QStringList texts;
    const QByteArrayView all(content, size);
    // "ab\ncd\n" gives "ab" and "cd": begin goes 0, 3, 6 and the loop ends at the size, so a final
    // newline adds no empty text. A last line without a newline runs to the end of the content.
    for (qsizetype begin = 0; begin < all.size();) {
        qsizetype end = all.indexOf('\n', begin);
        if (end < 0)
            end = all.size();
        texts << QString::fromUtf8(all.sliced(begin, end - begin));
        begin = end + 1;
    }
    return texts;
}

// One open for writing, the writes of write(fd), one checked close: as a save reaches the file.
template <typename Write>
void openWriteClose(const std::string& path, Write&& write)
{
    // Neither O_CREAT nor O_TRUNC: the file must exist, and the bytes that are not written stay as
    // they are.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        fail("cannot open for writing", path);
    write(fd);
    // Some file systems report a failed write only at the close.
    if (::close(fd) != 0)
        fail("cannot close", path);
}

void writeAt(int fd, std::span<const std::uint8_t> bytes, std::int64_t offset, const std::string& path)
{
    // A write cut short counts as a failure too.
    if (::pwrite(fd, bytes.data(), bytes.size(), offset) != static_cast<ssize_t>(bytes.size()))
        fail("cannot write", path);
}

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

// Goes to the file at each call, so it sees what a save has just written; an offset past the end
// ends the bench.
std::uint8_t OpenRom::byteAt(std::int64_t offset) const
{
    unsigned char byte = 0;
    if (::pread(fd_, &byte, 1, offset) != 1)
        fail("cannot read the ROM image at", std::to_string(offset));
    return byte;
}

std::vector<std::uint8_t> OpenRom::table() const
{
    // kTableEnd is one past the table's last byte.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kTableEnd - kTableStart));
    if (::pread(fd_, bytes.data(), bytes.size(), kTableStart) != static_cast<ssize_t>(bytes.size()))
        fail("cannot read the record table of the ROM image at", std::to_string(kTableStart));
    return bytes;
}

double loadFloor(const OpenRom& rom, const QString& romPath, const std::string& namesPath, const QStringList& entries)
{
    QFileSystemWatcher watch;
    const QString romFolder = QFileInfo(romPath).absolutePath();
    // The window owns client once it is the central widget, and client owns the selector and the
    // boxes, so the bare pointers hold until the return.
    QMainWindow window;
    auto* client = new QWidget;
    auto* selector = new QComboBox(client);
    // Record 0's fields: the two selectors stand for Type and Dir?, a text box for each other field.
    std::vector<std::pair<QLineEdit*, int>> boxes; // and the field's first byte
    for (const RecordField& field : recordFields())
        if (field.form != TextForm::Entry)
            boxes.emplace_back(new QLineEdit(client), field.bytes[0]);
    window.setCentralWidget(client);
    window.show();
    QCoreApplication::processEvents();
    // The widgets are already shown, so the clock covers filling them but not making them; no
    // events are processed here, which leaves the repaints out.
    return millisecondsOf([&] {
        sink = sink + rom.table().back();
        sink = sink + static_cast<unsigned>(nameTexts(namesPath).size());
        selector->addItems(entries);
        for (const auto& [box, byte] : boxes)
            box->setText(QString::number(rom.byteAt(recordStart(0) + byte)));
        watch.addPaths({romFolder, romPath});
    });
}

double showFloor(const OpenRom& rom, int record)
{
    return millisecondsOf([&] {
        for (int byte : shownBytes())
            sink = sink + rom.byteAt(recordStart(record) + byte);
    });
}

double saveFloor(const std::string& path, std::int64_t offset, std::uint8_t value)
{
    return millisecondsOf([&] { openWriteClose(path, [&](int fd) { writeAt(fd, std::span(&value, 1), offset, path); }); });
}

double tableReadFloor(const OpenRom& rom)
{
    return millisecondsOf([&] { sink = sink + rom.table().back(); });
}

std::size_t differingBytes(std::span<const std::uint8_t> one, std::span<const std::uint8_t> other)
{
    std::size_t differing = 0;
    // Goes by the length of one: other must be at least as long, and anything beyond that is not
    // compared.
    for (std::size_t at = 0; at < one.size(); ++at)
        differing += one[at] != other[at] ? 1 : 0;
    return differing;
}

double compareFloor(std::span<const std::uint8_t> one, std::span<const std::uint8_t> other)
{
    return millisecondsOf([&] { sink = sink + static_cast<unsigned>(differingBytes(one, other)); });
}

double tableWriteFloor(const std::string& path, std::span<const std::uint8_t> table)
{
    return millisecondsOf([&] { openWriteClose(path, [&](int fd) { writeAt(fd, table, kTableStart, path); }); });
}

double windowFloor(QSize size)
{
    // Declared outside the lambda, so that destroying the window is not timed.
    std::unique_ptr<QMainWindow> window;
    return millisecondsOf([&] {
        window = std::make_unique<QMainWindow>();
        buildBareWindow(*window, size);
        window->show();
        QCoreApplication::processEvents();
    });
}

}
