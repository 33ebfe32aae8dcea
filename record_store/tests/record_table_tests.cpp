#include "record_table.h"

#include <QTest>

#include <string>

using namespace mordwick;

class RecordTableTests : public QObject {
    Q_OBJECT

private slots:
    void keysAndPositions();
    void keyToStartReadsHex_data();
    void keyToStartReadsHex();
    void typeAndDirectionEntries();
};

void RecordTableTests::keysAndPositions()
{
    const auto& keys = allOffsetKeys();
    QCOMPARE(keys.size(), std::size_t{1582});
    QCOMPARE(keys[0], std::string("F8B96"));
    QCOMPARE(keys[1], std::string("F8BA7"));
    QCOMPARE(keys[1581], std::string("FF493"));
    for (const auto& key : keys)
        QCOMPARE(key.size(), std::size_t{5});

    QCOMPARE(byteOffset(recordStart(0), RecordByte::Type), std::int64_t{0xF8B96});
    QCOMPARE(byteOffset(recordStart(1581), RecordByte::OtherItemDataThird), std::int64_t{1045667});
    QCOMPARE(kTableEnd, std::int64_t{1045668});
}

void RecordTableTests::keyToStartReadsHex_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("start"); // -1: refused

    QTest::newRow("first key") << "F8B96" << qint64{1018774};
    QTest::newRow("last key") << "FF493" << qint64{0xFF493};
    QTest::newRow("lower case") << "f8b96" << qint64{1018774};
    QTest::newRow("leading zeros") << "00F8B96" << qint64{1018774};
    QTest::newRow("empty") << "" << qint64{-1};
    QTest::newRow("not hex") << "F8B9G" << qint64{-1};
    QTest::newRow("blank") << "F8B96 " << qint64{-1};
    QTest::newRow("prefix") << "0xF8B96" << qint64{-1};
}

void RecordTableTests::keyToStartReadsHex()
{
    QFETCH(QString, key);
    QFETCH(qint64, start);
    const auto result = keyToStart(key.toStdString());
    QCOMPARE(result.value_or(-1), start);
}

void RecordTableTests::typeAndDirectionEntries()
{
    QCOMPARE(typeIndexForCode(0), -1);
    QCOMPARE(typeIndexForCode(TypeCode::Person), 0);
    QCOMPARE(typeIndexForCode(TypeCode::Item), kItemTypeIndex);
    QCOMPARE(typeIndexForCode(TypeCode::Object), 2);
    QCOMPARE(typeIndexForCode(7), -1);

    const int expectedIndex[] = {0, -1, 2, -1, 1, -1, 3, -1};
    for (int code = 0; code < 8; ++code)
        QCOMPARE(directionIndexForCode(static_cast<std::uint8_t>(code)).value_or(-1), expectedIndex[code]);
    QCOMPARE(directionIndexForCode(0xFF).value_or(-1), -1);
}

QTEST_GUILESS_MAIN(RecordTableTests)
#include "record_table_tests.moc"
