/*
 * Checks the record table's arithmetic, the conversions between bytes and text, byte access to an
 * image through Module1, and the name list functions. Positions passed to ReadRomValue and
 * WriteRomByte count from 1, while record starts and the fixture's offsets count from 0, and
 * bytePosition converts between them. Reads go through the open handle in RomFile; writes open the
 * file at RomPath for themselves. A test that does both must therefore set both members to the
 * same file.
 */
#include "module1.h"
#include "name_list.h"
#include "record_table.h"
#include "rom_error.h"
#include "rom_file.h"
#include "rom_fixture.h"
#include "text_forms.h"

#include <QFile>
#include <QTest>

#include <string>

class RecordStoreTests : public QObject {
    Q_OBJECT

private slots:
    void keysAndPositions();
    void keyToStartReadsHex_data();
    void keyToStartReadsHex();
    void textForms_data();
    void textForms();
    void parseHexByteAccepts_data();
    void parseHexByteAccepts();
    void parseHexByteRefuses_data();
    void parseHexByteRefuses();
    void parseDecimal_data();
    void parseDecimal();
    void typeAndDirectionCodes();

    void readReturnsUnsignedBytesAndSums();
    void readSeesAnotherWritersChange();
    void readOutsideTheFileFails_data();
    void readOutsideTheFileFails();
    void openRefusesMissingFileAndFolder();

    void writeChangesExactlyOneByte_data();
    void writeChangesExactlyOneByte();
    void refusedTextLeavesFileUntouched_data();
    void refusedTextLeavesFileUntouched();
    void writeToRemovedFileFailsAndCreatesNothing();
    void writePastTheEndFailsAndKeepsLength();
    void writeAndReadHandleCoexist();

    void nameListLines_data();
    void nameListLines();
    void nameListLimits();
    void nameLineIndex_data();
    void nameLineIndex();
};

void RecordStoreTests::keysAndPositions()
{
    const auto keys = buildOffsetKeys();
    // The keys are the record starts in hex, 17 bytes apart: F8B96 + 11 hex = F8BA7. The last is
    // 1018774 + 1581 * 17 = 1045651, which is FF493.
    QCOMPARE(keys.size(), std::size_t{1582});
    QCOMPARE(keys[0], std::string("F8B96"));
    QCOMPARE(keys[1], std::string("F8BA7"));
    QCOMPARE(keys[1581], std::string("FF493"));
    for (const auto& key : keys)
        QCOMPARE(key.size(), std::size_t{5});

    // The first byte of the table has offset 1018774 and so position 1018775. The last byte of the
    // last record has position 1045651 + 17 = 1045668, which equals the table's end counted as an
    // offset.
    QCOMPARE(bytePosition(recordStart(0), RecordByte::Type), std::int64_t{1018775});
    QCOMPARE(bytePosition(recordStart(1581), RecordByte::OtherItemDataThird), std::int64_t{1045668});
    QCOMPARE(kTableEnd, std::int64_t{1045668});
}

void RecordStoreTests::keyToStartReadsHex_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("start"); // -1: refused

    QTest::newRow("first key") << "F8B96" << qint64{1018774};
    // Written in hex to show that the key is nothing but the start offset in that base.
    QTest::newRow("last key") << "FF493" << qint64{0xFF493};
    QTest::newRow("lower case") << "f8b96" << qint64{1018774};
    // The length of a key is not checked on reading, though the keys built above have five digits.
    QTest::newRow("leading zeros") << "00F8B96" << qint64{1018774};
    QTest::newRow("empty") << "" << qint64{-1};
    QTest::newRow("not hex") << "F8B9G" << qint64{-1};
    // The whole text must consist of hex digits. A parser that stops at the first other character
    // would accept this row and "F8B9G".
    QTest::newRow("blank") << "F8B96 " << qint64{-1};
    QTest::newRow("prefix") << "0xF8B96" << qint64{-1};
}

void RecordStoreTests::keyToStartReadsHex()
{
    QFETCH(QString, key);
    QFETCH(qint64, start);
    const auto result = keyToStart(key.toStdString());
    // -1 can stand for a refusal because a key has no sign and cannot yield a negative start.
    QCOMPARE(result.value_or(-1), start);
}

