/*
 * Checks which guarded fields can be edited for each record type with the safety lock on and off.
 * With the lock on, only an Item opens the item fields and the other-data fields stay closed; with
 * it off, both groups open whatever the type. init() builds a ROM with one record of each kind and
 * loads it into a new editor, the tests pick records, pick types or trigger the lock, and
 * guardedState() sums up the result. allTexts() is taken before and after to show that only the
 * enabled state changes.
 */
#include "editor_harness.h"

#include "control_names.h"

#include <QTest>

using namespace mordwick;

namespace {

// The enabled state of the guarded fields, as "item fields/other-data fields".
QString guardedState(const EditorHarness& editor)
{
    // Reports a group as one word. A group that is only partly enabled gives "mixed", which no
    // test expects, so it fails. The first name is read unconditionally, so the list must not be
    // empty.
    const auto all = [&](std::initializer_list<const char*> names) {
        bool first = editor.text(*names.begin())->isEnabled();
        for (const char* name : names)
            if (editor.text(name)->isEnabled() != first)
                return QStringLiteral("mixed");
        return first ? QStringLiteral("on") : QStringLiteral("off");
    };
    return all({control_name::itemNumberBox, control_name::eventFlagFirstBox, control_name::eventFlagSecondBox}) + "/"
        + all({control_name::otherItemDataThirdBox, control_name::otherItemDataSecondBox,
               control_name::otherItemDataFirstBox});
}

// The boxes' texts in a fixed order, staging boxes included, so that two calls can be compared as
// whole lists.
QStringList allTexts(const EditorHarness& editor)
{
    QStringList texts;
    for (const char* name :
         {control_name::spriteNumberBox, control_name::textPointerHighBox, control_name::textPointerMiddleBox,
          control_name::textPointerLowBox, control_name::moveNumberBox, control_name::offsetBox,
          control_name::itemNumberBox, control_name::otherItemDataThirdBox, control_name::otherItemDataSecondBox,
          control_name::otherItemDataFirstBox, control_name::eventFlagFirstBox, control_name::eventFlagSecondBox,
          control_name::spriteHexStaging, control_name::typeStaging, control_name::itemNumberStaging})
        texts << editor.text(name)->text();
    return texts;
}

// Records 0 Person, 1 Item, 2 Object, 3 a type code with no entry.
class LockTests : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each data row as well as each test, so a lock
    // switched off in one row is on again in the next.
    void init();
    void cleanup();

    void shownRecordSetsGuardedFields_data();
    void shownRecordSetsGuardedFields();
    void toggleWithEachType_data();
    void toggleWithEachType();
    void choosingTypes();
    void guardedFieldsFollowShownType();
    void startStateAndLockBeforeLoad();

private:
    RomFixture* rom_ = nullptr;
    EditorHarness* editor_ = nullptr;
};

void LockTests::init()
{
    rom_ = new RomFixture;
    // The second argument is the type code: 1, 2 and 3 are Person, Item and Object, one more than
    // their places in the type selector, and 0 has no entry there.
    rom_->setTellingRecord(0, 1, 0);
    rom_->setTellingRecord(1, 2, 0);
    rom_->setTellingRecord(2, 3, 0);
    rom_->setTellingRecord(3, 0, 0);
    rom_->save();
    editor_ = new EditorHarness;
    // The load reads the file, so it has to follow save().
    editor_->load(rom_->path());
}

void LockTests::cleanup()
{
    // The editor goes first because it holds the fixture's image open.
    delete editor_;
    delete rom_;
}

void LockTests::shownRecordSetsGuardedFields_data()
{
    QTest::addColumn<bool>("lockOn");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("state");

    QTest::newRow("lock on, Person") << true << 0 << "off/off";
    QTest::newRow("lock on, Item") << true << 1 << "on/off";
    QTest::newRow("lock on, Object") << true << 2 << "off/off";
    QTest::newRow("lock on, no type entry") << true << 3 << "off/off";
    QTest::newRow("lock off, Person") << false << 0 << "on/on";
    QTest::newRow("lock off, Item") << false << 1 << "on/on";
    QTest::newRow("lock off, no type entry") << false << 3 << "on/on";
}

