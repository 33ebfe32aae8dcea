/*
 * Checks the two text-bound functions on a text of 3 characters, with one table of rows per
 * function. Each _data slot fills the rows, and Qt Test then runs the slot of the same name once
 * for each row, fetching the columns by name. The rows include the extremes of int, since callers
 * may send any offset.
 */
#include "text_bounds.h"

#include <QTest>

#include <climits>

using namespace mordwick;

// Lets a data column hold an optional, so that a row can expect no offset at all.
Q_DECLARE_METATYPE(std::optional<int>)

class TextBoundsTests : public QObject {
    Q_OBJECT

private slots:
    void ranges_data();
    void ranges();
    void boundaryOffsets_data();
    void boundaryOffsets();
};

void TextBoundsTests::ranges_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    // A text of 3 characters.
    QTest::newRow("within") << 1 << 2 << 1 << 2;
    QTest::newRow("the whole text") << 0 << 3 << 0 << 3;
    // Start 2 stays 2 and end 0 is raised to it, which gives 2..2, not 0..2.
    QTest::newRow("reversed: empty at its start") << 2 << 0 << 2 << 2;
    QTest::newRow("negative start") << -5 << 2 << 0 << 2;
    QTest::newRow("past the end") << 1 << 9 << 1 << 3;
    QTest::newRow("both past the end") << 7 << 9 << 3 << 3;
    QTest::newRow("INT_MIN to INT_MAX") << INT_MIN << INT_MAX << 0 << 3;
    // The ends clamp to 3 and 0; the end is then raised to the start, 3.
    QTest::newRow("INT_MAX to INT_MIN") << INT_MAX << INT_MIN << 3 << 3;
    QTest::newRow("both negative") << -9 << -1 << 0 << 0;
}

void TextBoundsTests::ranges()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, from);
    QFETCH(int, to);
    QCOMPARE(clampedRange(start, end, 3), (TextRange{from, to}));
}

void TextBoundsTests::boundaryOffsets_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<std::optional<int>>("meant");

    // A text of 3 characters, the cursor at 1.
    QTest::newRow("the cursor (-2)") << -2 << std::optional<int>(1);
    QTest::newRow("the end (-1)") << -1 << std::optional<int>(3);
    QTest::newRow("the start") << 0 << std::optional<int>(0);
    QTest::newRow("the end itself") << 3 << std::optional<int>(3);
    // Only 0..3 and the two special values mean an offset; 4 is not pulled back to 3 as in a
    // range.
    QTest::newRow("one past the end") << 4 << std::optional<int>();
    QTest::newRow("-3") << -3 << std::optional<int>();
    QTest::newRow("INT_MIN") << INT_MIN << std::optional<int>();
    QTest::newRow("INT_MAX") << INT_MAX << std::optional<int>();
}

void TextBoundsTests::boundaryOffsets()
{
    QFETCH(int, offset);
    QFETCH(std::optional<int>, meant);
    QCOMPARE(boundaryOffset(offset, 3, 1), meant);
}

// The tests need no application object, and so no display.
QTEST_APPLESS_MAIN(TextBoundsTests)
#include "text_bounds_tests.moc"
