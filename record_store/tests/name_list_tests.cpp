#include "name_list.h"
#include "rom_error.h"
#include "rom_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <string>

using namespace mordwick;

class NameListTests : public QObject {
    Q_OBJECT

private slots:
    void nameListLines_data();
    void nameListLines();
    void nameListLimits();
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
    QTest::newRow("no final line end") << QByteArray("Heading\r\nA") << QStringList{"Heading", "A"};
    QTest::newRow("blanks, commas and quotes kept")
        << QByteArray("H\r\n  Blob, \"the\" Great  \r\n") << QStringList{"H", "  Blob, \"the\" Great  "};
    QTest::newRow("empty lines are empty names") << QByteArray("H\r\n\r\n\nC\r\n") << QStringList{"H", "", "", "C"};
    QTest::newRow("lone CR is kept") << QByteArray("H\rX\n") << QStringList{"H\rX"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void NameListTests::nameListLines()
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

void NameListTests::nameListLimits()
{
    RomFixture rom(1);
    const std::string path = (rom.folder() + "/outside.txt").toStdString();
    QVERIFY_THROWS_EXCEPTION(RomError, readNameList(path));

    writeNameList(rom.folder(), numberedNameList(928));
    const auto lines = readNameList(path);
    QCOMPARE(lines.size(), std::size_t{928});
    QCOMPARE(lines.back(), std::string("Name 926"));

    writeNameList(rom.folder(), numberedNameList(928) + "\r\n");
    QVERIFY_THROWS_EXCEPTION(RomError, readNameList(path));
}

enum class OddList { Fifo, LinkToDevZero, Folder, SparseBeyondBound, NewlinesUpToBound };

void NameListTests::refusedBeforeTheirLinesAreKept_data()
{
    QTest::addColumn<OddList>("list");
    QTest::addColumn<QString>("reason");

    const QString special = QStringLiteral("it is not a regular file");
    QTest::newRow("FIFO that no one writes to") << OddList::Fifo << special;
    QTest::newRow("link to /dev/zero, which never ends") << OddList::LinkToDevZero << special;
    QTest::newRow("folder") << OddList::Folder << special;
    QTest::newRow("sparse file one byte beyond the bound")
        << OddList::SparseBeyondBound << QStringLiteral("it is larger than 262144 bytes");
    QTest::newRow("nothing but line ends, up to the bound")
        << OddList::NewlinesUpToBound << QStringLiteral("it has more than 928 lines");
}

void NameListTests::refusedBeforeTheirLinesAreKept()
{
    QFETCH(OddList, list);
    QFETCH(QString, reason);
    if ((list == OddList::Fifo || list == OddList::LinkToDevZero) && !systemHasPosixSpecialFiles())
        QSKIP(kNoPosixSpecialFiles);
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
        QVERIFY2(QString::fromStdString(error.what()).startsWith(reason), error.what());
    }
}

void NameListTests::listAtTheSizeBoundIsRead()
{
    // 928 lines of 281 bytes and their LF, the last line longer, exactly kMaxNameListBytes in all.
    QByteArray content;
    for (std::size_t line = 1; line < kMaxNameLines; ++line)
        content += QByteArray(281, 'n') + '\n';
    const auto lastLength = static_cast<std::size_t>(kMaxNameListBytes - content.size() - 1);
    content += QByteArray(static_cast<qsizetype>(lastLength), 'l') + '\n';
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
    const auto result = ::nameLineIndex(static_cast<std::uint32_t>(spriteNumber), static_cast<std::size_t>(lineCount));
    QCOMPARE(result ? static_cast<int>(*result) : -1, index);
}

QTEST_GUILESS_MAIN(NameListTests)
#include "name_list_tests.moc"
