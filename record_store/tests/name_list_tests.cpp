/*
 * Checks how the bytes of a name list file become UTF-8 lines and how a sprite number becomes an
 * index into those lines. The reading tests take a folder from RomFixture, put raw bytes at
 * outside.txt in it and pass that path to readNameList, so decoding, line splitting and both
 * bounds are tested together through a real file. Refusals are expected as RomError. The index
 * tests need no file, since nameLineIndex works on two numbers alone.
 */
#include "name_list.h"
#include "rom_error.h"
#include "rom_fixture.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTest>

#include <string>

using namespace mordwick;

namespace {

// The encoder adds no byte order mark of its own, so the rows that need one put FF FE or FE FF in
// front by hand. The byteOrder given must agree with that mark.
QByteArray utf16(QStringView text, QStringConverter::Encoding byteOrder)
{
    return QStringEncoder(byteOrder)(text);
}

}

// Qt Test runs the private slots as tests. A slot ending in _data is called first to fill a table,
// and its partner then runs once per row, fetching the columns by the names given there.
class NameListTests : public QObject {
    Q_OBJECT

private slots:
    void nameListLines_data();
    void nameListLines();
    void lineBound_data();
    void lineBound();
    void missingList();
    void refusedBeforeTheirLinesAreKept_data();
    void refusedBeforeTheirLinesAreKept();
    void listAtTheSizeBoundIsRead();
    void nameLineIndex_data();
    void nameLineIndex();
};

void NameListTests::nameListLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR LF") << QByteArray("Heading\r\nA\r\nB\r\n") << QStringList{"Heading", "A", "B"};
    QTest::newRow("LF") << QByteArray("Heading\nA\nB\n") << QStringList{"Heading", "A", "B"};
    QTest::newRow("lone CR, as old Mac editors write") << QByteArray("Heading\rA\rB\r") << QStringList{"Heading", "A", "B"};
    QTest::newRow("all three mixed") << QByteArray("H\r\nA\nB\rC") << QStringList{"H", "A", "B", "C"};
    // The first CR ends "H" on its own because another CR follows it, not an LF. The CR LF after
    // it then ends a line with nothing in it.
    QTest::newRow("CR before CR LF ends an empty line") << QByteArray("H\r\r\nC\n") << QStringList{"H", "", "C"};
    QTest::newRow("no final line end") << QByteArray("Heading\r\nA") << QStringList{"Heading", "A"};
    QTest::newRow("blanks, commas and quotes kept")
        << QByteArray("H\r\n  Blob, \"the\" Great  \r\n") << QStringList{"H", "  Blob, \"the\" Great  "};
    QTest::newRow("empty lines are empty names") << QByteArray("H\r\n\r\n\nC\r\n") << QStringList{"H", "", "", "C"};
    // One empty line at the very end is dropped, and only one. Here the third CR LF would end an
    // empty third line, which goes; in the next row two empty lines follow "A" and one of them
    // stays.
    QTest::newRow("an extra line end at the end adds no line") << QByteArray("H\r\nA\r\n\r\n") << QStringList{"H", "A"};
    QTest::newRow("two extra line ends add one empty line") << QByteArray("H\nA\n\n\n") << QStringList{"H", "A", ""};
    QTest::newRow("nothing but a line end") << QByteArray("\n") << QStringList{};
    QTest::newRow("empty file") << QByteArray() << QStringList{};

    QTest::newRow("UTF-8") << QByteArray("H\nCaf\xC3\xA9\n") << QStringList{"H", "Caf\u00E9"};
    // The choice of encoding is made line by line. C3 A9 is well-formed UTF-8 and gives one
    // character, while F6 followed by "n" is not, so that line alone is read as Latin-1.
    QTest::newRow("a Latin-1 line leaves the UTF-8 lines UTF-8")
        << QByteArray("H\nCaf\xC3\xA9\nK\xF6nig\n") << QStringList{"H", "Caf\u00E9", "K\u00F6nig"};
    QTest::newRow("long lines, told apart past their first bytes")
        << QByteArray("Sprite names\nThe grand Caf\xC3\xA9 of the old town\nThe grand K\xF6nig of the old town\n")
        << QStringList{"Sprite names", "The grand Caf\u00E9 of the old town", "The grand K\u00F6nig of the old town"};
    // Being UTF-8 is judged strictly. C0 AF would be a two-byte form of "/", ED A0 80 would be the
    // surrogate U+D800, and F4 90 80 80 would be U+110000, one above the last code point. Such
    // lines fall back to Latin-1, one character per byte.
    QTest::newRow("overlong UTF-8 form is Latin-1") << QByteArray("\xC0\xAF") << QStringList{"\u00C0\u00AF"};
    QTest::newRow("UTF-8 of a surrogate is Latin-1") << QByteArray("\xED\xA0\x80") << QStringList{"\u00ED\u00A0\u0080"};
    QTest::newRow("UTF-8 cut short is Latin-1") << QByteArray("Caf\xC3") << QStringList{"Caf\u00C3"};
    QTest::newRow("UTF-8 of U+10FFFF") << QByteArray("\xF4\x8F\xBF\xBF") << QStringList{QString::fromUcs4(U"\U0010FFFF")};
    QTest::newRow("above U+10FFFF is Latin-1") << QByteArray("\xF4\x90\x80\x80") << QStringList{"\u00F4\u0090\u0080\u0080"};

    QTest::newRow("UTF-16 little-endian")
        << "\xFF\xFE" + utf16(u"H\r\nCaf\u00E9\r\n\U0001F600\r\n\r\n", QStringConverter::Utf16LE)
        << QStringList{"H", "Caf\u00E9", QString::fromUcs4(U"\U0001F600")};
    QTest::newRow("UTF-16 big-endian, lone CR")
        << "\xFE\xFF" + utf16(u"H\rK\u00F6nig\r", QStringConverter::Utf16BE) << QStringList{"H", "K\u00F6nig"};
    // In little-endian order the bytes after the mark are D800, 0041 and a single 42. The
    // surrogate has no partner and the 42 is half a unit, so each gives one U+FFFD around the "A".
    QTest::newRow("UTF-16 lone surrogate and odd last byte are U+FFFD")
        << QByteArray::fromHex("FFFE 00D8 4100 42") << QStringList{"\uFFFDA\uFFFD"};
}

