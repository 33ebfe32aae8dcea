/*
 * Runs Module1 against real files: reads by 1-based position, writes of one byte from hex text,
 * and the reopening of an image whose path names another file. Reads go through the handle held
 * open, while a write opens the path anew and takes the identity of the file it expects there.
 * Tests that replace or remove the file therefore take that identity first, and then look at the
 * bytes on disk as well as at the error.
 */
#include "module1.h"

#include "hex_byte_texts.h"
#include "record_table.h"
#include "rom_error.h"
#include "rom_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <string>

namespace {

// The store as a load leaves it for the image at path: the path kept and the image held open.
Module1 storeOf(const QString& path)
{
    Module1 store;
    // Both members are needed: reads use RomFile alone, while writes and the reopening go by
    // RomPath.
    store.RomPath = path.toStdString();
    store.RomFile = RomReadHandle::open(store.RomPath);
    return store;
}

}

class Module1Tests : public QObject {
    Q_OBJECT

private slots:
    void readReturnsUnsignedBytesAndSums();
    void readSeesAnotherWritersChange();
    void readOutsideTheFileFails_data();
    void readOutsideTheFileFails();
    void writeChangesExactlyOneByte_data();
    void writeChangesExactlyOneByte();
    void refusedTextLeavesFileUntouched_data();
    void refusedTextLeavesFileUntouched();
    void writeToRemovedFileFailsAndCreatesNothing();
    void writePastTheEndFailsAndKeepsLength();
    void writeAndReadHandleCoexist();
    void eachWriteChecksTheFile();
    void writeRefusedWhenReadHandleHoldsAnotherFile();
    void reopenFollowsTheFileAtThePath();
    void reopenRefusesWhatALoadRefuses_data();
    void reopenRefusesWhatALoadRefuses();
};

void Module1Tests::readReturnsUnsignedBytesAndSums()
{
    RomFixture rom(16);
    QByteArray bytes(16, '\0');
    // 0xFF tells unsigned from signed: taken as a signed char it would read as -1, not 255.
    bytes[0] = char(0xFF);
    bytes[1] = char(0x01);
    QFile file(rom.path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    Module1 store;
    store.RomFile = RomReadHandle::open(rom.path().toStdString());
    QCOMPARE(store.ReadRomValue(1), 255);
    QCOMPARE(store.ReadRomValue(2), 1);
    // The expected 256 is 255 + 1, more than a byte can hold, so the result must not be cut back
    // to 8 bits.
    QCOMPARE(store.ReadRomValue(1, 1), 256);
    QCOMPARE(store.RomFile.size(), std::int64_t{16});
}

void Module1Tests::readSeesAnotherWritersChange()
{
    RomFixture rom(64);
    rom.save();
    Module1 store;
    store.RomFile = RomReadHandle::open(rom.path().toStdString());
    QCOMPARE(store.ReadRomValue(10), 0);

    // Offset 9 here is position 10 for the store. The same position was read before the change, so
    // a value or block kept from that read would still give 0 below.
    rom.overwriteOnDisk(9, 0x5A);

    QCOMPARE(store.ReadRomValue(10), 0x5A);
}

void Module1Tests::readOutsideTheFileFails_data()
{
    QTest::addColumn<qint64>("position");
    QTest::newRow("one past the end") << qint64{65};
    QTest::newRow("far past the end") << qint64{1045668};
    // Positions start at 1, so 0 would mean the byte before the start of the file.
    QTest::newRow("position zero") << qint64{0};
}

void Module1Tests::readOutsideTheFileFails()
{
    QFETCH(qint64, position);
    RomFixture rom(64);
    rom.save();
    Module1 store;
    store.RomFile = RomReadHandle::open(rom.path().toStdString());
    QVERIFY_THROWS_EXCEPTION(RomError, store.ReadRomValue(position));

    // Position 1 is valid in itself; here the read must fail because no file is open, not return
    // some default value.
    Module1 nothingLoaded;
    QVERIFY_THROWS_EXCEPTION(RomError, nothingLoaded.ReadRomValue(1));
}

void Module1Tests::writeChangesExactlyOneByte_data()
{
    addAcceptedHexByteRows();
}

void Module1Tests::writeChangesExactlyOneByte()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    RomFixture rom(64);
    {
        // No row writes 0x33, so the changed byte stands out in each of them, also where zero is
        // written. The inner block ends before the store opens the file, which closes this handle
        // and flushes its bytes.
        QFile file(rom.path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64, char(0x33)));
    }
    Module1 store = storeOf(rom.path());

    store.WriteRomByte(21, text.toStdString(), store.RomFile.identity());

    QByteArray expected(64, char(0x33));
    // Position 21 is index 20; comparing the whole file shows that no neighbour changed.
    expected[20] = static_cast<char>(value);
    QCOMPARE(rom.fileBytes(), expected);
    QCOMPARE(store.ReadRomValue(21), value);
    QCOMPARE(openDescriptorsTo(rom.path()), 1); // the write closed its own handle
}