void RecordStoreTests::textForms_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("twoDigit");
    QTest::addColumn<QString>("plain");

    QTest::newRow("zero") << 0 << "0" << "00" << "0";
    QTest::newRow("five") << 5 << "5" << "05" << "5";
    QTest::newRow("nine") << 9 << "9" << "09" << "9";
    // The three forms part here: 10 is "10" in decimal, "0A" padded and "A" plain. At 16 both hex
    // forms are "10", since padding only matters below that.
    QTest::newRow("ten") << 10 << "10" << "0A" << "A";
    QTest::newRow("sixteen") << 16 << "16" << "10" << "10";
    QTest::newRow("twelve") << 12 << "12" << "0C" << "C";
    QTest::newRow("largest byte") << 255 << "255" << "FF" << "FF";
}

void RecordStoreTests::textForms()
{
    QFETCH(int, value);
    QFETCH(QString, decimal);
    QFETCH(QString, twoDigit);
    QFETCH(QString, plain);
    QCOMPARE(QString::fromStdString(decimalText(value)), decimal);
    QCOMPARE(QString::fromStdString(twoDigitHex(static_cast<std::uint8_t>(value))), twoDigit);
    QCOMPARE(QString::fromStdString(plainHex(value)), plain);
}

void RecordStoreTests::parseHexByteAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("one digit 7") << "7" << 0x07;
    QTest::newRow("two digits 0A") << "0A" << 0x0A;
    QTest::newRow("lower case a") << "a" << 0x0A;
    QTest::newRow("FF") << "FF" << 0xFF;
    // Empty text counts as 0 here, whereas parseDecimal refuses it.
    QTest::newRow("empty is zero") << "" << 0x00;
    QTest::newRow("single zero") << "0" << 0x00;
    // The value is limited, not the number of digits: 000fE has five digits and is still 254.
    QTest::newRow("leading zeros") << "000fE" << 0xFE;
}

void RecordStoreTests::parseHexByteAccepts()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    const auto parsed = parseHexByte(text.toStdString());
    QVERIFY(parsed);
    QCOMPARE(int{*parsed}, value);
}

void RecordStoreTests::parseHexByteRefuses_data()
{
    QTest::addColumn<QString>("text");

    // Hex 100 is 256, the first value that does not fit in a byte. It must be refused, not cut
    // down to 0.
    QTest::newRow("above 255") << "100";
    QTest::newRow("non-hex letter") << "G";
    QTest::newRow("leading blank") << " 1";
    QTest::newRow("sign") << "-1";
    QTest::newRow("prefix") << "0x1";
}

void RecordStoreTests::parseHexByteRefuses()
{
    QFETCH(QString, text);
    QVERIFY(!parseHexByte(text.toStdString()));
}

void RecordStoreTests::parseDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value"); // -1: refused

    QTest::newRow("zero") << "0" << 255 << 0;
    QTest::newRow("largest move") << "255" << 255 << 255;
    QTest::newRow("leading zero") << "007" << 255 << 7;
    QTest::newRow("largest sprite") << "65535" << 65535 << 65535;
    // The limit comes from the caller and is itself allowed: with 255 as the maximum, 255 passes
    // and 256 does not.
    QTest::newRow("above the maximum") << "256" << 255 << -1;
    // This number does not fit in 64 bits either, so the parser must notice the overflow and not
    // compare a wrapped value with the maximum.
    QTest::newRow("far above") << "99999999999999999999" << 65535 << -1;
    QTest::newRow("empty") << "" << 255 << -1;
    QTest::newRow("blank") << " 1" << 255 << -1;
    QTest::newRow("sign") << "+1" << 255 << -1;
    QTest::newRow("hex letter") << "1A" << 255 << -1;
}

void RecordStoreTests::parseDecimal()
{
    QFETCH(QString, text);
    QFETCH(int, max);
    QFETCH(int, value);
    // Without the :: the name would mean this slot, which takes no arguments.
    const auto parsed = ::parseDecimal(text.toStdString(), static_cast<std::uint32_t>(max));
    QCOMPARE(parsed ? static_cast<int>(*parsed) : -1, value);
}

