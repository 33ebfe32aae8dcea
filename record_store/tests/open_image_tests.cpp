/*
 * Checks reading and writing single bytes of an image file that is held open while its path may
 * come to name another file. Tests build a file with RomFixture, open it into an OpenImage, then
 * write through applyChanges or change the disk behind the handle. Three things have to agree for
 * a write: the file at the path, the file the reader holds and the identity the caller read from.
 * The identity is therefore taken before the file is removed or replaced. Failed writes come back
 * as a WriteOutcome, while failed reads and reopens throw.
 */
#include "open_image.h"

#include "change_apply.h"
#include "hex_byte_texts.h"
#include "record_table.h"
#include "rom_error.h"
#include "rom_fixture.h"
#include "text_forms.h"
#include "unsearchable_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <string>

using namespace mordwick;

namespace {

// The store as a load leaves it for the image at path: the path kept and the image held open.
OpenImage storeOf(const QString& path)
{
    OpenImage store;
    store.path = path.toStdString();
    store.reader = ImageReader::open(store.path);
    return store;
}

// One byte given a new value through the one way writes go, the file read from being readFrom.
WriteOutcome setByte(const OpenImage& store, std::int64_t offset, std::uint8_t before, std::uint8_t after,
                     const FileIdentity& readFrom)
{
    // Where the offset lies inside the file, the callers pass as before the value the file holds
    // there, so a refusal comes from the file or the offset and not from a wrong old value.
    ChangeSet set("test");
    set.add({offset, before, after});
    return applyChanges(store, readFrom, set);
}

}

class OpenImageTests : public QObject {
    Q_OBJECT

private slots:
    void readReturnsUnsignedBytes();
    void readSeesAnotherWritersChange();
    void readOutsideTheFileFails_data();
    void readOutsideTheFileFails();
    void writeChangesExactlyOneByte_data();
    void writeChangesExactlyOneByte();
    void writeToRemovedFileFailsAndCreatesNothing();
    void writePastTheEndFailsAndKeepsLength();
    void writeAndReadHandleCoexist();
    void eachWriteChecksTheFile();
    void writeRefusedWhenReadHandleHoldsAnotherFile();
    void reopenFollowsTheFileAtThePath();
    void reopenRefusesWhatALoadRefuses_data();
    void reopenRefusesWhatALoadRefuses();
    void reopenWhenThePathCannotBeLookedUp();
};

void OpenImageTests::readReturnsUnsignedBytes()
{
    RomFixture rom(16);
    QByteArray bytes(16, '\0');
    // With a signed char this byte would read as -1; the reader has to give 255.
    bytes[0] = char(0xFF);
    bytes[1] = char(0x01);
    QFile file(rom.path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    OpenImage store;
    store.reader = ImageReader::open(rom.path().toStdString());
    QCOMPARE(store.reader.readByteAt(0), std::uint8_t{255});
    QCOMPARE(store.reader.readByteAt(1), std::uint8_t{1});
    QCOMPARE(store.reader.size(), std::int64_t{16});
}

void OpenImageTests::readSeesAnotherWritersChange()
{
    RomFixture rom(64);
    rom.save();
    OpenImage store;
    store.reader = ImageReader::open(rom.path().toStdString());
    // This first read matters: a reader that kept the bytes around offset 9 would answer 0 again
    // after the overwrite, instead of 0x5A.
    QCOMPARE(store.reader.readByteAt(9), std::uint8_t{0});

    rom.overwriteOnDisk(9, 0x5A);

    QCOMPARE(store.reader.readByteAt(9), std::uint8_t{0x5A});
}

void OpenImageTests::readOutsideTheFileFails_data()
{
    QTest::addColumn<qint64>("offset");
    // The file has 64 bytes, so 63 is the last offset that can be read and 64 the first that
    // cannot.
    QTest::newRow("at the end") << qint64{64};
    QTest::newRow("far past the end") << qint64{1045667};
    QTest::newRow("before the start") << qint64{-1};
}

void OpenImageTests::readOutsideTheFileFails()
{
    QFETCH(qint64, offset);
    RomFixture rom(64);
    rom.save();
    OpenImage store;
    store.reader = ImageReader::open(rom.path().toStdString());
    QVERIFY_THROWS_EXCEPTION(RomError, store.reader.readByteAt(offset));

    // A reader that was never opened has to throw the same error type, even for offset 0.
    OpenImage nothingLoaded;
    QVERIFY_THROWS_EXCEPTION(RomError, nothingLoaded.reader.readByteAt(0));
}

void OpenImageTests::writeChangesExactlyOneByte_data()
{
    addAcceptedHexByteRows();
}

void OpenImageTests::writeChangesExactlyOneByte()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    RomFixture rom(64);
    {
        // The filling is 0x33 because some rows write 0x00, which would not show in a file of
        // zeros; none of the rows writes 0x33 itself. The inner scope closes the file, so its
        // bytes are on disk before the store opens it.
        QFile file(rom.path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64, char(0x33)));
    }
    OpenImage store = storeOf(rom.path());
    const auto parsed = parseHexByte(text.toStdString());
    QVERIFY(parsed);

    QVERIFY(setByte(store, 20, 0x33, *parsed, store.reader.identity()).succeeded());

    // Comparing the whole file also proves that the other 63 bytes and the length are unchanged.
    QByteArray expected(64, char(0x33));
    expected[20] = static_cast<char>(value);
    QCOMPARE(rom.fileBytes(), expected);
    QCOMPARE(store.reader.readByteAt(20), std::uint8_t(value));
    QCOMPARE(openDescriptorsTo(rom.path()), 1); // the write closed its own handle
}

