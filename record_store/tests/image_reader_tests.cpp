/*
 * Checks what ImageReader::open refuses: a missing file, a folder, a FIFO and devices, the special
 * files without waiting for their other end. The fixtures are never saved, so their path is free
 * for whatever a test puts there.
 */
#include "blocked_fifo_opener.h"
#include "image_reader.h"
#include "rom_error.h"
#include "rom_fixture.h"

#include <QFile>
#include <QTest>

#include <string>

using namespace mordwick;

class ImageReaderTests : public QObject {
    Q_OBJECT

private slots:
    void openRefusesMissingFileAndFolder();
    void openRefusesSpecialFilesWithoutWaiting_data();
    void openRefusesSpecialFilesWithoutWaiting();
    void openLeavesAFifosWriterWaiting();
};

void ImageReaderTests::openRefusesMissingFileAndFolder()
{
    RomFixture rom(64);
    QVERIFY_THROWS_EXCEPTION(RomError, ImageReader::open(rom.path().toStdString()));
    QVERIFY_THROWS_EXCEPTION(RomError, ImageReader::open(rom.folder().toStdString()));
}

void ImageReaderTests::openRefusesSpecialFilesWithoutWaiting_data()
{
    QTest::addColumn<QString>("target"); // what path names; empty: a FIFO that no one writes to

    QTest::newRow("FIFO") << QString();
    QTest::newRow("character device") << QStringLiteral("/dev/null");
    QTest::newRow("link to an endless device") << QStringLiteral("/dev/zero");
}

void ImageReaderTests::openRefusesSpecialFilesWithoutWaiting()
{
    QFETCH(QString, target);
    if (!systemHasPosixSpecialFiles())
        QSKIP(kNoPosixSpecialFiles);
    RomFixture rom(64);
    // The rows with a target reach their device through a link at the fixture's path, so open has
    // to judge what the link leads to, not the link.
    if (target.isEmpty())
        makeFifo(rom.path());
    else
        QVERIFY(QFile::link(target, rom.path()));

    try {
        // No one writes to the FIFO, so an open that waits would block here instead of throwing.
        ImageReader::open(rom.path().toStdString());
        QFAIL("a file that is not a regular file was opened");
    } catch (const RomError& error) {
        // The exact reason is compared, so a failure with another cause does not pass for this
        // one.
        QCOMPARE(std::string(error.what()), std::string("it is not a regular file"));
    }
}

void ImageReaderTests::openLeavesAFifosWriterWaiting()
{
    if (!systemHasPosixSpecialFiles())
        QSKIP(kNoPosixSpecialFiles);
    RomFixture rom(64);
    const BlockedFifoOpener writer(rom.path(), BlockedFifoOpener::End::Writer);
    // The writer gets to its open in its own time. Until it waits there, the last check would say
    // nothing about what ImageReader::open did.
    QTRY_VERIFY(writer.waitsInOpen());

    QVERIFY_THROWS_EXCEPTION(RomError, ImageReader::open(rom.path().toStdString()));

    // Not opened even for a moment, so the writer was not let through to a pipe with no reader.
    QVERIFY(writer.waitsInOpen());
}

QTEST_GUILESS_MAIN(ImageReaderTests)
#include "image_reader_tests.moc"
