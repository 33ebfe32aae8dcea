#include "module1.h"

#include "hex_byte_texts.h"
#include "record_table.h"
#include "rom_error.h"
#include "rom_fixture.h"

#include <QFile>
#include <QTest>

#include <string>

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
};

void Module1Tests::readReturnsUnsignedBytesAndSums()
{
    RomFixture rom(16);
    QByteArray bytes(16, '\0');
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

    rom.overwriteOnDisk(9, 0x5A);

    QCOMPARE(store.ReadRomValue(10), 0x5A);
}

void Module1Tests::readOutsideTheFileFails_data()
{
    QTest::addColumn<qint64>("position");
    QTest::newRow("one past the end") << qint64{65};
    QTest::newRow("far past the end") << qint64{1045668};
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
        QFile file(rom.path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64, char(0x33)));
    }
    Module1 store;
    store.RomPath = rom.path().toStdString();
    store.RomFile = RomReadHandle::open(store.RomPath);

    store.WriteRomByte(21, text.toStdString());

    QByteArray expected(64, char(0x33));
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
    Module1 store;
    store.RomPath = rom.path().toStdString();

    try {
        store.WriteRomByte(5, text.toStdString());
        QFAIL("the text was accepted");
    } catch (const RomError& error) {
        QVERIFY2(std::string(error.what()).find(text.toStdString()) != std::string::npos, error.what());
    }
    QCOMPARE(rom.fileBytes(), before);

    // The text is refused before any file is opened: a missing file is not what is reported.
    QVERIFY(QFile::remove(rom.path()));
    try {
        store.WriteRomByte(5, text.toStdString());
        QFAIL("the text was accepted");
    } catch (const RomError& error) {
        QVERIFY2(std::string(error.what()).find(text.toStdString()) != std::string::npos, error.what());
    }
}

void Module1Tests::writeToRemovedFileFailsAndCreatesNothing()
{
    RomFixture rom(64);
    rom.save();
    Module1 store;
    store.RomPath = rom.path().toStdString();
    QVERIFY(QFile::remove(rom.path()));

    QVERIFY_THROWS_EXCEPTION(RomError, store.WriteRomByte(5, "7"));
    QVERIFY(!QFile::exists(rom.path()));

    store.RomPath = rom.folder().toStdString();
    QVERIFY_THROWS_EXCEPTION(RomError, store.WriteRomByte(5, "7"));
}

void Module1Tests::writePastTheEndFailsAndKeepsLength()
{
    RomFixture rom(64);
    rom.save();
    Module1 store;
    store.RomPath = rom.path().toStdString();

    QVERIFY_THROWS_EXCEPTION(RomError, store.WriteRomByte(65, "7"));
    QVERIFY_THROWS_EXCEPTION(RomError, store.WriteRomByte(0, "7"));
    QCOMPARE(rom.fileBytes(), QByteArray(64, '\0'));
    store.WriteRomByte(64, "7");
    QCOMPARE(rom.fileBytes().size(), 64);
    QCOMPARE(rom.fileBytes().at(63), '\x07');
}

void Module1Tests::writeAndReadHandleCoexist()
{
    RomFixture rom;
    rom.setSpriteNumber(0, 261);
    rom.save();
    Module1 store;
    store.RomPath = rom.path().toStdString();
    store.RomFile = RomReadHandle::open(store.RomPath);
    const std::int64_t start = recordStart(0);

    QCOMPARE(store.ReadRomValue(bytePosition(start, RecordByte::SpriteLow))
                 + 256 * store.ReadRomValue(bytePosition(start, RecordByte::SpriteHigh)),
             261);
    store.WriteRomByte(bytePosition(start, RecordByte::SpriteLow), "2C");
    QCOMPARE(store.ReadRomValue(bytePosition(start, RecordByte::SpriteLow)), 0x2C);
    QCOMPARE(store.RomFile.size(), kTableEnd);
    QCOMPARE(openDescriptorsTo(rom.path()), 1);

    RomReadHandle moved = std::move(store.RomFile);
    QVERIFY(!store.RomFile.isOpen());
    QVERIFY(moved.isOpen());
    moved = RomReadHandle();
    QCOMPARE(openDescriptorsTo(rom.path()), 0);
}

QTEST_GUILESS_MAIN(Module1Tests)
#include "module1_tests.moc"