void RecordStoreTests::typeAndDirectionCodes()
{
    // Codes 1 to 3 map to indexes 0 to 2, one less than the code. Codes 0 and 7 have no index and
    // give -1 directly, unlike the direction lookup below, which returns an empty optional.
    QCOMPARE(typeIndexForCode(0), -1);
    QCOMPARE(typeIndexForCode(1), 0);
    QCOMPARE(typeIndexForCode(2), kItemTypeIndex);
    QCOMPARE(typeIndexForCode(3), 2);
    QCOMPARE(typeIndexForCode(7), -1);
    QCOMPARE(typeCodeText(kItemTypeIndex), std::string("02"));
    QCOMPARE(typeCodeText(0), std::string("01"));
    QCOMPARE(typeCodeText(2), std::string("03"));

    // The position in this array is the code. Even codes have an index but not in rising order: 2
    // gives 2 and 4 gives 1, so halving the code would be wrong.
    const int expectedIndex[] = {0, -1, 2, -1, 1, -1, 3, -1};
    for (int code = 0; code < 8; ++code)
        QCOMPARE(directionIndexForCode(static_cast<std::uint8_t>(code)).value_or(-1), expectedIndex[code]);
    QCOMPARE(directionIndexForCode(0xFF).value_or(-1), -1);
    // The inverse of the table above: index 1 gives "04" and index 2 gives "02", so code to index
    // and back returns the same code.
    const char* expectedText[] = {"00", "04", "02", "06"};
    for (int index = 0; index < 4; ++index)
        QCOMPARE(directionCodeText(index), std::string(expectedText[index]));
}

void RecordStoreTests::readReturnsUnsignedBytesAndSums()
{
    RomFixture rom(16);
    QByteArray bytes(16, '\0');
    bytes[0] = char(0xFF);
    bytes[1] = char(0x01);
    QFile file(rom.path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The bytes must have reached the disk before the handle is opened on the file.
    file.close();

    Module1 store;
    store.RomFile = RomReadHandle::open(rom.path().toStdString());
    // Position 1 is the first byte, bytes[0].
    QCOMPARE(store.ReadRomValue(1), 255);
    QCOMPARE(store.ReadRomValue(2), 1);
    // The second argument is how many further bytes to add: position 1 plus one more gives 255 + 1
    // = 256. Were it a position, the first byte would be added twice, giving 510.
    QCOMPARE(store.ReadRomValue(1, 1), 256);
    QCOMPARE(store.RomFile.size(), std::int64_t{16});
}

void RecordStoreTests::readSeesAnotherWritersChange()
{
    RomFixture rom(64);
    rom.save();
    Module1 store;
    store.RomFile = RomReadHandle::open(rom.path().toStdString());
    QCOMPARE(store.ReadRomValue(10), 0);

    // The fixture counts from 0, so offset 9 is the byte read as position 10.
    rom.overwriteOnDisk(9, 0x5A);

    QCOMPARE(store.ReadRomValue(10), 0x5A);
}

void RecordStoreTests::readOutsideTheFileFails_data()
{
    QTest::addColumn<qint64>("position");
    // The valid positions of a 64-byte file are 1 to 64.
    QTest::newRow("one past the end") << qint64{65};
    QTest::newRow("far past the end") << qint64{1045668};
    // Position 0 would be offset -1, so it must be refused before it is used for reading.
    QTest::newRow("position zero") << qint64{0};
}

void RecordStoreTests::readOutsideTheFileFails()
{
    QFETCH(qint64, position);
    RomFixture rom(64);
    rom.save();
    Module1 store;
    store.RomFile = RomReadHandle::open(rom.path().toStdString());
    QVERIFY_THROWS_EXCEPTION(RomError, store.ReadRomValue(position));

    // With no file loaded even position 1, valid in a file with content, must raise the error.
    Module1 nothingLoaded;
    QVERIFY_THROWS_EXCEPTION(RomError, nothingLoaded.ReadRomValue(1));
}

void RecordStoreTests::openRefusesMissingFileAndFolder()
{
    RomFixture rom(64);
    // The fixture has not been saved, so nothing is at its path yet.
    QVERIFY_THROWS_EXCEPTION(RomError, RomReadHandle::open(rom.path().toStdString()));
    // On POSIX systems a folder can be opened for reading, so a successful open is not enough to
    // accept a path.
    QVERIFY_THROWS_EXCEPTION(RomError, RomReadHandle::open(rom.folder().toStdString()));
}

void RecordStoreTests::writeChangesExactlyOneByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("7") << "7" << 0x07;
    QTest::newRow("0A") << "0A" << 0x0A;
    QTest::newRow("a") << "a" << 0x0A;
    QTest::newRow("FF") << "FF" << 0xFF;
    QTest::newRow("empty") << "" << 0x00;
}

