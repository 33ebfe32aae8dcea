/*
 * Tests what the file layer refuses: opening something that is not a regular file, and writing a
 * byte into a file other than the one the caller holds. The write test takes an identity from an
 * open handle, replaces the file at the path, then checks the reason given and that the original's
 * bytes are unchanged. Each test builds its own 64-byte RomFixture, and only the write test saves
 * it as a file.
 */
#include "rom_error.h"
#include "rom_file.h"
#include "rom_fixture.h"

#include <QFile>
#include <QTest>

#include <string>

using Replacement = RomFixture::Replacement;

class RomFileTests : public QObject {
    Q_OBJECT

private slots:
    void openRefusesMissingFileAndFolder();
    void openRefusesSpecialFilesWithoutWaiting_data();
    void openRefusesSpecialFilesWithoutWaiting();
    void writeGoesOnlyIntoTheExpectedFile_data();
    void writeGoesOnlyIntoTheExpectedFile();
};

void RomFileTests::openRefusesMissingFileAndFolder()
{
    // The fixture is not saved, so its path names no file yet, while its folder exists.
    RomFixture rom(64);
    QVERIFY_THROWS_EXCEPTION(RomError, RomReadHandle::open(rom.path().toStdString()));
    QVERIFY_THROWS_EXCEPTION(RomError, RomReadHandle::open(rom.folder().toStdString()));
}

void RomFileTests::openRefusesSpecialFilesWithoutWaiting_data()
{
    QTest::addColumn<QString>("target"); // what path names; empty: a FIFO that no one writes to

    QTest::newRow("FIFO") << QString();
    QTest::newRow("character device") << QStringLiteral("/dev/null");
    QTest::newRow("link to an endless device") << QStringLiteral("/dev/zero");
}

void RomFileTests::openRefusesSpecialFilesWithoutWaiting()
{
    QFETCH(QString, target);
    RomFixture rom(64);
    if (target.isEmpty())
        makeFifo(rom.path());
    else
        QVERIFY(QFile::link(target, rom.path()));

    try {
        // A plain blocking open of a FIFO for reading waits for a writer, so such an open would
        // hang here rather than fail.
        RomReadHandle::open(rom.path().toStdString());
        QFAIL("a file that is not a regular file was opened");
    } catch (const RomError& error) {
        QCOMPARE(std::string(error.what()), std::string("it is not a regular file"));
    }
}

void RomFileTests::writeGoesOnlyIntoTheExpectedFile_data()
{
    addReplacementRows();
}

void RomFileTests::writeGoesOnlyIntoTheExpectedFile()
{
    QFETCH(Replacement, replacement);
    QFETCH(QString, reason);
    RomFixture rom(64);
    rom.save();
    // Held open as the editor holds the image, so that no new file can take its identity.
    const RomReadHandle shown = RomReadHandle::open(rom.path().toStdString());
    // Called before the replacement, so that the original's bytes can still be read once the path
    // no longer leads to them.
    const QString kept = rom.keepFileOnDisk();
    rom.replaceOnDisk(replacement);

    try {
        // The file is all zeros, so a stray 0x07 would show in the comparisons below.
        writeByteAt(rom.path().toStdString(), 5, 0x07, shown.identity());
        QFAIL("the byte was written");
    } catch (const RomReplacedError& error) {
        QCOMPARE(QString::fromStdString(error.what()), reason);
    }
    QCOMPARE(fileBytesAt(kept), QByteArray(64, '\0'));
    // In these two cases the file now at the path is compared as well: it must not have received
    // the byte either.
    if (replacement == Replacement::RenamedOver || replacement == Replacement::RemovedAndWrittenAnew)
        QCOMPARE(rom.fileBytes(), QByteArray(64, '\0'));
}

QTEST_GUILESS_MAIN(RomFileTests)
#include "rom_file_tests.moc"