void Module1Tests::refusedTextLeavesFileUntouched_data()
{
    addRefusedHexByteRows();
}

void Module1Tests::refusedTextLeavesFileUntouched()
{
    QFETCH(QString, text);
    RomFixture rom(64);
    rom.save();
    const QByteArray before = rom.fileBytes();
    // The store gets no open handle and the write below an empty identity, since a refused text
    // must fail before either matters. The error is recognised by the text it quotes.
    Module1 store;
    store.RomPath = rom.path().toStdString();

    try {
        store.WriteRomByte(5, text.toStdString(), FileIdentity{});
        QFAIL("the text was accepted");
    } catch (const RomError& error) {
        QVERIFY2(std::string(error.what()).find(text.toStdString()) != std::string::npos, error.what());
    }
    QCOMPARE(rom.fileBytes(), before);

    // The text is refused before any file is opened: a missing file is not what is reported.
    QVERIFY(QFile::remove(rom.path()));
    try {
        store.WriteRomByte(5, text.toStdString(), FileIdentity{});
        QFAIL("the text was accepted");
    } catch (const RomError& error) {
        QVERIFY2(std::string(error.what()).find(text.toStdString()) != std::string::npos, error.what());
    }
}

void Module1Tests::writeToRemovedFileFailsAndCreatesNothing()
{
    RomFixture rom(64);
    rom.save();
    Module1 store = storeOf(rom.path());
    // Taken while the path still names the file. The open handle keeps the removed file in being,
    // so the identity stays that of a real file and the path alone is at fault.
    const FileIdentity image = store.RomFile.identity();
    QVERIFY(QFile::remove(rom.path()));

    QVERIFY_THROWS_EXCEPTION(RomError, store.WriteRomByte(5, "7", image));
    // An open that creates missing files would have left a new one here.
    QVERIFY(!QFile::exists(rom.path()));

    // A folder is there to be found but cannot be written as a file, so this write must fail too.
    store.RomPath = rom.folder().toStdString();
    QVERIFY_THROWS_EXCEPTION(RomError, store.WriteRomByte(5, "7", image));
}

void Module1Tests::writePastTheEndFailsAndKeepsLength()
{
    RomFixture rom(64);
    rom.save();
    Module1 store = storeOf(rom.path());
    const FileIdentity image = store.RomFile.identity();

    // With 64 bytes, 65 is the first position past the end. A write there would succeed on most
    // systems and lengthen the file, so the position has to be checked beforehand.
    QVERIFY_THROWS_EXCEPTION(RomError, store.WriteRomByte(65, "7", image));
    QVERIFY_THROWS_EXCEPTION(RomError, store.WriteRomByte(0, "7", image));
    QCOMPARE(rom.fileBytes(), QByteArray(64, '\0'));
    // The last position is still allowed, so the limit is inclusive: position 64 is index 63.
    store.WriteRomByte(64, "7", image);
    QCOMPARE(rom.fileBytes().size(), 64);
    QCOMPARE(rom.fileBytes().at(63), '\x07');
}

void Module1Tests::writeAndReadHandleCoexist()
{
    RomFixture rom;
    rom.setSpriteNumber(0, 261);
    rom.save();
    Module1 store = storeOf(rom.path());
    const std::int64_t start = recordStart(0);

    // 261 is 5 + 256 * 1. The two bytes differ, so swapping them would show: 1 + 256 * 5 is 1281.
    QCOMPARE(store.ReadRomValue(bytePosition(start, RecordByte::SpriteLow))
                 + 256 * store.ReadRomValue(bytePosition(start, RecordByte::SpriteHigh)),
             261);
    store.WriteRomByte(bytePosition(start, RecordByte::SpriteLow), "2C", store.RomFile.identity());
    QCOMPARE(store.ReadRomValue(bytePosition(start, RecordByte::SpriteLow)), 0x2C);
    // A fixture made without a size is exactly kTableEnd bytes long, and the write must not change
    // that. The one descriptor counted next is the read handle's.
    QCOMPARE(store.RomFile.size(), kTableEnd);
    QCOMPARE(openDescriptorsTo(rom.path()), 1);

    RomReadHandle moved = std::move(store.RomFile);
    QVERIFY(!store.RomFile.isOpen());
    QVERIFY(moved.isOpen());
    // Assigning an empty handle closes the descriptor that moved held. The count reaches 0 only if
    // the move left no second owner behind.
    moved = RomReadHandle();
    QCOMPARE(openDescriptorsTo(rom.path()), 0);
}

