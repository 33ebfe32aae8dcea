/*
 * Checks the arithmetic that ties file offsets, record keys and messages together. The table is a
 * run of 17-byte records, each named by the hex offset of its first byte, and a file may carry a
 * 512-byte copier header that shifts all of it. The last test covers the codes for type and
 * direction. Expected values are written out as numbers, so a wrong constant cannot confirm
 * itself.
 */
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
    void copierHeaderBySize_data();
    void copierHeaderBySize();
    void placesAsMessagesName_data();
    void placesAsMessagesName();
    void typeAndDirectionEntries();
};

void RecordTableTests::keysAndPositions()
{
    const auto& keys = allOffsetKeys();
    QCOMPARE(keys.size(), std::size_t{1582});
    QCOMPARE(keys[0], std::string("F8B96"));
    // F8BA7 is F8B96 plus 0x11, the 17 bytes of one record.
    QCOMPARE(keys[1], std::string("F8BA7"));
    QCOMPARE(keys[1581], std::string("FF493"));
    for (const auto& key : keys)
        QCOMPARE(key.size(), std::size_t{5});

    QCOMPARE(byteOffset(recordStart(0), RecordByte::Type), std::int64_t{0xF8B96});
    // The last record starts at 1018774 + 1581 * 17 = 1045651, and its byte 16 lies at 1045667.
    // The table's end is the offset after that.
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
    // Refused, and not taken as zero the way an empty byte text is.
    QTest::newRow("empty") << "" << qint64{-1};
    QTest::newRow("not hex") << "F8B9G" << qint64{-1};
    // The whole text has to be hex digits; reading up to the blank and stopping there would accept
    // this key.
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

void RecordTableTests::copierHeaderBySize_data()
{
    // A header is recognized by size alone: 512 bytes more than a whole number of 1024-byte
    // blocks. 1536 over a mebibyte passes as 1024 + 512, while 511 and 513 do not.
    constexpr qint64 kMebibyte = 0x100000;
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("copierHeader");
    QTest::newRow("1 MiB") << kMebibyte << false;
    QTest::newRow("1 MiB and 512") << kMebibyte + 512 << true;
    QTest::newRow("3 MiB and 512") << qint64{3 * kMebibyte + 512} << true;
    QTest::newRow("1 MiB and 511") << kMebibyte + 511 << false;
    QTest::newRow("1 MiB and 513") << kMebibyte + 513 << false;
    QTest::newRow("1 MiB and 1023") << kMebibyte + 1023 << false;
    QTest::newRow("1 MiB and 1536") << kMebibyte + 1536 << true;
    QTest::newRow("1 MiB and 1") << kMebibyte + 1 << false;
    QTest::newRow("512 bytes alone") << qint64{512} << true;
    QTest::newRow("empty") << qint64{0} << false;
    QTest::newRow("the table's end, FF4A4") << qint64{kTableEnd} << false;
    // 1046180 bytes are 1021 blocks and 676 over, not 512, so no header is seen although there is
    // room for one.
    QTest::newRow("512 and the table's end") << qint64{512 + kTableEnd} << false;
    // The table ends at 1045668. 1021 blocks are 1045504 bytes and too few, so 1022 blocks and the
    // header are needed.
    QTest::newRow("the smallest with a header that holds the table") << qint64{1022 * 1024 + 512} << true;
}

void RecordTableTests::copierHeaderBySize()
{
    QFETCH(qint64, size);
    QFETCH(bool, copierHeader);
    QCOMPARE(hasCopierHeader(size), copierHeader);
    // The ROM's start has to follow from the same decision: 512 with a header, otherwise 0.
    QCOMPARE(romStartOf(size), copierHeader ? qint64{512} : qint64{0});
}

void RecordTableTests::placesAsMessagesName_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("romStart");
    QTest::addColumn<QString>("place");
    QTest::newRow("in the table") << qint64{0xF8BA1} << qint64{0} << "offset F8BA1 (byte 11 of record F8B96)";
    QTest::newRow("the table's last byte") << qint64{0xFF4A3} << qint64{0} << "offset FF4A3 (byte 16 of record FF493)";
    QTest::newRow("before the table") << qint64{0x1F} << qint64{0} << "offset 1F";
    QTest::newRow("past the table") << qint64{0xFF4A4} << qint64{0} << "offset FF4A4";
    // The sign is kept in front of the hex digits, not wrapped round to a huge offset.
    QTest::newRow("negative") << qint64{-2} << qint64{0} << "offset -2";
    // F8DF4 less 0x200 is F8BF4, which lies 94 bytes into the table: 5 * 17 + 9, so byte 9 of the
    // record at F8BEB.
    QTest::newRow("after a copier header, in the table")
        << qint64{0xF8DF4} << qint64{512} << "file offset F8DF4 (ROM offset F8BF4, byte 9 of record F8BEB)";
    QTest::newRow("after a copier header, the table's first byte")
        << qint64{0xF8D96} << qint64{512} << "file offset F8D96 (ROM offset F8B96, byte 0 of record F8B96)";
    // Without the header taken off first, this would wrongly be named as byte 0 of the first
    // record.
    QTest::newRow("after a copier header, where a plain table starts")
        << qint64{0xF8B96} << qint64{512} << "file offset F8B96 (ROM offset F8996)";
    QTest::newRow("after a copier header, past the table")
        << qint64{0xFF6A4} << qint64{512} << "file offset FF6A4 (ROM offset FF4A4)";
    // 0x1F is 31, below 512, so there is no ROM offset to give.
    QTest::newRow("in the copier header") << qint64{0x1F} << qint64{512} << "file offset 1F (in the copier header)";
    QTest::newRow("the ROM's first byte") << qint64{0x200} << qint64{512} << "file offset 200 (ROM offset 0)";
}

void RecordTableTests::placesAsMessagesName()
{
    QFETCH(qint64, offset);
    QFETCH(qint64, romStart);
    QFETCH(QString, place);
    QCOMPARE(QString::fromStdString(placeOf(offset, romStart)), place);
}

void RecordTableTests::typeAndDirectionEntries()
{
    // Zero and unlisted codes give -1, which must not be used as an index.
    QCOMPARE(typeIndexForCode(0), -1);
    QCOMPARE(typeIndexForCode(TypeCode::Person), 0);
    QCOMPARE(typeIndexForCode(TypeCode::Item), kItemTypeIndex);
    QCOMPARE(typeIndexForCode(TypeCode::Object), 2);
    QCOMPARE(typeIndexForCode(7), -1);

    // The place in this array is the code: 0, 4, 2 and 6 give the indexes 0 to 3 in that order,
    // and odd codes have none. The function returns an empty optional for those, turned into -1
    // here for comparing.
    const int expectedIndex[] = {0, -1, 2, -1, 1, -1, 3, -1};
    for (int code = 0; code < 8; ++code)
        QCOMPARE(directionIndexForCode(static_cast<std::uint8_t>(code)).value_or(-1), expectedIndex[code]);
    // A record byte can hold more than 0 to 7, so a code far outside must give no index either.
    QCOMPARE(directionIndexForCode(0xFF).value_or(-1), -1);
}

QTEST_GUILESS_MAIN(RecordTableTests)
#include "record_table_tests.moc"
