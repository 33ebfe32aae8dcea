/*
 * Checks the window itself: its frame and fixed size, the place, text and accessible names of its
 * controls, its focus order, menus and shortcuts, the limits on typed text, and the filter for
 * replayed Alt presses. Most tests look at a new window with no image loaded; only the Tab and
 * typing tests load one. Controls are looked up by object name, so the constants in
 * control_names.h tie the window to these tests. Tests that send Tab or shortcut keys first show
 * the window and wait until it is active.
 */
#include "combo_entries.h"
#include "editor_harness.h"

#include "app_identity.h"
#include "control_names.h"
#include "replayed_alt.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace mordwick;

namespace {

class WindowTests : public QObject {
    Q_OBJECT

private slots:
    void windowFrameAndSize();
    void controlGeometry_data();
    void controlGeometry();
    void startState();
    void accessibleNames();
    void tabOrder();
    void tabSkipsHiddenAndDisabledBoxes();
    void menus();
    void disabledItemsIgnoreShortcutsBeforeLoad();
    void typedLengthLimit();
    void replayedAltPressKeptFromTheMenuBar_data();
    void replayedAltPressKeptFromTheMenuBar();
};

void WindowTests::windowFrameAndSize()
{
    EditorHarness editor;
    EditorWindow& form = *editor.window;
    form.show();
    // Sizes and positions are read only after the window is exposed, because the menu bar and the
    // central widget get their final places when the window is laid out for showing.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Mordwick Mark IV"));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());

    const QWidget* client = form.centralWidget();
    QCOMPARE(client->size(), QSize(449, 153));
    // The client area must begin right below the menu bar. The bar's height depends on style and
    // font, so it is taken from the size hint here and in the height check, while the client size
    // of 449 by 153 is fixed.
    QCOMPARE(client->y(), form.menuBar()->sizeHint().height());
    QCOMPARE(form.height(), 153 + form.menuBar()->sizeHint().height());
    QVERIFY(form.windowIcon().availableSizes().contains(QSize(32, 32)));
}

// Left, top, width and height are in the coordinates of the central widget. The staging boxes at
// top 200 lie below the client area, which is 153 high, so they would fall outside the window even
// if they were made visible.
void WindowTests::controlGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    const struct {
        const char* name;
        int left, top, width, height;
    } table[] = {
        {control_name::spriteNameSelector, 16, 32, 81, 21},
        {control_name::spriteNumberBox, 104, 32, 41, 19},
        {control_name::textPointerHighBox, 160, 32, 25, 19},
        {control_name::textPointerMiddleBox, 192, 32, 25, 19},
        {control_name::textPointerLowBox, 224, 32, 25, 19},
        {control_name::moveNumberBox, 264, 32, 33, 19},
        {control_name::directionSelector, 312, 32, 57, 21},
        {control_name::offsetBox, 376, 32, 57, 19},
        {control_name::typeSelector, 16, 80, 81, 21},
        {control_name::itemNumberBox, 104, 80, 41, 19},
        {control_name::otherItemDataThirdBox, 160, 80, 25, 19},
        {control_name::otherItemDataSecondBox, 192, 80, 25, 19},
        {control_name::otherItemDataFirstBox, 224, 80, 25, 19},
        {control_name::eventFlagFirstBox, 280, 80, 25, 19},
        {control_name::eventFlagSecondBox, 312, 80, 25, 19},
        {control_name::randomOffsetButton, 360, 64, 73, 41},
        {control_name::saveButton, 8, 120, 433, 25},
        {control_name::spriteNameCaption, 24, 16, 65, 17},
        {control_name::spriteNumberCaption, 104, 16, 41, 17},
        {control_name::textPointerCaption, 176, 16, 57, 17},
        {control_name::moveNumberCaption, 264, 16, 65, 17},
        {control_name::directionCaption, 320, 16, 25, 17},
        {control_name::offsetCaption, 384, 16, 33, 17},
        {control_name::typeCaption, 16, 64, 33, 17},
        {control_name::itemNumberCaption, 104, 64, 41, 17},
        {control_name::otherItemDataCaption, 160, 64, 81, 17},
        {control_name::eventFlagCaption, 280, 64, 57, 17},
        {control_name::recordOutline, 8, 8, 433, 105},
        {control_name::textPointerOutline, 152, 24, 105, 33},
        {control_name::otherItemDataOutline, 152, 72, 105, 33},
        {control_name::eventFlagOutline, 272, 72, 73, 33},
        {control_name::spriteHexStaging, 8, 200, 49, 19},
        {control_name::spriteHighStaging, 64, 200, 49, 19},
        {control_name::spriteLowStaging, 120, 200, 57, 19},
        {control_name::moveNumberStaging, 184, 200, 57, 19},
        {control_name::directionStaging, 248, 200, 41, 19},
        {control_name::typeStaging, 296, 200, 49, 19},
        {control_name::itemNumberStaging, 352, 200, 49, 19},
    };
    // The control's name doubles as the row name, so a failure names the control that is out of
    // place.
    for (const auto& row : table)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QRect(row.left, row.top, row.width, row.height);
}

