/*
 * Checks how randomPickIndex turns a scaled random number into an index: it rounds halves to even,
 * then takes the remainder by 1581.
 */
#include "random_pick.h"

#include <QTest>

using namespace mordwick;

class RandomPickTests : public QObject {
    Q_OBJECT

private slots:
    void randomPick_data();
    void randomPick();
};

void RandomPickTests::randomPick_data()
{
    QTest::addColumn<double>("scaled");
    QTest::addColumn<int>("index");

    QTest::newRow("0 gives 0") << 0.0 << 0;
    QTest::newRow("1580.5 rounds to even 1580") << 1580.5 << 1580;
    // Rounding comes first: 1582 - 1581 = 1, while taking the remainder first would leave 0.5 and
    // give 0.
    QTest::newRow("1581.5 rounds to 1582, which is 1") << 1581.5 << 1;
    QTest::newRow("999,999.5 rounds to 1,000,000, which is 808") << 999'999.5 << 808;
    QTest::newRow("1581 wraps to 0") << 1581.0 << 0;
    QTest::newRow("2.5 rounds down to even") << 2.5 << 2;
    QTest::newRow("3.5 rounds up to even") << 3.5 << 4;
}

void RandomPickTests::randomPick()
{
    QFETCH(double, scaled);
    QFETCH(int, index);
    QCOMPARE(randomPickIndex(scaled), index);
}

QTEST_APPLESS_MAIN(RandomPickTests)
#include "random_pick_tests.moc"
