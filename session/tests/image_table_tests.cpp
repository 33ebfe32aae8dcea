// Two tables told apart by record and field, and the change set from one to the other.
#include "image_table.h"

#include "record_table.h"

#include <QTest>

#include <string>
#include <utility>
#include <vector>

using namespace mordwick;

namespace {

using ByteValues = std::vector<std::pair<int, int>>; // {record byte, value} set in the second table

// The cells in which they differ, as "record: column".
std::vector<std::string> cellsOf(const std::vector<CellDifference>& differences)
{
    std::vector<std::string> cells;
    cells.reserve(differences.size());
    // The order of the differences is kept, so the test below checks the order in which
    // differencesOf() gives them as well as which cells it names.
    for (const CellDifference& difference : differences)
        cells.push_back(std::to_string(difference.record) + ": " + difference.column().name);
    return cells;
}

}

// Both tests build their tables in memory. The first checks which cells differencesOf() names for
// given changed bytes. The second checks that tableChangeSet() places the whole table at file
// offsets, and that tableWithFound() leads from such offsets back to record bytes.
class ImageTableTests : public QObject {
    Q_OBJECT

private slots:
    void differencesByField_data();
    void differencesByField();
    void changeSetHoldsEveryByte_data();
    void changeSetHoldsEveryByte();
};

void ImageTableTests::differencesByField_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<ByteValues>("changed");
    QTest::addColumn<std::vector<std::string>>("cells");

    QTest::newRow("the same") << 0 << ByteValues{} << std::vector<std::string>{};
    QTest::newRow("both bytes of Sprite #: one field")
        << 3 << ByteValues{{RecordByte::SpriteLow, 1}, {RecordByte::SpriteHigh, 1}}
        << std::vector<std::string>{"3: sprite_number"};
    // One changed byte of the two is enough to name the field; with both changed, as in the row
    // above, it is still named once.
    QTest::newRow("its high byte alone") << 3 << ByteValues{{RecordByte::SpriteHigh, 9}}
                                         << std::vector<std::string>{"3: sprite_number"};
    // A byte without a field gets a column of its own, named by its number. Byte 12 is given
    // before byte 5, yet 5 is expected first.
    QTest::newRow("bytes that no field holds")
        << kLastRecord << ByteValues{{12, 1}, {5, 1}} << std::vector<std::string>{"1581: byte_5", "1581: byte_12"};
    // Type is byte 0, Dir? byte 3 and this text pointer byte 9, so byte order would put the text
    // pointer last; the columns put it first.
    QTest::newRow("in the columns' order, not the bytes'")
        << 7 << ByteValues{{RecordByte::Direction, 2}, {RecordByte::Type, 1}, {RecordByte::TextPointerLow, 5}}
        << std::vector<std::string>{"7: text_pointer_9", "7: type", "7: direction"};
}

void ImageTableTests::differencesByField()
{
    QFETCH(int, record);
    QFETCH(ByteValues, changed);
    QFETCH(std::vector<std::string>, cells);
    // Both tables start as zeros, so a row's value has to be other than 0 to make a difference.
    const std::vector<RecordBytes> before(kRecordCount);
    std::vector<RecordBytes> after = before;
    for (const auto& [byte, value] : changed)
        after[static_cast<std::size_t>(record)][static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(value);

    QCOMPARE(cellsOf(differencesOf(before, after)), cells);
}

void ImageTableTests::changeSetHoldsEveryByte_data()
{
    // The set's offsets are the file's: after a copier header the table lies 512 bytes later.
    QTest::addColumn<qint64>("romStart");
    QTest::addColumn<qint64>("tableInFile");
    QTest::newRow("no copier header") << qint64{0} << qint64{0xF8B96};
    QTest::newRow("a copier header") << qint64{512} << qint64{0xF8D96};
}

void ImageTableTests::changeSetHoldsEveryByte()
{
    QFETCH(qint64, romStart);
    QFETCH(qint64, tableInFile);
    std::vector<RecordBytes> before(kRecordCount);
    // Byte 4 of record 1 is the one place where the two tables differ; elsewhere both hold 0.
    before[1][4] = 80;
    std::vector<RecordBytes> after = before;
    after[1][4] = 81;

    const ChangeSet set = tableChangeSet("import table.tsv", romStart, before, after);

    QCOMPARE(set.label(), std::string("import table.tsv"));
    const std::vector<ByteChange> changes = set.changes();
    // Unchanged bytes are in the set too, so nothing splits the table into several runs.
    QCOMPARE(set.runs().size(), std::size_t{1});
    QCOMPARE(changes.size(), std::size_t{kRecordCount} * kRecordSize);
    QCOMPARE(changes.front(), (ByteChange{tableInFile, 0, 0}));
    QCOMPARE(changes.back(), (ByteChange{tableInFile + std::int64_t{kRecordCount} * kRecordSize - 1, 0, 0}));
    // The changes lie in table order, so byte 4 of record 1 comes after the kRecordSize bytes of
    // record 0, at index kRecordSize + 4.
    QCOMPARE(changes[kRecordSize + 4], (ByteChange{tableInFile + kRecordSize + 4, 80, 81}));
    // A change from 0 to 0 is held but does not count as a write; only 80 to 81 does.
    QCOMPARE(std::count_if(changes.begin(), changes.end(), [](const ByteChange& change) { return change.writes(); }),
             std::ptrdiff_t{1});
    // The change's second value, 81, is the one found, and it goes into the table at the file
    // offset less romStart and the table's start.
    QCOMPARE(tableWithFound(before, romStart, {{tableInFile + kRecordSize + 4, 80, 81}}), after);
    // A byte found outside the table, as in the copier header, changes no record.
    QCOMPARE(tableWithFound(before, romStart, {{tableInFile - 1, 0, 7}}), before);
}

QTEST_APPLESS_MAIN(ImageTableTests)
#include "image_table_tests.moc"
