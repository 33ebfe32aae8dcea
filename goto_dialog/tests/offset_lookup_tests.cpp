/*
 * Checks that findOffsetKey gives the index of the key equal to a text, and nothing for other
 * texts. Two tests run against the list from allOffsetKeys(); Qt Test calls the function of the
 * same name ending in _data first, then the test once for each row. The third test uses a small
 * list of its own.
 */
#include "offset_lookup.h"
#include "record_table.h"

#include <QTest>

using namespace mordwick;

namespace {

// Stands for "no key found" in comparisons, so that a failure prints what was found.
constexpr int kNone = -1;

class OffsetLookupTests : public QObject {
    Q_OBJECT

private slots:
    void findsRecordKeys_data();
    void findsRecordKeys();
    void refusesOtherTexts_data();
    void refusesOtherTexts();
    void firstEqualKeyWins();
};

void OffsetLookupTests::findsRecordKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");

    QTest::newRow("first record F8B96") << "F8B96" << 0;
    QTest::newRow("second record F8BA7") << "F8BA7" << 1;
    // The records are 0x11 = 17 bytes apart, so this index is (0xFF493 - 0xF8B96) / 17 = 26877 /
    // 17 = 1581.
    QTest::newRow("last record FF493") << "FF493" << 1581;
}

void OffsetLookupTests::findsRecordKeys()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QCOMPARE(findOffsetKey(text.toStdString(), allOffsetKeys()).value_or(kNone), index);
}

void OffsetLookupTests::refusesOtherTexts_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("inside record 0, not its start") << "F8B97";
    QTest::newRow("empty") << "";
    QTest::newRow("four digits") << "F8B9";
    QTest::newRow("lower case") << "f8b96";
    QTest::newRow("leading zero") << "0F8B96";
    QTest::newRow("leading space") << " F8B96";
    QTest::newRow("trailing space") << "F8B96 ";
    QTest::newRow("not hexadecimal") << "XYZZY";
    // 0xFF493 + 0x11, where a record 1582 would start.
    QTest::newRow("one past the last record") << "FF4A4";
}

void OffsetLookupTests::refusesOtherTexts()
{
    QFETCH(QString, text);
    QCOMPARE(findOffsetKey(text.toStdString(), allOffsetKeys()).value_or(kNone), kNone);
}

void OffsetLookupTests::firstEqualKeyWins()
{
    // "B" stands at 1 and 3; the lower index must come back.
    QCOMPARE(findOffsetKey("B", std::vector<std::string>{"A", "B", "C", "B"}).value_or(kNone), 1);
}

}

QTEST_MAIN(OffsetLookupTests)

#include "offset_lookup_tests.moc"