void LockTests::shownRecordSetsGuardedFields()
{
    QFETCH(bool, lockOn);
    QFETCH(int, record);
    QFETCH(QString, state);
    // A new editor starts with the lock on, so one trigger switches it off.
    if (!lockOn)
        editor_->trigger(control_name::safetyLockAction);
    QCOMPARE(editor_->action(control_name::safetyLockAction)->isChecked(), lockOn);
    // Here the lock is set before the record is picked; toggleWithEachType covers the other order.
    editor_->pickRecord(record);
    QCOMPARE(guardedState(*editor_), state);
}

void LockTests::toggleWithEachType_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("lockedState");

    QTest::newRow("Person") << 0 << "off/off";
    QTest::newRow("Item") << 1 << "on/off";
    QTest::newRow("Object") << 2 << "off/off";
    QTest::newRow("no type entry") << 3 << "off/off";
}

void LockTests::toggleWithEachType()
{
    QFETCH(int, record);
    QFETCH(QString, lockedState);
    editor_->pickRecord(record);
    QCOMPARE(guardedState(*editor_), lockedState);
    const QStringList texts = allTexts(*editor_);

    editor_->trigger(control_name::safetyLockAction);
    QVERIFY(!editor_->action(control_name::safetyLockAction)->isChecked());
    QCOMPARE(guardedState(*editor_), QStringLiteral("on/on"));

    editor_->trigger(control_name::safetyLockAction);
    QVERIFY(editor_->action(control_name::safetyLockAction)->isChecked());
    QCOMPARE(guardedState(*editor_), lockedState);
    // Switching the lock off and on again must not refill or clear a box.
    QCOMPARE(allTexts(*editor_), texts);
}

void LockTests::choosingTypes()
{
    editor_->pickRecord(0);
    const QStringList texts = allTexts(*editor_);

    // The second argument is a place in the selector, so 1 is Item although its type code is 2.
    editor_->pick(control_name::typeSelector, 1); // Item, lock on
    QCOMPARE(guardedState(*editor_), QStringLiteral("on/off"));
    editor_->pick(control_name::typeSelector, 2); // Object, lock on
    QCOMPARE(guardedState(*editor_), QStringLiteral("off/off"));

    editor_->trigger(control_name::safetyLockAction);
    for (int type : {0, 1, 2}) {
        editor_->pick(control_name::typeSelector, type);
        QCOMPARE(guardedState(*editor_), QStringLiteral("on/on"));
    }
    QCOMPARE(allTexts(*editor_), texts);
    // Byte 0 of the record is its type code, still the 1 that init() wrote for Person.
    QCOMPARE(rom_->recordOnDisk(0).at(0), '\x01'); // a type pick reaches the file only by a save
}

void LockTests::guardedFieldsFollowShownType()
{
    editor_->pickRecord(0);
    editor_->pickRecord(1);
    QCOMPARE(guardedState(*editor_), QStringLiteral("on/off"));
    // Going back matters as much as going there: the item fields opened for the Item must close
    // again for the Person.
    editor_->pickRecord(0);
    QCOMPARE(guardedState(*editor_), QStringLiteral("off/off"));
    QVERIFY(editor_->action(control_name::safetyLockAction)->isChecked());
}

void LockTests::startStateAndLockBeforeLoad()
{
    // A second editor without a load, since init() has already loaded the other one. Its lock is
    // on and cannot be switched yet.
    EditorHarness fresh;
    QCOMPARE(guardedState(fresh), QStringLiteral("off/off"));
    QVERIFY(fresh.action(control_name::safetyLockAction)->isChecked());
    QVERIFY(!fresh.action(control_name::safetyLockAction)->isEnabled());
}

}

QTEST_MAIN(LockTests)

#include "lock_tests.moc"