void NameListTests::nameListLines()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);
    RomFixture rom(1);
    writeNameList(rom.folder(), content);
    QStringList read;
    // fromStdString decodes UTF-8, so the comparison also requires readNameList to return UTF-8
    // whatever encoding the file had.
    for (const auto& line : readNameList((rom.folder() + "/outside.txt").toStdString()))
        read << QString::fromStdString(line);
    QCOMPARE(read, lines);
}

void NameListTests::lineBound_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("read");

    // The numbered list ends with a line end, which is why adding "X" makes a line of its own, the
    // 929th. One extra line end is dropped and stays within the bound; with two, one empty line
    // remains and counts as the 929th.
    const QByteArray full = numberedNameList(928);
    QTest::newRow("928 lines") << full << true;
    QTest::newRow("928 lines and an extra line end") << full + "\r\n" << true;
    QTest::newRow("928 lines in UTF-16")
        << "\xFF\xFE" + utf16(QString::fromLatin1(full + "\r\n"), QStringConverter::Utf16LE) << true;
    QTest::newRow("929 lines") << full + "X" << false;
    QTest::newRow("928 lines and two extra line ends") << full + "\r\n\r\n" << false;
}

void NameListTests::lineBound()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, read);
    RomFixture rom(1);
    writeNameList(rom.folder(), content);
    const std::string path = (rom.folder() + "/outside.txt").toStdString();
    if (!read) {
        QVERIFY_THROWS_EXCEPTION(RomError, readNameList(path));
        return;
    }
    const auto lines = readNameList(path);
    QCOMPARE(lines.size(), kMaxNameLines);
    // The heading takes index 0, so the last of 928 lines, at index 927, carries the number 926.
    QCOMPARE(lines.back(), std::string("Name 926"));
}

void NameListTests::missingList()
{
    // The fixture's folder exists but no list is written into it, so the path names nothing.
    RomFixture rom(1);
    QVERIFY_THROWS_EXCEPTION(RomError, readNameList((rom.folder() + "/outside.txt").toStdString()));
}

enum class OddList { Fifo, LinkToDevZero, Folder, SparseBeyondBound, NewlinesUpToBound };

