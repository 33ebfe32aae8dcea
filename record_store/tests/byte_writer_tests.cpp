#include "byte_writer.h"

#include "blocked_fifo_opener.h"
#include "image_reader.h"
#include "platform_file.h"
#include "rom_error.h"
#include "rom_fixture.h"
#include "system_files.h"

#include <QFile>
#include <QTest>

#include <optional>

using namespace mordwick;

using Replacement = RomFixture::Replacement;

Q_DECLARE_METATYPE(Access)
Q_DECLARE_METATYPE(BlockedFifoOpener::End)

class ByteWriterTests : public QObject {
    Q_OBJECT

private slots:
    void writeGoesOnlyIntoTheExpectedFile_data();
    void writeGoesOnlyIntoTheExpectedFile();
    void fifoWithAWaitingReaderIsNeverOpened();
    void writersTakeTurns();
    void openLooksBeforeItOpens_data();
    void openLooksBeforeItOpens();
};

void ByteWriterTests::writeGoesOnlyIntoTheExpectedFile_data()
{
    addReplacementRows();
}

void ByteWriterTests::writeGoesOnlyIntoTheExpectedFile()
{
    QFETCH(Replacement, replacement);
    QFETCH(QString, reason);
    if (const char* why = RomFixture::cannotReplace(replacement))
        QSKIP(why);
    RomFixture rom(64);
    rom.save();
    // Held open as the editor holds the image, so that no new file can take its identity.
    const ImageReader shown = ImageReader::open(rom.path().toStdString());
    const QString kept = rom.keepFileOnDisk();
    rom.replaceOnDisk(replacement);

    try {
        const ImageWriter writer(rom.path().toStdString(), shown.identity(), shown.romStart());
        QFAIL("the file was opened for writing");
    } catch (const RomReplacedError& error) {
        QCOMPARE(QString::fromStdString(error.what()), reason);
    }
    QCOMPARE(fileBytesAt(kept), QByteArray(64, '\0'));
    if (replacement == Replacement::RenamedOver || replacement == Replacement::RemovedAndWrittenAnew)
        QCOMPARE(rom.fileBytes(), QByteArray(64, '\0'));
}

// A program that drains a pipe waits in its open for a writer; opening the FIFO for writing, even
// without waiting, would release it into reading nothing.
void ByteWriterTests::fifoWithAWaitingReaderIsNeverOpened()
{
    if (const char* why = RomFixture::cannotReplace(Replacement::Fifo))
        QSKIP(why);
    RomFixture rom(64);
    rom.save();
    const ImageReader shown = ImageReader::open(rom.path().toStdString());
    QVERIFY(QFile::remove(rom.path()));
    const BlockedFifoOpener reader(rom.path(), BlockedFifoOpener::End::Reader);
    QTRY_VERIFY(reader.waitsInOpen());

    QVERIFY_THROWS_EXCEPTION(RomReplacedError, ImageWriter(rom.path().toStdString(), shown.identity(), shown.romStart()));

    QVERIFY(reader.waitsInOpen());
}

void ByteWriterTests::openLooksBeforeItOpens_data()
{
    QTest::addColumn<Access>("access");
    QTest::addColumn<BlockedFifoOpener::End>("waiting");
    QTest::newRow("for reading, a writer waiting") << Access::Read << BlockedFifoOpener::End::Writer;
    QTest::newRow("for writing, a reader waiting") << Access::ReadWrite << BlockedFifoOpener::End::Reader;
}

// However late a FIFO takes the path, the open itself never opens it: the handle that comes back
// only tells what is there, and the program waiting at the other end stays waiting.
void ByteWriterTests::openLooksBeforeItOpens()
{
#ifdef __linux__
    QFETCH(Access, access);
    QFETCH(BlockedFifoOpener::End, waiting);
    RomFixture rom(64);
    const BlockedFifoOpener other(rom.path(), waiting);
    QTRY_VERIFY(other.waitsInOpen());

    const Descriptor file = openWithoutBlocking(rom.path().toStdString(), access);

    QVERIFY(file.isOpen());
    QVERIFY(!factsOf(file).regular);
    QCOMPARE(openDescriptorsTo(rom.path()), 1);
    QCOMPARE(openedDescriptorsTo(rom.path()), 0);
#else
    QSKIP("looks through a handle that opens nothing (O_PATH), which Linux has");
#endif
}

// Two writers of this program, in one process or two, never write into one image at once: the
// second waits for the first to close, and gives up, having written nothing, when it does not.
void ByteWriterTests::writersTakeTurns()
{
    RomFixture rom(64);
    rom.save();
    const ImageReader shown = ImageReader::open(rom.path().toStdString());
    const std::string path = rom.path().toStdString();
    std::optional<ImageWriter> first(std::in_place, path, shown.identity(), shown.romStart());

    try {
        const ImageWriter second(path, shown.identity(), shown.romStart());
        QFAIL("two writers held the image at once");
    } catch (const RomError& error) {
        QCOMPARE(std::string(error.what()), std::string("another program is writing it: it stayed locked for 3 s"));
    }

    first->close();
    first.reset();
    ImageWriter second(path, shown.identity(), shown.romStart());
    const std::uint8_t value = 9;
    std::size_t reached = 0;
    second.write(5, std::span(&value, 1), reached);
    second.close();
    QCOMPARE(rom.fileBytes().at(5), '\x09');
}

QTEST_GUILESS_MAIN(ByteWriterTests)
#include "byte_writer_tests.moc"