void RecordStoreTests::writeChangesExactlyOneByte()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    RomFixture rom(64);
    {
        // Destroyed at the end of the block, so its bytes are on disk and its descriptor is gone
        // before the store opens the file.
        QFile file(rom.path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64, char(0x33)));
    }
    Module1 store;
    store.RomPath = rom.path().toStdString();
    store.RomFile = RomReadHandle::open(store.RomPath);

    // Position 21 is index 20 of the array compared below. The other 63 bytes must keep their
    // filler, and the length must stay the same.
    store.WriteRomByte(21, text.toStdString());

    QByteArray expected(64, char(0x33));
    expected[20] = static_cast<char>(value);
    QCOMPARE(rom.fileBytes(), expected);
    // Reads through the handle opened before the write, which must see what another handle wrote.
    QCOMPARE(store.ReadRomValue(21), value);
    QCOMPARE(openDescriptorsTo(rom.path()), 1); // the write closed its own handle
}

void RecordStoreTests::refusedTextLeavesFileUntouched_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("above 255") << "100";
    QTest::newRow("non-hex character") << "Z";
}

void RecordStoreTests::refusedTextLeavesFileUntouched()
{
    QFETCH(QString, text);
    RomFixture rom(64);
    rom.save();
    const QByteArray before = rom.fileBytes();
    Module1 store;
    // RomFile stays closed: a write needs the path alone.
    store.RomPath = rom.path().toStdString();

    try {
        store.WriteRomByte(5, text.toStdString());
        QFAIL("the text was accepted");
    } catch (const RomError& error) {
        // The message must quote the refused text, so the user can tell which entry was meant.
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

void RecordStoreTests::writeToRemovedFileFailsAndCreatesNothing()
{
    RomFixture rom(64);
    rom.save();
    Module1 store;
    store.RomPath = rom.path().toStdString();
    QVERIFY(QFile::remove(rom.path()));

    QVERIFY_THROWS_EXCEPTION(RomError, store.WriteRomByte(5, "7"));
    // A failed write must not bring the file back as an empty one.
    QVERIFY(!QFile::exists(rom.path()));

    store.RomPath = rom.folder().toStdString();
    QVERIFY_THROWS_EXCEPTION(RomError, store.WriteRomByte(5, "7"));
}

void RecordStoreTests::writePastTheEndFailsAndKeepsLength()
{
    RomFixture rom(64);
    rom.save();
    Module1 store;
    store.RomPath = rom.path().toStdString();

    // Position 65 would lengthen the file and position 0 would lie before it. Both are refused
    // with the content untouched, while 64, the last byte, can be written.
    QVERIFY_THROWS_EXCEPTION(RomError, store.WriteRomByte(65, "7"));
    QVERIFY_THROWS_EXCEPTION(RomError, store.WriteRomByte(0, "7"));
    QCOMPARE(rom.fileBytes(), QByteArray(64, '\0'));
    store.WriteRomByte(64, "7");
    QCOMPARE(rom.fileBytes().size(), 64);
    QCOMPARE(rom.fileBytes().at(63), '\x07');
}

void RecordStoreTests::writeAndReadHandleCoexist()
{
    RomFixture rom;
    rom.setSpriteNumber(0, 261);
    rom.save();
    Module1 store;
    store.RomPath = rom.path().toStdString();
    store.RomFile = RomReadHandle::open(store.RomPath);
    const std::int64_t start = recordStart(0);

    // The number is put together from its two bytes: 5 in the low one and 1 in the high one give 5
    // + 256 * 1 = 261.
    QCOMPARE(store.ReadRomValue(bytePosition(start, RecordByte::SpriteLow))
                 + 256 * store.ReadRomValue(bytePosition(start, RecordByte::SpriteHigh)),
             261);
    // The path is opened for writing while RomFile holds the file open for reading, so neither
    // handle may shut the other out.
    store.WriteRomByte(bytePosition(start, RecordByte::SpriteLow), "2C");
    QCOMPARE(store.ReadRomValue(bytePosition(start, RecordByte::SpriteLow)), 0x2C);
    QCOMPARE(store.RomFile.size(), kTableEnd);
    QCOMPARE(openDescriptorsTo(rom.path()), 1);

    // The descriptor changes owner here: the source must end up closed, and the assignment of an
    // empty handle below must release it, bringing the count to 0.
    RomReadHandle moved = std::move(store.RomFile);
    QVERIFY(!store.RomFile.isOpen());
    QVERIFY(moved.isOpen());
    moved = RomReadHandle();
    QCOMPARE(openDescriptorsTo(rom.path()), 0);
}

void RecordStoreTests::nameListLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR LF") << QByteArray("Heading\r\nA\r\nB\r\n") << QStringList{"Heading", "A", "B"};
    QTest::newRow("LF") << QByteArray("Heading\nA\nB\n") << QStringList{"Heading", "A", "B"};
    // The last line counts even if nothing ends it.
    QTest::newRow("no final line end") << QByteArray("Heading\r\nA") << QStringList{"Heading", "A"};
    QTest::newRow("blanks, commas and quotes kept")
        << QByteArray("H\r\n  Blob, \"the\" Great  \r\n") << QStringList{"H", "  Blob, \"the\" Great  "};
    // Names are found by line number, so an empty line has to keep its place; skipping it would
    // give "C" to an earlier sprite.
    QTest::newRow("empty lines are empty names") << QByteArray("H\r\n\r\n\nC\r\n") << QStringList{"H", "", "", "C"};
    QTest::newRow("lone CR is kept") << QByteArray("H\rX\n") << QStringList{"H\rX"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void RecordStoreTests::nameListLines()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);
    RomFixture rom(1);
    writeNameList(rom.folder(), content);
    QStringList read;
    for (const auto& line : readNameList((rom.folder() + "/outside.txt").toStdString()))
        read << QString::fromStdString(line);
    QCOMPARE(read, lines);
}

void RecordStoreTests::nameListLimits()
{
    RomFixture rom(1);
    const std::string path = (rom.folder() + "/outside.txt").toStdString();
    // No list has been written yet, so this is the case of a missing file.
    QVERIFY_THROWS_EXCEPTION(RomError, readNameList(path));

    writeNameList(rom.folder(), numberedNameList(928));
    const auto lines = readNameList(path);
    QCOMPARE(lines.size(), std::size_t{928});
    QCOMPARE(lines.back(), std::string("Name 926"));

    writeNameList(rom.folder(), numberedNameList(928) + "\r\n");
    QVERIFY_THROWS_EXCEPTION(RomError, readNameList(path));
}

void RecordStoreTests::nameLineIndex_data()
{
    QTest::addColumn<int>("spriteNumber");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("index"); // 0-based line index, -1: no name

    QTest::newRow("sprite 0 is line 2") << 0 << 928 << 1;
    QTest::newRow("sprite 926 is line 928") << 926 << 928 << 927;
    // Sprite 927 would need index 928, one past the last line of a full list.
    QTest::newRow("sprite 927 has no line") << 927 << 928 << -1;
    QTest::newRow("sprite 65535 has no line") << 65535 << 928 << -1;
    QTest::newRow("short list ends before it") << 5 << 6 << -1;
    QTest::newRow("short list holds it") << 4 << 6 << 5;
    QTest::newRow("empty list") << 0 << 0 << -1;
}

void RecordStoreTests::nameLineIndex()
{
    QFETCH(int, spriteNumber);
    QFETCH(int, lineCount);
    QFETCH(int, index);
    const auto result = ::nameLineIndex(static_cast<std::uint32_t>(spriteNumber), static_cast<std::size_t>(lineCount));
    // An empty result is turned into -1, which cannot be mistaken for an index.
    QCOMPARE(result ? static_cast<int>(*result) : -1, index);
}

QTEST_GUILESS_MAIN(RecordStoreTests)
#include "record_store_tests.moc"
