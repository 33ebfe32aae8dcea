#include "name_list.h"
#include "rom_error.h"
#include "rom_fixture.h"

#include <QTest>

#include <string>

class NameListTests : public QObject {
    Q_OBJECT

private slots:
    void nameListLines_data();
    void nameListLines();
    void nameListLimits();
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