void WindowTests::controlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    EditorHarness editor;
    const auto* widget = editor.window->findChild<QWidget*>(name);
    // findChild returns null when no child has the name, so this must come before the pointer is
    // used.
    QVERIFY(widget);
    // geometry() is relative to the parent. Without this check a control moved into another
    // container could pass with the right numbers in the wrong place.
    QCOMPARE(widget->parentWidget(), editor.window->centralWidget());
    QCOMPARE(widget->geometry(), geometry);
}

// Describes the window before any load: the selectors, buttons and boxes that a user sees are
// disabled, the boxes are empty, and the type and direction lists are already filled but have
// nothing selected.
void WindowTests::startState()
{
    EditorHarness editor;
    // The loops pass the control's name as the failure message, since the line alone would not
    // tell which control failed.
    for (const char* name :
         {control_name::spriteNameSelector, control_name::typeSelector, control_name::directionSelector,
          control_name::randomOffsetButton, control_name::saveButton})
        QVERIFY2(!editor.window->findChild<QWidget*>(QLatin1String(name))->isEnabled(), name);
    for (const char* name :
         {control_name::spriteNumberBox, control_name::textPointerHighBox, control_name::textPointerMiddleBox,
          control_name::textPointerLowBox, control_name::moveNumberBox, control_name::offsetBox,
          control_name::itemNumberBox, control_name::otherItemDataThirdBox, control_name::otherItemDataSecondBox,
          control_name::otherItemDataFirstBox, control_name::eventFlagFirstBox, control_name::eventFlagSecondBox}) {
        QVERIFY2(!editor.text(name)->isEnabled(), name);
        QVERIFY2(editor.text(name)->text().isEmpty(), name);
    }
    for (const char* name :
         {control_name::spriteHexStaging, control_name::spriteHighStaging, control_name::spriteLowStaging,
          control_name::moveNumberStaging, control_name::directionStaging, control_name::typeStaging,
          control_name::itemNumberStaging}) {
        // The staging boxes differ from the other boxes: they are enabled, but hidden, and already
        // hold text.
        QVERIFY2(editor.text(name)->isEnabled(), name);
        // isHidden() is true only for a widget that was hidden itself. The window is not shown in
        // this test, so isVisible() would be false for every control and prove nothing.
        QVERIFY2(editor.text(name)->isHidden(), name);
        QCOMPARE(editor.text(name)->text(), QString::fromLatin1(name));
    }
    QCOMPARE(editor.combo(control_name::spriteNameSelector)->count(), 0);
    const QStringList types{"Person", "Item", "Object"};
    const QStringList directions{"Up", "Down", "Right", "Left"};
    for (const auto& [name, entries] :
         {std::pair{control_name::typeSelector, types}, std::pair{control_name::directionSelector, directions}}) {
        QComboBox* selector = editor.combo(name);
        // Filling a combo box normally selects its first entry, so the -1 has to be set on purpose
        // after the entries are added.
        QCOMPARE(selector->currentIndex(), -1);
        QCOMPARE(comboEntries(*selector), entries);
    }
    for (const char* name :
         {control_name::spriteNameSelector, control_name::typeSelector, control_name::directionSelector})
        QVERIFY(!editor.combo(name)->isEditable());
    QCOMPARE(editor.button(control_name::randomOffsetButton)->text(), QStringLiteral("Random Offset"));
    QCOMPARE(editor.button(control_name::randomOffsetButton)->toolTip(), QStringLiteral("Picks a random offset."));
    QCOMPARE(editor.button(control_name::saveButton)->text(), QStringLiteral("Save it!"));

    const std::pair<const char*, const char*> captions[] = {
        {control_name::spriteNumberCaption, "Sprite #"},
        {control_name::textPointerCaption, "Text Pointer"},
        {control_name::moveNumberCaption, "Move #"},
        {control_name::offsetCaption, "Offset"},
        {control_name::spriteNameCaption, "Sprite Name"},
        {control_name::itemNumberCaption, "Item #"},
        {control_name::typeCaption, "Type"},
        {control_name::otherItemDataCaption, "Other Item Data?"},
        {control_name::eventFlagCaption, "Event Flag"},
        {control_name::directionCaption, "Dir?"},
    };
    for (const auto& [name, caption] : captions) {
        const auto* label = editor.window->findChild<QLabel*>(QLatin1String(name));
        QVERIFY2(label, name);
        QCOMPARE(label->text(), QString::fromLatin1(caption));
        // A caption that took the focus would add a stop to the Tab order.
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
    // The offsets, one for each record, come with the load, so there are none yet.
    QVERIFY(editor.window->offsetKeys().empty());
}

// Boxes that share a caption are told apart by the byte they edit. The three under Text Pointer,
// for example, add byte 11, 10 and 9, and without that a screen reader would announce all three
// alike.
void WindowTests::accessibleNames()
{
    EditorHarness editor;
    const struct {
        const char* name;
        const char* accessible;
    } table[] = {
        {control_name::spriteNameSelector, "Sprite Name"},
        {control_name::spriteNumberBox, "Sprite #"},
        {control_name::textPointerHighBox, "Text Pointer, byte 11"},
        {control_name::textPointerMiddleBox, "Text Pointer, byte 10"},
        {control_name::textPointerLowBox, "Text Pointer, byte 9"},
        {control_name::moveNumberBox, "Move #"},
        {control_name::directionSelector, "Dir?"},
        {control_name::offsetBox, "Offset"},
        {control_name::typeSelector, "Type"},
        {control_name::itemNumberBox, "Item #"},
        {control_name::otherItemDataThirdBox, "Other Item Data?, byte 16"},
        {control_name::otherItemDataSecondBox, "Other Item Data?, byte 15"},
        {control_name::otherItemDataFirstBox, "Other Item Data?, byte 14"},
        {control_name::eventFlagFirstBox, "Event Flag, byte 6"},
        {control_name::eventFlagSecondBox, "Event Flag, byte 7"},
    };
    for (const auto& row : table)
        QCOMPARE(editor.window->findChild<QWidget*>(QLatin1String(row.name))->accessibleName(),
                 QString::fromLatin1(row.accessible));
}

// Checks the complete focus chain, hidden and disabled boxes included, which pressing Tab could
// not reveal because Tab passes over them.
void WindowTests::tabOrder()
{
    EditorHarness editor;
    const QStringList expected{
        control_name::spriteNumberBox,       control_name::textPointerHighBox, control_name::textPointerMiddleBox,
        control_name::textPointerLowBox,     control_name::moveNumberBox,      control_name::saveButton,
        control_name::spriteNameSelector,    control_name::offsetBox,          control_name::spriteHexStaging,
        control_name::spriteHighStaging,     control_name::spriteLowStaging,   control_name::moveNumberStaging,
        control_name::itemNumberBox,         control_name::typeSelector,       control_name::otherItemDataSecondBox,
        control_name::otherItemDataFirstBox, control_name::eventFlagFirstBox,  control_name::eventFlagSecondBox,
        control_name::directionSelector,     control_name::randomOffsetButton, control_name::otherItemDataThirdBox,
        control_name::directionStaging,      control_name::typeStaging,        control_name::itemNumberStaging};
    QStringList chain;
    QWidget* widget = editor.text(control_name::spriteNumberBox);
    // The chain is a ring, so the walk ends when it is back at its first widget. The test stands
    // at the end of the loop because it would already hold on entry.
    do {
        // The chain also links widgets that take no part in this order, such as the captions;
        // those are passed over. A control missing from the chain makes the list shorter, and the
        // comparison fails.
        if (expected.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != editor.text(control_name::spriteNumberBox));
    QCOMPARE(chain, expected);
}

// Presses real Tab keys, first without an image and then with one, to see which controls a user
// can reach.
void WindowTests::tabSkipsHiddenAndDisabledBoxes()
{
    RomFixture rom;
    rom.save();
    EditorHarness editor;
    editor.window->show();
    QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
    // Every shown control is disabled before a load, and no other one may take the focus.
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(editor.window.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), nullptr);

    editor.load(rom.path());
    // The load enables the controls and puts the focus on the sprite number box, where the Tab
    // round below starts.
    QCOMPARE(QApplication::focusWidget(), editor.text(control_name::spriteNumberBox));
    // Record 0 has no type, so with the lock on the guarded fields stay disabled, and Offset always is.
    const QStringList expected{control_name::textPointerHighBox, control_name::textPointerMiddleBox,
                               control_name::textPointerLowBox,  control_name::moveNumberBox,
                               control_name::saveButton,         control_name::spriteNameSelector,
                               control_name::typeSelector,       control_name::directionSelector,
                               control_name::randomOffsetButton, control_name::spriteNumberBox};
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Each key goes to the widget that has the focus at that moment, since the press before
        // has moved it on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void WindowTests::menus()
{
    EditorHarness editor;
    const QList<QAction*> menus = editor.window->menuBar()->actions();
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0]->text(), QStringLiteral("File"));
    QCOMPARE(menus[1]->text(), QStringLiteral("Tools"));

    // Rows stand in the order of display, three for File and then three for Tools, because the
    // loop below finds each action by its position.
    const struct {
        int menu;
        const char* name; // empty for a separator
        const char* caption;
        QKeySequence shortcut;
        bool enabled;
    } items[] = {
        {0, control_name::loadAction, "Load", {}, true},
        {0, control_name::fileSeparator, "", {}, true},
        {0, control_name::quitAction, "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), true},
        {1, control_name::gotoAction, "GoTo", QKeySequence(Qt::CTRL | Qt::Key_G), false},
        {1, control_name::toolsSeparator, "", {}, true},
        {1, control_name::safetyLockAction, "Safety Lock?", QKeySequence(Qt::CTRL | Qt::Key_L), false},
    };
    const QList<QAction*> fileItems = menus[0]->menu()->actions();
    const QList<QAction*> toolItems = menus[1]->menu()->actions();
    // The counts are checked before the loop, which indexes both lists without a check of its own.
    QCOMPARE(fileItems.size(), 3);
    QCOMPARE(toolItems.size(), 3);
    for (int i = 0; i < 6; ++i) {
        // Row 4, for example, belongs to menu 1, and 4 % 3 = 1 makes it the second item of Tools,
        // the separator.
        const QAction* action = (items[i].menu == 0 ? fileItems : toolItems)[i % 3];
        QCOMPARE(action->objectName(), QString::fromLatin1(items[i].name));
        // An empty caption marks the row as a separator.
        QCOMPARE(action->isSeparator(), *items[i].caption == '\0');
        QCOMPARE(action->text(), QString::fromLatin1(items[i].caption));
        QCOMPARE(action->shortcut(), items[i].shortcut);
        QCOMPARE(action->isEnabled(), items[i].enabled);
    }
    // An ampersand in a menu title would give it an Alt shortcut of its own, so the titles must
    // have none.
    for (const QAction* menu : menus)
        QVERIFY(!menu->text().contains('&'));
    QVERIFY(editor.action(control_name::safetyLockAction)->isCheckable());
    // The lock starts on while its item is still disabled, so it cannot be released before an
    // image is loaded.
    QVERIFY(editor.action(control_name::safetyLockAction)->isChecked());
}

// A disabled action must not answer its shortcut either. GoTo is watched through its signal and
// the lock through its check mark.
void WindowTests::disabledItemsIgnoreShortcutsBeforeLoad()
{
    EditorHarness editor;
    editor.window->show();
    QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
    // The spy counts only signals sent after its creation, so it has to exist before the first
    // key.
    QSignalSpy gotoRequests(editor.window.get(), &EditorWindow::gotoRequested);

    QTest::keySequence(editor.window.get(), QKeySequence(Qt::CTRL | Qt::Key_G));
    QTest::keySequence(editor.window.get(), QKeySequence(Qt::CTRL | Qt::Key_L));
    QCOMPARE(gotoRequests.count(), 0);
    QVERIFY(editor.action(control_name::safetyLockAction)->isChecked());
    QVERIFY(editor.dialogs.questions.isEmpty());

    // Quit is enabled without an image. Its question also proves that key sequences do reach the
    // window, so the silence above is not due to lost keys.
    QTest::keySequence(editor.window.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(editor.dialogs.questions.size(), 1);
    QCOMPARE(editor.dialogs.questions[0].text, QStringLiteral("Are you sure?"));
}

// Checks that the limits, three characters for the sprite number and two for a text pointer byte,
// bind the user's typing but not text set by the program.
void WindowTests::typedLengthLimit()
{
    RomFixture rom;
    rom.setSpriteNumber(1, 40000);
    rom.save();
    EditorHarness editor;
    editor.load(rom.path());

    QLineEdit* sprite = editor.text(control_name::spriteNumberBox);
    // With everything selected the first key replaces the loaded text, so the limit is counted
    // from an empty box: of 12345 only 123 is taken.
    sprite->selectAll();
    QTest::keyClicks(sprite, "12345");
    QCOMPARE(sprite->text(), QStringLiteral("123"));
    QLineEdit* pointer = editor.text(control_name::textPointerHighBox);
    pointer->selectAll();
    QTest::keyClicks(pointer, "ABC");
    QCOMPARE(pointer->text(), QStringLiteral("AB"));

    // A longer text that the program sets is shown whole; the user may shorten it, not lengthen it.
    editor.pickRecord(1);
    QCOMPARE(sprite->text(), QStringLiteral("40000"));
    // Puts the cursor at the end with nothing selected; a key typed over a selection would replace
    // text and not try to lengthen it.
    sprite->end(false);
    QTest::keyClick(sprite, Qt::Key_9);
    QCOMPARE(sprite->text(), QStringLiteral("40000"));
    // Backspace leaves 4000, which is still over the limit of three, so the 1 that follows is
    // refused.
    QTest::keyClick(sprite, Qt::Key_Backspace);
    QTest::keyClick(sprite, Qt::Key_1);
    QCOMPARE(sprite->text(), QStringLiteral("4000"));
    // Two more deletions leave 40. There is now room for one character: the 1 is taken, giving
    // 401, and the 2 is refused.
    QTest::keyClick(sprite, Qt::Key_Backspace);
    QTest::keyClick(sprite, Qt::Key_Backspace);
    QTest::keyClicks(sprite, "12");
    QCOMPARE(sprite->text(), QStringLiteral("401"));
}

}

// Only one combination is held back: a screen reader runs, the key is Alt and the timestamp is 0.
// Each of the other rows changes just one of these, so every condition is shown to be necessary.
// The casts are needed because the type of each value must match its column exactly.
void WindowTests::replayedAltPressKeptFromTheMenuBar_data()
{
    QTest::addColumn<bool>("accessibility");
    QTest::addColumn<int>("key");
    QTest::addColumn<quint64>("timestamp");
    QTest::addColumn<bool>("reachesTheWindow");

    QTest::newRow("the bridge's copy of a bare Alt") << true << int(Qt::Key_Alt) << quint64{0} << false;
    QTest::newRow("a bare Alt with its time") << true << int(Qt::Key_Alt) << quint64{5} << true;
    QTest::newRow("another key's copy") << true << int(Qt::Key_F) << quint64{0} << true;
    QTest::newRow("no screen reader") << false << int(Qt::Key_Alt) << quint64{0} << true;
}

namespace {

// Counts the shortcut checks that reach an object.
class ShortcutCheckCounter : public QObject {
public:
    int seen = 0;

protected:
    // Only watches: returning false lets the event go on to the window, so counting does not
    // change what happens to it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride)
            ++seen;
        return false;
    }
};

}