void Module1Tests::eachWriteChecksTheFile()
{
    RomFixture rom(64);
    rom.save();
    Module1 store = storeOf(rom.path());
    // This identity serves both writes, as in a save of several bytes. It does not change when the
    // file is replaced, so only a check made at each write can notice the replacement.
    const FileIdentity shown = store.RomFile.identity();
    const QString kept = rom.keepFileOnDisk();

    store.WriteRomByte(1, "7", shown);
    rom.replaceOnDisk(RomFixture::Replacement::RenamedOver); // between two writes of one save
    QVERIFY_THROWS_EXCEPTION(RomReplacedError, store.WriteRomByte(2, "7", shown));

    QByteArray firstOnly(64, '\0');
    firstOnly[0] = '\x07';
    // The first byte stays in the original file, reached through its kept name; the refused one
    // went into neither file.
    QCOMPARE(fileBytesAt(kept), firstOnly);
    QCOMPARE(rom.fileBytes(), QByteArray(64, '\0'));
}

void Module1Tests::writeRefusedWhenReadHandleHoldsAnotherFile()
{
    // A show that reopened the image and then failed leaves RomFile on a file that no record shown
    // was read from; the file that one was read from may be gone, and its identity taken.
    RomFixture shownFrom(64);
    shownFrom.save();
    RomFixture now(64);
    now.save();
    // Path and handle agree with each other here, so comparing those two would find nothing wrong.
    // The refusal has to come from the identity passed to the write.
    Module1 store = storeOf(now.path());
    // The temporary handle closes at the end of this statement. The file itself stays on disk
    // beside the other, so the two identities cannot be the same.
    const FileIdentity readFrom = RomReadHandle::open(shownFrom.path().toStdString()).identity();

    QVERIFY_THROWS_EXCEPTION(RomReplacedError, store.WriteRomByte(1, "7", readFrom));
    QCOMPARE(now.fileBytes(), QByteArray(64, '\0'));
}

void Module1Tests::reopenFollowsTheFileAtThePath()
{
    RomFixture rom;
    rom.setRecord(0, {{RecordByte::MoveNumber, 11}});
    rom.save();
    Module1 store = storeOf(rom.path());
    const std::int64_t position = bytePosition(recordStart(0), RecordByte::MoveNumber);

    const FileIdentity before = store.RomFile.identity();
    store.ReopenIfReplaced();
    QCOMPARE(store.RomFile.identity(), before); // nothing replaced: the same handle reads on

    // Only the new file holds 22, while the old one keeps 11, so the value read after the
    // reopening tells which file the handle is on.
    rom.setRecord(0, {{RecordByte::MoveNumber, 22}});
    rom.replaceOnDisk(RomFixture::Replacement::RenamedOver);
    store.ReopenIfReplaced();
    QCOMPARE(store.ReadRomValue(position), 22);
    QCOMPARE(openDescriptorsTo(rom.path()), 1);
}

void Module1Tests::reopenRefusesWhatALoadRefuses_data()
{
    QTest::addColumn<bool>("folder"); // else a file too short for the table, renamed over
    QTest::addColumn<QString>("reason");

    QTest::newRow("too short") << false << "it is too short to hold the sprite record table";
    QTest::newRow("folder in its place") << true << "it is not a regular file";
}

void Module1Tests::reopenRefusesWhatALoadRefuses()
{
    QFETCH(bool, folder);
    QFETCH(QString, reason);
    RomFixture rom;
    rom.setRecord(0, {{RecordByte::MoveNumber, 11}});
    rom.save();
    Module1 store = storeOf(rom.path());
    if (folder) {
        QVERIFY(QFile::remove(rom.path()));
        QVERIFY(QDir().mkdir(rom.path()));
    } else {
        // One byte less than the table needs, the greatest length that is still refused.
        RomFixture shortImage(kTableEnd - 1);
        shortImage.save();
        // QFile::rename does not overwrite an existing file, so the old image has to go first.
        QVERIFY(QFile::remove(rom.path()));
        QVERIFY(QFile::rename(shortImage.path(), rom.path()));
    }

    try {
        store.ReopenIfReplaced();
        QFAIL("the file now at the path was taken");
    } catch (const RomError& error) {
        // Only the start is compared, because the reason for a short file goes on with its byte
        // counts.
        QVERIFY2(QString::fromStdString(error.what()).startsWith(reason), error.what());
    }
    // The refused reopening must leave the old handle in place: 11 comes from the first image,
    // which stays readable through that handle though its path is gone. A reopening that gave up
    // the old handle before the new file had passed its checks would fail here.
    QCOMPARE(store.ReadRomValue(bytePosition(recordStart(0), RecordByte::MoveNumber)), 11);
}

QTEST_GUILESS_MAIN(Module1Tests)
#include "module1_tests.moc"