void OpenImageTests::writeToRemovedFileFailsAndCreatesNothing()
{
    if (deletedNamesStayWhileOpen())
        QSKIP(kDeletedNamesStay);
    RomFixture rom(64);
    rom.save();
    OpenImage store = storeOf(rom.path());
    // Taken while the path still names the file. After the removal the store's handle keeps the
    // old file open, but the path leads nowhere.
    const FileIdentity image = store.reader.identity();
    QVERIFY(QFile::remove(rom.path()));

    QCOMPARE(setByte(store, 4, 0, 7, image).kind, FailureKind::Replaced);
    // Opening for writing must not create a file, or the failed write would leave a new one at the
    // path.
    QVERIFY(!QFile::exists(rom.path()));

    // A folder at the path has to give a failure with a text as well; which kind it is stays open
    // here.
    store.path = rom.folder().toStdString();
    QVERIFY(!setByte(store, 4, 0, 7, image).failure.empty());
}

void OpenImageTests::writePastTheEndFailsAndKeepsLength()
{
    RomFixture rom(64);
    rom.save();
    OpenImage store = storeOf(rom.path());
    const FileIdentity image = store.reader.identity();

    // A plain write at offset 64 would succeed and grow the file to 65 bytes, so the range has to
    // be checked first. Offset 63, tried further down, is the last that may be written.
    QCOMPARE(setByte(store, 64, 0, 7, image).kind, FailureKind::OutsideTheFile);
    QCOMPARE(setByte(store, -1, 0, 7, image).kind, FailureKind::OutsideTheFile);
    QCOMPARE(rom.fileBytes(), QByteArray(64, '\0'));
    QVERIFY(setByte(store, 63, 0, 7, image).succeeded());
    QCOMPARE(rom.fileBytes().size(), 64);
    QCOMPARE(rom.fileBytes().at(63), '\x07');
}

void OpenImageTests::writeAndReadHandleCoexist()
{
    RomFixture rom;
    rom.setSpriteNumber(0, 261);
    rom.save();
    OpenImage store = storeOf(rom.path());
    const std::int64_t start = recordStart(0);

    // 261 is stored as low byte 5 and high byte 1: 5 + 256 * 1. Writing 0x2C (44) over the low
    // byte makes it 300, and the read handle opened earlier has to see that.
    QCOMPARE(store.reader.readByteAt(byteOffset(start, RecordByte::SpriteLow))
                 + 256 * store.reader.readByteAt(byteOffset(start, RecordByte::SpriteHigh)),
             261);
    QVERIFY(setByte(store, byteOffset(start, RecordByte::SpriteLow), 261 % 256, 0x2C, store.reader.identity()).succeeded());
    QCOMPARE(store.reader.readByteAt(byteOffset(start, RecordByte::SpriteLow)), std::uint8_t{0x2C});
    QCOMPARE(store.reader.size(), kTableEnd);
    QCOMPARE(openDescriptorsTo(rom.path()), 1);

    // Moving hands over the one descriptor and leaves the source closed. Assigning an empty reader
    // then has to close the file, or the count would stay at 1.
    ImageReader moved = std::move(store.reader);
    QVERIFY(!store.reader.isOpen());
    QVERIFY(moved.isOpen());
    moved = ImageReader();
    QCOMPARE(openDescriptorsTo(rom.path()), 0);
}

void OpenImageTests::eachWriteChecksTheFile()
{
    RomFixture rom(64);
    rom.save();
    OpenImage store = storeOf(rom.path());
    const FileIdentity shown = store.reader.identity();
    // A way to the first file that outlasts the replacement, so that the end of the test can look
    // into both files.
    const QString kept = rom.keepFileOnDisk();

    QVERIFY(setByte(store, 0, 0, 7, shown).succeeded());
    rom.replaceOnDisk(RomFixture::Replacement::RenamedOver); // between two writes
    // The identity is the one the first write passed with. Only a check made anew for each write
    // notices that the path now names another file.
    QCOMPARE(setByte(store, 1, 0, 7, shown).kind, FailureKind::Replaced);

    QByteArray firstOnly(64, '\0');
    firstOnly[0] = '\x07';
    // The first file holds the first write alone and the file now at the path holds neither, so
    // the refused write touched nothing.
    QCOMPARE(fileBytesAt(kept), firstOnly);
    QCOMPARE(rom.fileBytes(), QByteArray(64, '\0'));
}

