#include "shown_record.h"

#include "announcer.h"
#include "control_names.h"
#include "record_table.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace mordwick;

namespace {

constexpr int kRecord = ShownRecord::kDefaultRecord;

enum class Action {
    PickByName,
    RandomOffset,
    LockOff,
    LockOffAndOn,
    ChangeOnDisk,
    SameBytesWrittenOnDisk,
    UnshownByteChangedOnDisk,
};

// What a screen reader hears of record i: its offset and the name that picks it, if it has one.
QString recordAnnouncement(const EditorHarness& editor, int record)
{
    const QString key = QString::fromStdString(recordKey(record));
    const QString name = editor.combo(control_name::spriteNameSelector)->itemText(record);
    return name.isEmpty() ? QStringLiteral("Record %1").arg(key) : QStringLiteral("Record %1, %2").arg(key, name);
}

// Shows the window and lets it tell what waited for it to be active.
bool showActive(EditorHarness& editor)
{
    editor.window->show();
    if (!QTest::qWaitForWindowActive(editor.window.get()))
        return false;
    QCoreApplication::sendPostedEvents(editor.window->findChild<Announcer*>(), QEvent::MetaCall);
    return true;
}

}

class AnnouncementTests : public QObject {
    Q_OBJECT

private slots:
    void toldToScreenReaders_data();
    void toldToScreenReaders();
    void waitsForTheWindowToBeActive();
    void saidOnceNotAtTheNextActivation();
};

void AnnouncementTests::toldToScreenReaders_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("expected"); // "shown" stands for the record then shown

    QTest::newRow("a pick in Sprite Name") << Action::PickByName << QStringList{"shown"};
    QTest::newRow("Random Offset") << Action::RandomOffset << QStringList{"shown"};
    QTest::newRow("the lock switched off") << Action::LockOff << QStringList{"Safety lock off"};
    QTest::newRow("the lock switched off and on") << Action::LockOffAndOn
                                                  << QStringList{"Safety lock off", "Safety lock on"};
    QTest::newRow("another program changes the record") << Action::ChangeOnDisk << QStringList{"shown"};
    // The file's time changes, its bytes stay: no refresh is a new pick.
    QTest::newRow("another program writes the same bytes") << Action::SameBytesWrittenOnDisk << QStringList{};
    // Byte 5 belongs to no field: the window shows nothing new.
    QTest::newRow("another program changes a byte never shown") << Action::UnshownByteChangedOnDisk << QStringList{};
}

void AnnouncementTests::toldToScreenReaders()
{
    QFETCH(Action, action);
    QFETCH(QStringList, expected);
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    QVERIFY(showActive(editor));
    auto* announcer = editor.window->findChild<Announcer*>();
    QVERIFY(announcer);
    QSignalSpy announced(announcer, &Announcer::announced);

    const std::int64_t moveNumber = recordStart(kRecord) + RecordByte::MoveNumber;
    switch (action) {
    case Action::PickByName:
        editor.pickRecord(7);
        break;
    case Action::RandomOffset:
        editor.click(control_name::randomOffsetButton);
        break;
    case Action::LockOff:
        editor.trigger(control_name::safetyLockAction);
        break;
    case Action::LockOffAndOn:
        editor.trigger(control_name::safetyLockAction);
        QTRY_COMPARE(announced.size(), 1);
        editor.trigger(control_name::safetyLockAction);
        break;
    case Action::ChangeOnDisk:
        rom.overwriteOnDisk(moveNumber, std::uint8_t{70});
        editor.checkOnceSettled();
        break;
    case Action::SameBytesWrittenOnDisk:
        rom.overwriteOnDisk(moveNumber, static_cast<std::uint8_t>(rom.recordOnDisk(kRecord)[RecordByte::MoveNumber]));
        editor.checkOnceSettled();
        break;
    case Action::UnshownByteChangedOnDisk:
        rom.overwriteOnDisk(recordStart(kRecord) + 5, std::uint8_t{0xA5});
        editor.checkOnceSettled();
        break;
    }

    // Told once the change's other news has gone out, in the same round of the event loop.
    QCoreApplication::sendPostedEvents(announcer, QEvent::MetaCall);
    const int shown = editor.combo(control_name::spriteNameSelector)->currentIndex();
    QStringList heard;
    for (const QList<QVariant>& signal : announced)
        heard << signal.at(0).toString();
    expected.replaceInStrings(QStringLiteral("shown"), recordAnnouncement(editor, shown));
    QCOMPARE(heard, expected);
}

// Told after the window's activation has given the focus back, and so after Qt's news of that
// focus: Orca's speech for the focus would cut the message off, and a long queue drops a
// notification that a change of focus follows.
void AnnouncementTests::waitsForTheWindowToBeActive()
{
    ShownRecord fixture(TypeCode::Person, 0);
    EditorHarness& editor = fixture.editor;
    auto* announcer = editor.window->findChild<Announcer*>();
    QWidget* focusWhenTold = nullptr;
    connect(announcer, &Announcer::announced, this, [&] { focusWhenTold = QApplication::focusWidget(); });
    QSignalSpy announced(announcer, &Announcer::announced);

    // As a GoTo jump does: the pick comes while another window is the active one.
    editor.pickRecord(7);
    QCoreApplication::sendPostedEvents(announcer, QEvent::MetaCall);
    QCOMPARE(announced.size(), 0);

    editor.window->show();
    editor.window->activateWindow();
    QTRY_COMPARE(announced.size(), 1);
    QCOMPARE(announced[0].at(0).toString(), recordAnnouncement(editor, 7));
    QVERIFY(focusWhenTold);
    QCOMPARE(focusWhenTold->window(), editor.window.get());
}

void AnnouncementTests::saidOnceNotAtTheNextActivation()
{
    ShownRecord fixture(TypeCode::Person, 0);
    EditorHarness& editor = fixture.editor;
    QVERIFY(showActive(editor));
    auto* announcer = editor.window->findChild<Announcer*>();
    QSignalSpy announced(announcer, &Announcer::announced);
    editor.pickRecord(7);
    QTRY_COMPARE(announced.size(), 1);

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    editor.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
    QCoreApplication::sendPostedEvents(announcer, QEvent::MetaCall);

    QCOMPARE(announced.size(), 1);
}

QTEST_MAIN(AnnouncementTests)
#include "announcement_tests.moc"