void NameListTests::refusedBeforeTheirLinesAreKept_data()
{
    QTest::addColumn<OddList>("list");
    QTest::addColumn<QString>("reason");

    const QString special = QStringLiteral("it is not a regular file");
    // Opening a FIFO for reading normally waits for a writer, and reading /dev/zero never reaches
    // an end. A reader that did not turn these away by their kind would hang here rather than
    // fail.
    QTest::newRow("FIFO that no one writes to") << OddList::Fifo << special;
    QTest::newRow("link to /dev/zero, which never ends") << OddList::LinkToDevZero << special;
    QTest::newRow("folder") << OddList::Folder << special;
    QTest::newRow("sparse file one byte beyond the bound")
        << OddList::SparseBeyondBound << QStringLiteral("it is larger than 262144 bytes");
    // This file is within the size bound, so the line bound is what must stop it.
    QTest::newRow("nothing but line ends, up to the bound")
        << OddList::NewlinesUpToBound << QStringLiteral("it has more than 928 lines");
}

void NameListTests::refusedBeforeTheirLinesAreKept()
{
    QFETCH(OddList, list);
    QFETCH(QString, reason);
    RomFixture rom(1);
    const QString path = rom.folder() + "/outside.txt";
    switch (list) {
    case OddList::Fifo:
        makeFifo(path);
        break;
    case OddList::LinkToDevZero:
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    case OddList::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    case OddList::SparseBeyondBound: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Growing the file by resize gives it the length without writing any content. The size
        // alone must lead to the refusal.
        QVERIFY(file.resize(kMaxNameListBytes + 1));
        break;
    }
    case OddList::NewlinesUpToBound:
        writeNameList(rom.folder(), QByteArray(kMaxNameListBytes, '\n'));
        break;
    }

    try {
        readNameList(path.toStdString());
        QFAIL("the list was read");
    } catch (const RomError& error) {
        // Only the start of the message is fixed; the check on the reason makes sure the list was
        // refused by the bound or kind under test and not by another one.
        QVERIFY2(QString::fromStdString(error.what()).startsWith(reason), error.what());
    }
}

void NameListTests::listAtTheSizeBoundIsRead()
{
    // 928 lines of 281 bytes and their LF, the last line longer, exactly kMaxNameListBytes in all.
    QByteArray content;
    // Starting at 1 gives 927 equal lines, leaving the last one to be sized apart. They take 927 *
    // 282 = 261414 bytes; with a bound of 262144, 730 remain, so the last line has 729 bytes and
    // its LF.
    for (std::size_t line = 1; line < kMaxNameLines; ++line)
        content += QByteArray(281, 'n') + '\n';
    const auto lastLength = static_cast<std::size_t>(kMaxNameListBytes - content.size() - 1);
    content += QByteArray(static_cast<qsizetype>(lastLength), 'l') + '\n';
    // Confirms the arithmetic before the read, so a change of either constant shows up here and
    // not as a puzzling refusal.
    QCOMPARE(content.size(), kMaxNameListBytes);
    RomFixture rom(1);
    writeNameList(rom.folder(), content);

    const auto lines = readNameList((rom.folder() + "/outside.txt").toStdString());

    QCOMPARE(lines.size(), kMaxNameLines);
    QCOMPARE(lines.front(), std::string(281, 'n'));
    QCOMPARE(lines.back(), std::string(lastLength, 'l'));
}

void NameListTests::nameLineIndex_data()
{
    QTest::addColumn<int>("spriteNumber");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("index"); // 0-based line index, -1: no name

    // The heading shifts names by one: the index is the sprite number plus 1, provided it is below
    // the line count. Sprite 4 of a 6-line list gives 5, the last index; sprite 5 gives 6, which
    // is outside.
    QTest::newRow("sprite 0 is line 2") << 0 << 928 << 1;
    QTest::newRow("sprite 926 is line 928") << 926 << 928 << 927;
    QTest::newRow("sprite 927 has no line") << 927 << 928 << -1;
    QTest::newRow("sprite 65535 has no line") << 65535 << 928 << -1;
    QTest::newRow("short list ends before it") << 5 << 6 << -1;
    QTest::newRow("short list holds it") << 4 << 6 << 5;
    QTest::newRow("empty list") << 0 << 0 << -1;
}

void NameListTests::nameLineIndex()
{
    QFETCH(int, spriteNumber);
    QFETCH(int, lineCount);
    QFETCH(int, index);
    // The leading :: is needed because this slot has the same name and would hide the function
    // under test.
    const auto result = ::nameLineIndex(static_cast<std::uint32_t>(spriteNumber), static_cast<std::size_t>(lineCount));
    QCOMPARE(result ? static_cast<int>(*result) : -1, index);
}

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included after it
// for the program to link.
QTEST_GUILESS_MAIN(NameListTests)
#include "name_list_tests.moc"