void OpenImageTests::writeRefusedWhenReadHandleHoldsAnotherFile()
{
    // A show that reopened the image and then failed leaves reader on a file that no record shown
    // was read from; the file that one was read from may be gone, and its identity taken.
    RomFixture shownFrom(64);
    shownFrom.save();
    RomFixture now(64);
    now.save();
    OpenImage store = storeOf(now.path());
    // The temporary reader is closed at the end of this line and only the identity is kept. Both
    // fixtures live until the test ends, so the two files exist together and cannot share an
    // identity.
    const FileIdentity readFrom = ImageReader::open(shownFrom.path().toStdString()).identity();

    // The path and the reader agree on the same file here. Only readFrom differs, so comparing
    // those two with each other would not be enough.
    QCOMPARE(setByte(store, 0, 0, 7, readFrom).kind, FailureKind::Replaced);
    QCOMPARE(now.fileBytes(), QByteArray(64, '\0'));
}

void OpenImageTests::reopenFollowsTheFileAtThePath()
{
    RomFixture rom;
    rom.setRecord(0, {{RecordByte::MoveNumber, 11}});
    rom.save();
    OpenImage store = storeOf(rom.path());
    const std::int64_t offset = byteOffset(recordStart(0), RecordByte::MoveNumber);

    const FileIdentity before = store.reader.identity();
    store.reopenIfReplaced();
    QCOMPARE(store.reader.identity(), before); // nothing replaced: the same handle reads on

    // This changes the fixture's own bytes; the next line puts them on disk as another file. A
    // store still reading the old file would give 11.
    rom.setRecord(0, {{RecordByte::MoveNumber, 22}});
    rom.replaceOnDisk(RomFixture::Replacement::RenamedOver);
    store.reopenIfReplaced();
    QCOMPARE(store.reader.readByteAt(offset), 22);
    QCOMPARE(openDescriptorsTo(rom.path()), 1);
}

void OpenImageTests::reopenRefusesWhatALoadRefuses_data()
{
    QTest::addColumn<bool>("folder"); // else a file too short for the table, renamed over
    QTest::addColumn<QString>("reason");

    QTest::newRow("too short") << false << "it is too short to hold the sprite record table";
    QTest::newRow("folder in its place") << true << "it is not a regular file";
}

void OpenImageTests::reopenRefusesWhatALoadRefuses()
{
    QFETCH(bool, folder);
    QFETCH(QString, reason);
    if (folder && deletedNamesStayWhileOpen())
        QSKIP(kDeletedNamesStay);
    RomFixture rom;
    rom.setRecord(0, {{RecordByte::MoveNumber, 11}});
    rom.save();
    OpenImage store = storeOf(rom.path());
    if (folder) {
        QVERIFY(QFile::remove(rom.path()));
        QVERIFY(QDir().mkdir(rom.path()));
    } else {
        // One byte less than the table needs, which is the longest file that has to be refused.
        RomFixture shortImage(kTableEnd - 1);
        shortImage.save();
        QVERIFY(renameOver(shortImage.path(), rom.path()));
    }

    // Caught by hand instead of with the macro, because the start of the message is checked too.
    try {
        store.reopenIfReplaced();
        QFAIL("the file now at the path was taken");
    } catch (const RomError& error) {
        QVERIFY2(QString::fromStdString(error.what()).startsWith(reason), error.what());
    }
    // The refused file must not take the reader's place: the value still comes from the first
    // file, which the path no longer names.
    QCOMPARE(store.reader.readByteAt(byteOffset(recordStart(0), RecordByte::MoveNumber)), 11);
}

void OpenImageTests::reopenWhenThePathCannotBeLookedUp()
{
    RomFixture rom;
    rom.setRecord(0, {{RecordByte::MoveNumber, 11}});
    rom.save();
    OpenImage store = storeOf(rom.path());
    // Declared after rom, so it is destroyed before the fixture whose folder it works on.
    const UnsearchableFolder folder(rom.folder());
    if (!folder.failure().isEmpty())
        QSKIP(qPrintable(folder.failure()));

    try {
        store.reopenIfReplaced();
        // An exception of another type is not caught below and fails the test too: a lookup that
        // fails has to be told apart from a file that is refused.
        QFAIL("the path was looked up");
    } catch (const RomLookupError& error) {
        QCOMPARE(QString::fromStdString(error.what()), QStringLiteral("it cannot be looked up: Permission denied"));
    }
    // Kept: the held handle reads on.
    QCOMPARE(store.reader.readByteAt(byteOffset(recordStart(0), RecordByte::MoveNumber)), 11);
}

QTEST_GUILESS_MAIN(OpenImageTests)
#include "open_image_tests.moc"
