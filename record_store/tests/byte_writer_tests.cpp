#include "byte_writer.h"

#include "blocked_fifo_opener.h"
#include "image_reader.h"
#include "rom_error.h"
#include "rom_fixture.h"

#include <QFile>
#include <QTest>

using namespace mordwick;

using Replacement = RomFixture::Replacement;

class ByteWriterTests : public QObject {
    Q_OBJECT

private slots:
    void writeGoesOnlyIntoTheExpectedFile_data();
    void writeGoesOnlyIntoTheExpectedFile();
    void fifoWithAWaitingReaderIsNeverOpened();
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
        writeByteAt(rom.path().toStdString(), 4, 0x07, shown.identity());
        QFAIL("the byte was written");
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

    QVERIFY_THROWS_EXCEPTION(RomReplacedError, writeByteAt(rom.path().toStdString(), 4, 0x07, shown.identity()));

    QVERIFY(reader.waitsInOpen());
}

QTEST_GUILESS_MAIN(ByteWriterTests)
#include "byte_writer_tests.moc"
