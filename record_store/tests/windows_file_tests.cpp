// Windows only: the store's file calls on what Windows has instead of FIFOs and /dev (devices by
// name, named pipes), on paths beyond ASCII and beyond the plain form's length, and on an image
// that other programs change, or may not open, while the store holds it open.
#include "byte_writer.h"
#include "file_checks.h"
#include "image_reader.h"
#include "name_list.h"
#include "path_of_length.h"
#include "rom_error.h"
#include "rom_fixture.h"
#include "windows_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

#include <memory>
#include <vector>

using namespace mordwick;

namespace {

std::wstring wide(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// The server end of a named pipe that no one has connected to.
class PipeServer {
public:
    explicit PipeServer(int number)
        : path_(QStringLiteral("\\\\.\\pipe\\mordwick-tests-%1-%2").arg(GetCurrentProcessId()).arg(number)),
          handle_(CreateNamedPipeW(wide(path_).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_NOWAIT,
                                   PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr))
    {
    }
    ~PipeServer() { CloseHandle(handle_); }
    PipeServer(const PipeServer&) = delete;
    PipeServer& operator=(const PipeServer&) = delete;

    bool isListening() const { return handle_ != INVALID_HANDLE_VALUE; }
    QString path() const { return path_; }
    // What clients wrote into the pipe.
    DWORD bytesWaiting() const
    {
        DWORD waiting = 0;
        PeekNamedPipe(handle_, nullptr, 0, nullptr, &waiting, nullptr);
        return waiting;
    }

private:
    QString path_;
    HANDLE handle_;
};

// Writes the bytes 1 to 4 as an image at path (making its folders) and a name list of "Names" and
// name beside it; then opens, reads and saves the image and reads the names through the store.
void loadAndSaveAt(const QString& path, QChar separator, const std::string& name)
{
    const QString folder = QFileInfo(path).path();
    QVERIFY(QDir().mkpath(folder));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("\x01\x02\x03\x04", 4), qint64{4});
    file.close();
    writeNameList(folder, QByteArray::fromStdString("Names\n" + name + "\n"));

    const ImageReader reader = ImageReader::open(path.toStdString());
    QCOMPARE(reader.readBytesAt(0, 4), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    QCOMPARE(identityAt(path.toStdString()), std::optional<FileIdentity>(reader.identity()));
    {
        ImageWriter writer(path.toStdString(), reader.identity(), reader.romStart());
        const std::uint8_t value = 0x7F;
        std::size_t reached = 0;
        writer.write(1, std::span(&value, 1), reached);
        writer.close();
    }
    QCOMPARE(reader.readByteAt(1), std::uint8_t{0x7F});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\x01\x7F\x03\x04", 4));
    QCOMPARE(readNameList((folder + separator + QStringLiteral("outside.txt")).toStdString()),
             (std::vector<std::string>{"Names", name}));
}

class WindowsFileTests : public QObject {
    Q_OBJECT

private slots:
    void devicesAndPipesAreRefused_data();
    void devicesAndPipesAreRefused();
    void pathBeyondAscii();
    void longPathsTakeTheExtendedForm_data();
    void longPathsTakeTheExtendedForm();
    void imageAtPathOf300Characters_data();
    void imageAtPathOf300Characters();
    void otherProgramsChangeTheHeldImage();
    void openingsSharingNoReadingRefusedWhileHeld_data();
    void openingsSharingNoReadingRefusedWhileHeld();
};

void WindowsFileTests::devicesAndPipesAreRefused_data()
{
    QTest::addColumn<QString>("path"); // empty: a named pipe whose server waits for a client

    QTest::newRow("NUL") << QStringLiteral("NUL");
    QTest::newRow("NUL by its device path") << QStringLiteral("\\\\.\\NUL");
    QTest::newRow("named pipe") << QString();
}

void WindowsFileTests::devicesAndPipesAreRefused()
{
    QFETCH(QString, path);
    // A pipe instance serves one client: each open below gets a server of its own.
    std::vector<std::unique_ptr<PipeServer>> pipes;
    const auto target = [&] {
        if (!path.isEmpty())
            return path.toStdString();
        pipes.push_back(std::make_unique<PipeServer>(static_cast<int>(pipes.size())));
        return pipes.back()->path().toStdString();
    };

    try {
        ImageReader::open(target());
        QFAIL("opened as an image");
    } catch (const RomError& error) {
        QCOMPARE(std::string(error.what()), std::string("it is not a regular file"));
    }
    try {
        readNameList(target());
        QFAIL("read as a name list");
    } catch (const RomError& error) {
        QCOMPARE(std::string(error.what()), std::string("it is not a regular file"));
    }
    // A write checks what it opened before it writes: none of these is the file a record was read from.
    RomFixture rom(64);
    rom.save();
    const FileIdentity image = ImageReader::open(rom.path().toStdString()).identity();
    QVERIFY_THROWS_EXCEPTION(RomReplacedError, ImageWriter(target(), image, 0));
    for (const auto& pipe : pipes) {
        QVERIFY(pipe->isListening());
        QCOMPARE(pipe->bytesWaiting(), DWORD{0});
    }
}

void WindowsFileTests::pathBeyondAscii()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    loadAndSaveAt(dir.filePath(QStringLiteral("Spritë ŝtore 数据/mörđwick Ω.smc")), QLatin1Char('/'), "Ärger");
}

void WindowsFileTests::longPathsTakeTheExtendedForm_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    const QString inFolders = pathOfLength(QStringLiteral("C:\\"), 300);
    QString forwardSlashes = inFolders;
    forwardSlashes.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString relative = pathOfLength(QString(), 300);