// Sends one shortcut check straight to the window and counts whether it arrives. The filter under
// test is owned by this function and goes away at its end, so the rows do not pile up filters on
// the one application object.
void WindowTests::replayedAltPressKeptFromTheMenuBar()
{
    QFETCH(bool, accessibility);
    QFETCH(int, key);
    QFETCH(quint64, timestamp);
    QFETCH(bool, reachesTheWindow);
    EditorHarness editor;
    ShortcutCheckCounter counter;
    // Qt runs the filters of the application object before those of the receiver. An event that
    // the program's filter swallows there is therefore never seen by this counter on the window.
    editor.window->installEventFilter(&counter);
    // The program's filter, told whether a screen reader runs: no bridge runs here to say so.
    const std::unique_ptr<QObject> filter(ignoreReplayedAltPresses(*qApp, [accessibility] { return accessibility; }));

    // A bare Alt's press, made with the modifiers from before it: Qt reads them as Alt held.
    QKeyEvent check(QEvent::ShortcutOverride, key, Qt::NoModifier);
    // Must be set before the event is sent, because the timestamp is what tells the first row from
    // the second.
    check.setTimestamp(timestamp);
    // sendEvent delivers the event before it returns, so the count is final on the next line.
    QCoreApplication::sendEvent(editor.window.get(), &check);

    QCOMPARE(counter.seen, reachesTheWindow ? 1 : 0);
}

// QTEST_MAIN creates the application object before it runs the slots; the widgets and the use of
// qApp above depend on it.
QTEST_MAIN(WindowTests)

#include "window_tests.moc"
