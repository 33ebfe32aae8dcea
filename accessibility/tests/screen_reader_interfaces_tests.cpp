/*
 * Checks what a screen reader gets from text boxes, drop-downs, menus and the announcer, and that
 * tabbing into a box still selects its text. The interface factory and the application-wide focus
 * filter are both installed before the first test and stay for the whole run. Most tests query
 * widgets that are never shown; those that depend on focus or announcements use a shown, active
 * window. Results that may arrive through the event loop are checked with retrying macros, the
 * others at once.
 */
#include "announcer.h"
#include "screen_reader_interfaces.h"
#include "tab_selection.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

using namespace mordwick;

namespace {

QAccessibleInterface* interfaceOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// A shown, active window holding the widgets a test adds.
struct ActiveWindow {
    // The window owns the layout, and the layout gives added widgets to the window, so tests do
    // not delete what they add.
    ActiveWindow() { new QVBoxLayout(&window); }
    template <typename T>
    T* add(T* widget)
    {
        window.layout()->addWidget(widget);
        return widget;
    }
    bool show()
    {
        window.show();
        // The window system activates a window in its own time, and a widget gets the keyboard
        // focus only in an active one.
        return QTest::qWaitForWindowActive(&window);
    }
    QWidget window;
};

}

class ScreenReaderInterfacesTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void boxTextIsOneRun_data();
    void boxTextIsOneRun();
    void selectorGivesItsEntry();
    void menuItems_data();
    void menuItems();
    void announcerShowsItsMessage();
    void tabStillSelectsTheWholeText();
};

void ScreenReaderInterfacesTests::initTestCase()
{
    installScreenReaderInterfaces();
    // Installed once only: each call adds another filter to the application.
    selectTabbedTextAfterFocus(*qApp);
}

void ScreenReaderInterfacesTests::boxTextIsOneRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("three digits") << "517";
    QTest::newRow("one digit") << "8";
    QTest::newRow("a name with blanks") << "Old Man";
}

void ScreenReaderInterfacesTests::boxTextIsOneRun()
{
    QFETCH(QString, text);
    QLineEdit box(text);
    QAccessibleTextInterface* boxText = interfaceOf(&box)->textInterface();
    QVERIFY(boxText);

    QCOMPARE(boxText->text(0, boxText->characterCount()), text);
    // Each offset has to report the whole text as its run: in "Old Man" the blank at 3 gives 0 to
    // 7, just as the letters do.
    for (int offset = 0; offset < text.size(); ++offset) {
        // Starts at -1, which is no valid answer here, so a call that leaves the bounds alone
        // fails.
        int start = -1;
        int end = -1;
        boxText->attributes(offset, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, static_cast<int>(text.size())));
    }
    box.selectAll();
    int start = -1;
    int end = -1;
    boxText->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, static_cast<int>(text.size())));
}

void ScreenReaderInterfacesTests::selectorGivesItsEntry()
{
    QComboBox selector;
    // The first item added to an empty drop-down becomes the current one, so the entry is "Mother
    // Beggar" without a choice being made.
    selector.addItems({QStringLiteral("Mother Beggar"), QStringLiteral("Guard")});
    QAccessibleInterface* interface = interfaceOf(&selector);

    QCOMPARE(interface->role(), QAccessible::ComboBox);
    // The entry is its value; on Linux, as Qt's own has it there, its name too (the caption
    // labels it), where Windows names it by its caption.
    QCOMPARE(interface->text(QAccessible::Value), QStringLiteral("Mother Beggar"));
#ifdef Q_OS_UNIX
    QCOMPARE(interface->text(QAccessible::Name), QStringLiteral("Mother Beggar"));
#endif
    QAccessibleTextInterface* entry = interface->textInterface();
    QVERIFY(entry);
    QCOMPARE(entry->text(0, entry->characterCount()), QStringLiteral("Mother Beggar"));
    int start = -1;
    int end = -1;
    entry->selection(0, &start, &end);
    // The whole entry counts as selected, all 13 characters, though nobody selected anything.
    QCOMPARE(std::pair(start, end), std::pair(0, 13));
}

void ScreenReaderInterfacesTests::menuItems_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<bool>("checked");

    // GoTo, a separator, the lock on, the lock off.
    QTest::newRow("a plain item") << 0 << QAccessible::MenuItem << false;
    QTest::newRow("a separator") << 1 << QAccessible::Separator << false;
    QTest::newRow("a checked item") << 2 << QAccessible::CheckBox << true;
    QTest::newRow("an unchecked item") << 3 << QAccessible::CheckBox << false;
}

void ScreenReaderInterfacesTests::menuItems()
{
    QFETCH(int, index);
    QFETCH(QAccessible::Role, role);
    QFETCH(bool, checked);
    QMainWindow window;
    QMenu* tools = window.menuBar()->addMenu(QStringLiteral("Tools"));
    tools->addAction(QStringLiteral("GoTo"));
    tools->addSeparator();
    for (bool on : {true, false}) {
        QAction* lock = tools->addAction(QStringLiteral("Safety Lock?"));
        lock->setCheckable(true);
        lock->setChecked(on);
    }

    QAccessibleInterface* menu = interfaceOf(tools);
    // The separator counts as a child too, so the indexes follow the order of the actions.
    QCOMPARE(menu->childCount(), 4);
    QAccessibleInterface* item = menu->child(index);
    QCOMPARE(item->role(), role);
    QCOMPARE(item->state().checked, checked);
    // Found where it stands, so that a screen reader takes it for a live object.
    QCOMPARE(menu->indexOfChild(item), index);
    QCOMPARE(item->parent(), menu);
    QCOMPARE(menu->parent()->text(QAccessible::Name), QStringLiteral("Tools"));
}

void ScreenReaderInterfacesTests::announcerShowsItsMessage()
{
    ActiveWindow window;
    QVERIFY(window.show());
    // Declared after the window, so it is destroyed before the window that it was given.
    Announcer announcer(window.window);

    announcer.announce(QStringLiteral("Safety lock off"));

    QAccessibleInterface* interface = interfaceOf(&announcer);
    QCOMPARE(interface->role(), QAccessible::Notification);
    // Retried, as the message need not be readable as soon as announce() returns.
    QTRY_COMPARE(interface->text(QAccessible::Name), QStringLiteral("Safety lock off"));
    QCOMPARE(interface->parent(), interfaceOf(&window.window));
}

// The selection waits until the focus has been told, and is then what Qt's own Tab gives.
void ScreenReaderInterfacesTests::tabStillSelectsTheWholeText()
{
    ActiveWindow window;
    auto* first = window.add(new QLineEdit(QStringLiteral("517")));
    auto* second = window.add(new QLineEdit(QStringLiteral("80")));
    QVERIFY(window.show());
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());

    QTest::keyClick(first, Qt::Key_Tab);
    // The focus moves while the key is handled, so it is checked at once. The selection is made by
    // a queued call and comes only when events run, hence the retry below.
    QVERIFY(second->hasFocus());
    QTRY_COMPARE(second->selectedText(), QStringLiteral("80"));

    // Shift+Tab arrives with a focus reason of its own, which the filter has to treat like Tab's.
    QTest::keyClick(second, Qt::Key_Backtab);
    QVERIFY(first->hasFocus());
    QTRY_COMPARE(first->selectedText(), QStringLiteral("517"));
    // A line edit drops its selection when the focus leaves it by Tab or Shift+Tab, and the queued
    // call must not bring it back.
    QVERIFY(!second->hasSelectedText());
}

QTEST_MAIN(ScreenReaderInterfacesTests)
#include "screen_reader_interfaces_tests.moc"