    QTest::newRow("forward slashes, as the editor gives paths") << forwardSlashes << QStringLiteral("\\\\?\\") + inFolders;
    QTest::newRow("backslashes") << inFolders << QStringLiteral("\\\\?\\") + inFolders;
    QTest::newRow("with . and ..") << QStringLiteral("C:\\images\\..\\.\\") + inFolders.mid(3)
                                   << QStringLiteral("\\\\?\\") + inFolders;
    QTest::newRow("relative, made full from the current folder")
        << relative << QStringLiteral("\\\\?\\") + QDir::toNativeSeparators(QDir::current().absoluteFilePath(relative));
    QTest::newRow("short, left as it is") << QStringLiteral("C:/images/./game.smc") << QStringLiteral("C:/images/./game.smc");
}

void WindowsFileTests::longPathsTakeTheExtendedForm()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);

    QCOMPARE(QString::fromStdWString(widePath(path.toStdString())), expected);
}

void WindowsFileTests::imageAtPathOf300Characters_data()
{
    QTest::addColumn<QChar>("separator");

    QTest::newRow("forward slashes, as the editor gives paths") << QChar(QLatin1Char('/'));
    QTest::newRow("backslashes") << QChar(QLatin1Char('\\'));
}

void WindowsFileTests::imageAtPathOf300Characters()
{
    QFETCH(QChar, separator);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = pathOfLength(QDir::fromNativeSeparators(dir.path()).replace(QLatin1Char('/'), separator) + separator,
                                      300, separator);
    QCOMPARE(path.size(), 300);
    loadAndSaveAt(path, separator, "Long");
}

void WindowsFileTests::otherProgramsChangeTheHeldImage()
{
    RomFixture rom(64);
    rom.save();
    const QString path = rom.path();
    ImageReader reader = ImageReader::open(path.toStdString());
    const FileIdentity held = reader.identity();

    // Written through a handle that shares only reading, as a program that rewrites the image
    // in place opens it.
    const HANDLE writer = CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    QVERIFY(writer != INVALID_HANDLE_VALUE);
    OVERLAPPED at{};
    at.Offset = 9;
    const char byte = 0x42;
    DWORD written = 0;
    QVERIFY(WriteFile(writer, &byte, 1, &written, &at));
    CloseHandle(writer);
    QCOMPARE(reader.readByteAt(9), std::uint8_t{0x42});

    // Moved away under another name: still the file held, found under that name.
    const QString moved = rom.folder() + QStringLiteral("/moved.smc");
    QVERIFY(MoveFileExW(wide(path).c_str(), wide(moved).c_str(), 0));
    QCOMPARE(identityAt(moved.toStdString()), std::optional<FileIdentity>(held));
    QVERIFY(!identityAt(path.toStdString()));
    QVERIFY(lastLookupFoundNothing());
    QCOMPARE(reader.readByteAt(9), std::uint8_t{0x42});

    // Deleted: the delete succeeds at once, and the file is gone once the store lets go of it.
    QVERIFY(DeleteFileW(wide(moved).c_str()));
    reader = ImageReader();
    QVERIFY(!QFile::exists(moved));
}

}

void WindowsFileTests::openingsSharingNoReadingRefusedWhileHeld_data()
{
    QTest::addColumn<DWORD>("access");
    QTest::addColumn<DWORD>("sharing");
    QTest::addColumn<bool>("whileHeld");

    QTest::newRow("sharing nothing, as .NET's File.Open") << DWORD{GENERIC_READ | GENERIC_WRITE} << DWORD{0} << false;
    QTest::newRow("reading, sharing only writing") << DWORD{GENERIC_READ} << DWORD{FILE_SHARE_WRITE} << false;
    QTest::newRow("writing, sharing reading") << DWORD{GENERIC_WRITE} << DWORD{FILE_SHARE_READ} << true;
    QTest::newRow("deleting, sharing everything")
        << DWORD{DELETE} << DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE} << true;
}

void WindowsFileTests::openingsSharingNoReadingRefusedWhileHeld()
{
    QFETCH(DWORD, access);
    QFETCH(DWORD, sharing);
    QFETCH(bool, whileHeld);
    RomFixture rom(64);
    rom.save();
    const auto open = [&] {
        const HANDLE handle = CreateFileW(wide(rom.path()).c_str(), access, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
        const DWORD error = handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
        return error;
    };

    ImageReader reader = ImageReader::open(rom.path().toStdString());
    QCOMPARE(open(), whileHeld ? DWORD{ERROR_SUCCESS} : DWORD{ERROR_SHARING_VIOLATION});
    reader = ImageReader();
    QCOMPARE(open(), DWORD{ERROR_SUCCESS});
}

QTEST_GUILESS_MAIN(WindowsFileTests)
#include "windows_file_tests.moc"
