// What a console is given at a flush: whole UTF-8 sequences only, the rest kept for the next.
#include "console_text.h"

#include <QTest>

using namespace mordwick;

// Feeds byte strings to wholeUtf8Length and checks how many leading bytes it counts as ready to
// print. Qt Test runs the checking method once for each row that the _data method adds, so a new
// case needs only a new row. A row holds the bytes and the expected count, which leaves out a
// sequence cut off at the end.
class ConsoleTextTests : public QObject {
    Q_OBJECT

private slots:
    void wholeSequencesOnly_data();
    void wholeSequencesOnly();
};

void ConsoleTextTests::wholeSequencesOnly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("whole");

    QTest::newRow("nothing") << QByteArray() << 0;
    QTest::newRow("ASCII") << QByteArray("Move #\n") << 7;
    QTest::newRow("two bytes, whole") << QByteArray("Caf\xC3\xA9") << 5;
    QTest::newRow("two bytes, the lead alone") << QByteArray("Caf\xC3") << 3;
    QTest::newRow("three bytes, whole") << QByteArray("80 \xE2\x86\x92") << 6;
    QTest::newRow("three bytes, one of them") << QByteArray("80 \xE2") << 3;
    QTest::newRow("three bytes, two of them") << QByteArray("80 \xE2\x86") << 3;
    QTest::newRow("four bytes, three of them") << QByteArray("x\xF0\x9F\x98") << 1;
    QTest::newRow("four bytes, whole") << QByteArray("x\xF0\x9F\x98\x80") << 5;
    // Bytes that no later byte can complete count as whole, or they would be kept back for ever.
    QTest::newRow("continuation bytes without a lead") << QByteArray("\x80\x80\x80\x80") << 4;
    QTest::newRow("a byte that leads nothing") << QByteArray("a\xFF") << 2;
}

void ConsoleTextTests::wholeSequencesOnly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, whole);
    QCOMPARE(wholeUtf8Length(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))),
             static_cast<std::size_t>(whole));
}

QTEST_GUILESS_MAIN(ConsoleTextTests)
#include "console_text_tests.moc"
