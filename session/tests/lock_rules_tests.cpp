/*
 * Puts editRule and writeRule through one table of rows, each pairing a lock state with a type
 * code (0, 1, 2 or -1). Both functions get the same two inputs from a row, so the row states side
 * by side which guarded fields may be edited and which guarded bytes a save writes.
 */
#include "lock_rules.h"

#include <QTest>

using namespace mordwick;

// The lock's rules as the plain functions they are, without a window.
class LockRulesTests : public QObject {
    Q_OBJECT

private slots:
    void editAndWriteRules_data();
    void editAndWriteRules();
};

void LockRulesTests::editAndWriteRules_data()
{
    QTest::addColumn<bool>("lockOn");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("itemEditable");
    QTest::addColumn<bool>("otherEditable");
    QTest::addColumn<bool>("itemWritten");
    QTest::addColumn<bool>("otherWritten");

    QTest::newRow("lock on, Item") << true << 1 << true << false << true << false;
    QTest::newRow("lock on, Person") << true << 0 << false << false << false << false;
    QTest::newRow("lock on, Object") << true << 2 << false << false << false << false;
    QTest::newRow("lock on, none") << true << -1 << false << false << false << false;
    // The one row where the two rules part: with the lock off and type 1 the other fields can be
    // edited, but their bytes are still not written.
    QTest::newRow("lock off, Item: editable, yet 14-16 unwritten") << false << 1 << true << true << true << false;
    QTest::newRow("lock off, Person") << false << 0 << true << true << true << true;
    QTest::newRow("lock off, Object") << false << 2 << true << true << true << true;
    QTest::newRow("lock off, none") << false << -1 << true << true << true << true;
}

void LockRulesTests::editAndWriteRules()
{
    QFETCH(bool, lockOn);
    QFETCH(int, type);
    QFETCH(bool, itemEditable);
    QFETCH(bool, otherEditable);
    QFETCH(bool, itemWritten);
    QFETCH(bool, otherWritten);
    // The parentheses around the braced value keep its comma from splitting the macro's arguments.
    QCOMPARE(editRule(lockOn, type), (GuardedFieldsEnabled{itemEditable, otherEditable}));
    QCOMPARE(writeRule(lockOn, type), (GuardedBytesWritten{itemWritten, otherWritten}));
}

QTEST_GUILESS_MAIN(LockRulesTests)
#include "lock_rules_tests.moc"
