/*
 * Checks what assistive tools get from the accessibility interfaces of real Qt widgets. Each test
 * builds its own widgets, asks QAccessible for their interfaces, and compares the answers or the
 * widgets' state after a call. The program's interfaces are installed once, in initTestCase,
 * before a test asks for one. The text and edit tests keep their calls in the data table as
 * std::function values, so that one body runs each row against a fresh widget. The helpers at the
 * top turn a query's results into one string, so that text and offsets are compared together.
 */
#include "announcer.h"
#include "hidden_from_tools.h"
#include "screen_reader_interfaces.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <functional>

using namespace mordwick;

namespace {

QAccessibleInterface* interfaceOf(QObject* object)
{
    // Qt's cache owns the interface, so the tests never delete it. A second query for the same
    // object gives the same pointer, which lets the tree tests compare pointers.
    return QAccessible::queryAccessibleInterface(object);
}

// A text query from the bus, answered as "text start end" (or what kind of rectangle).
using TextCall = std::function<QString(QAccessibleTextInterface*)>;

using BoundaryQuery = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;

// The query is a pointer to a member, so one helper serves the text before, at and after an
// offset. An empty text leaves a leading space in the answer, as in " -1 -1".
TextCall boundary(BoundaryQuery query, int offset, QAccessible::TextBoundaryType type)
{
    // Captures by value: the call is stored in a table row and runs long after this function has
    // returned.
    return [=](QAccessibleTextInterface* text) {
        // Both start at 0, so an expected -1 can only come from the call itself.
        int start = 0;
        int end = 0;
        const QString found = (text->*query)(offset, type, &start, &end);
        return QStringLiteral("%1 %2 %3").arg(found).arg(start).arg(end);
    };
}

TextCall at(int offset, QAccessible::TextBoundaryType type)
{
    return boundary(&QAccessibleTextInterface::textAtOffset, offset, type);
}

TextCall range(int start, int end)
{
    return [=](QAccessibleTextInterface* text) { return text->text(start, end); };
}

TextCall run(int offset)
{
    return [=](QAccessibleTextInterface* text) {
        int start = 0;
        int end = 0;
        // The attributes themselves are dropped: the rows check only where the run starts and
        // ends.
        text->attributes(offset, &start, &end);
        return QStringLiteral("%1 %2").arg(start).arg(end);
    };
}

TextCall extent(int offset)
{
    return [=](QAccessibleTextInterface* text) {
        // Qt's own answer past the last character is an empty rectangle that is not the null one.
        const QRect rect = text->characterRect(offset);
        // The null test comes first because a null rectangle also counts as empty. A rectangle of
        // width 0 and height 10 is empty but not null.
        return rect.isNull()    ? QStringLiteral("none")
               : rect.isEmpty() ? QStringLiteral("an empty rectangle")
                                : QStringLiteral("a rectangle");
    };
}

// An editable-text call from the bus.
using EditCall = std::function<void(QAccessibleEditableTextInterface*)>;

// A row names the kind of widget instead of holding one, since the widget is made anew in the test
// body.
enum class Control { Box, Selector };

}

// The table's columns store their values through QMetaType. The macro specialises a Qt template,
// so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TextCall)
Q_DECLARE_METATYPE(EditCall)
Q_DECLARE_METATYPE(Control)

class MendedInterfaceTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // Qt Test pairs the slots by name: the one ending in _data fills the table, then the other
    // runs once for each row. Rename both together.
    void menuItemsKeepTheirShortcuts_data();
    void menuItemsKeepTheirShortcuts();
    void selectorKeepsItsListAndKey();
    void boxKeepsEditingAndExtents();
    void callsAreAnsweredWithinTheText_data();
    void callsAreAnsweredWithinTheText();
    void selectionsStayInTheText_data();
    void selectionsStayInTheText();
    void editsOnlyWhereTheBoxTakesThem_data();
    void editsOnlyWhereTheBoxTakesThem();
    void disabledSelectorStaysShut();
    void announcerIsInTheWindowsTree();
    void widgetsHiddenFromToolsAreNotChildren();
};

void MendedInterfaceTests::initTestCase()
{
    // Qt keeps the interface it makes at the first query for an object, so the program's own must
    // be installed before that query.
    installScreenReaderInterfaces();
}

void MendedInterfaceTests::menuItemsKeepTheirShortcuts_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("checkable");

    QTest::newRow("Quit") << "Quit" << "Ctrl+Q" << false;
    QTest::newRow("GoTo") << "GoTo" << "Ctrl+G" << false;
    QTest::newRow("Safety Lock?, a check box") << "Safety Lock?" << "Ctrl+L" << true;
}

void MendedInterfaceTests::menuItemsKeepTheirShortcuts()
{
    QFETCH(QString, item);
    QFETCH(QString, shortcut);
    QFETCH(bool, checkable);
    QMainWindow window;
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Tools"));
    QAction* action = menu->addAction(item);
    action->setShortcut(QKeySequence(shortcut));
    action->setCheckable(checkable);

    // The item is reached as a tool reaches it, through its menu's child(); the menu need not be
    // open.
    QAccessibleInterface* itemInterface = interfaceOf(menu)->child(0);
    QCOMPARE(itemInterface->object(), action);
    // What the bridge gives as the item's key binding.
    QCOMPARE(itemInterface->text(QAccessible::Accelerator), shortcut);
    QCOMPARE(itemInterface->text(QAccessible::Name), item);
    QCOMPARE(itemInterface->role(), checkable ? QAccessible::CheckBox : QAccessible::MenuItem);
    // Press is the only action listed, for a checkable item too, although the toggle action below
    // has to work on one.
    QCOMPARE(itemInterface->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // As UI Automation's toggle pattern asks: a checkable item toggles, a plain one does nothing.
    QSignalSpy triggered(action, &QAction::triggered);
    itemInterface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // The action starts unchecked, so one press leaves a checkable item checked. For a plain item
    // the toggle request must trigger nothing, and it stays unchecked.
    QCOMPARE(triggered.size(), checkable ? 1 : 0);
    QCOMPARE(action->isChecked(), checkable);
}

void MendedInterfaceTests::selectorKeepsItsListAndKey()
{
    QComboBox selector;
    selector.addItems({QStringLiteral("Hero"), QStringLiteral("Mother Beggar"), QStringLiteral("Guard")});
    selector.setCurrentIndex(1);
    QAccessibleInterface* interface = interfaceOf(&selector);

    // The key's name is built with QKeySequence rather than written out, because native text
    // differs between platforms.
    QCOMPARE(interface->text(QAccessible::Accelerator), QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText));
    QVERIFY(interface->state().expandable);
    QVERIFY(!interface->state().expanded);
    QCOMPARE(interface->actionInterface()->actionNames(),
             (QStringList{QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()}));
    QCOMPARE(interface->childCount(), 1);
    QAccessibleInterface* list = interface->child(0);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 3);
    QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("Mother Beggar"));
    // indexOfChild() has to agree with child(): the list was fetched as child 0.
    QCOMPARE(interface->indexOfChild(list), 0);
}

void MendedInterfaceTests::boxKeepsEditingAndExtents()
{
    QLineEdit box(QStringLiteral("517"));
    box.show();
    // The character rectangles are compared on screen, so the box has to be laid out and exposed
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QAccessibleInterface* interface = interfaceOf(&box);
    QAccessibleTextInterface* text = interface->textInterface();

    const QRect first = text->characterRect(0);
    const QRect second = text->characterRect(1);
    QVERIFY(!first.isEmpty());
    // QRect's right() is the last pixel inside: a character at 10 that is 8 wide ends at 17 and
    // its neighbour starts at 18. Equality leaves room for rounding.
    QVERIFY(second.left() >= first.right());
    // The centre is used because a point on the edge between two characters could round to either.
    QCOMPARE(text->offsetAtPoint(second.center()), 1);

    QAccessibleEditableTextInterface* editable = interface->editableTextInterface();
    QVERIFY(editable);
    editable->insertText(1, QStringLiteral("2"));
    // Inserting "2" at offset 1 splits "517" into "5" and "17".
    QCOMPARE(box.text(), QStringLiteral("5217"));
}

void MendedInterfaceTests::callsAreAnsweredWithinTheText_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<TextCall>("call");
    QTest::addColumn<QString>("answer");

    // The box holds "517"; the drop-down's entry is "Mother Beggar".
    QTest::newRow("text (2, 0), reversed") << Control::Box << range(2, 0) << "";
    // Offsets out of range are pulled to the nearest end: -5 becomes 0, and in the next row
    // INT_MAX becomes 3.
    QTest::newRow("text (-5, 2)") << Control::Box << range(-5, 2) << "51";
    QTest::newRow("text (0, INT_MAX)") << Control::Box << range(0, INT_MAX) << "517";
    QTest::newRow("text (INT_MIN, INT_MIN)") << Control::Box << range(INT_MIN, INT_MIN) << "";
    QTest::newRow("the word at the end") << Control::Box << at(3, QAccessible::WordBoundary) << "517 0 3";
    QTest::newRow("the sentence at the end") << Control::Box << at(3, QAccessible::SentenceBoundary) << "517 0 3";
    QTest::newRow("the word at -1, the end") << Control::Box << at(-1, QAccessible::WordBoundary) << "517 0 3";
    // The text is a single word, so the answer does not depend on where the cursor stands.
    QTest::newRow("the word at the cursor (-2)") << Control::Box << at(-2, QAccessible::WordBoundary) << "517 0 3";
    // Offset 3 is the length of "517". A word or sentence query there gives the last one, but no
    // character starts there, so the answer is empty with both ends -1.
    QTest::newRow("the character at the end") << Control::Box << at(3, QAccessible::CharBoundary) << " -1 -1";
    QTest::newRow("the word at INT_MAX") << Control::Box << at(INT_MAX, QAccessible::WordBoundary) << " -1 -1";
    QTest::newRow("the word at INT_MIN") << Control::Box << at(INT_MIN, QAccessible::WordBoundary) << " -1 -1";
    QTest::newRow("the line before INT_MAX") << Control::Box << boundary(&QAccessibleTextInterface::textBeforeOffset, INT_MAX, QAccessible::LineBoundary) << " -1 -1";
    QTest::newRow("the word after -3") << Control::Box << boundary(&QAccessibleTextInterface::textAfterOffset, -3, QAccessible::WordBoundary) << " -1 -1";
    QTest::newRow("the run at 1: all of it") << Control::Box << run(1) << "0 3";
    QTest::newRow("the run at the end") << Control::Box << run(3) << "0 3";
    QTest::newRow("the run at INT_MAX") << Control::Box << run(INT_MAX) << "-1 -1";
    // Unlike the word queries above, a run query does not take -1 to mean the end.
    QTest::newRow("the run at -1") << Control::Box << run(-1) << "-1 -1";
    QTest::newRow("the extent at INT_MIN") << Control::Box << extent(INT_MIN) << "none";
    QTest::newRow("the extent at the end") << Control::Box << extent(3) << "none";
    QTest::newRow("the extent at 2") << Control::Box << extent(2) << "a rectangle";
    QTest::newRow("entry: text (0, INT_MAX)") << Control::Selector << range(0, INT_MAX) << "Mother Beggar";
    QTest::newRow("entry: text (9, 2), reversed") << Control::Selector << range(9, 2) << "";
    // "Mother" covers 0 to 6, the space is at 6 and "Beggar" covers 7 to 13, so -1, the end, falls
    // to the second word.
    QTest::newRow("entry: the word at -1") << Control::Selector << at(-1, QAccessible::WordBoundary) << "Beggar 7 13";
    QTest::newRow("entry: the word at 0") << Control::Selector << at(0, QAccessible::WordBoundary) << "Mother 0 6";
    QTest::newRow("entry: the sentence at INT_MAX")
        << Control::Selector << at(INT_MAX, QAccessible::SentenceBoundary) << " -1 -1";
    QTest::newRow("entry: the run at 4") << Control::Selector << run(4) << "0 13";
    QTest::newRow("entry: the extent at 1") << Control::Selector << extent(1) << "a rectangle";
    QTest::newRow("entry: the extent at the end") << Control::Selector << extent(13) << "none";
    QTest::newRow("entry: the extent at INT_MAX") << Control::Selector << extent(INT_MAX) << "none";
}

// Each call comes back, with nothing outside the text: Qt 6.4's own loop for ever on the word or
// sentence at the end, and answer reversed ranges with text.
void MendedInterfaceTests::callsAreAnsweredWithinTheText()
{
    QFETCH(Control, control);
    QFETCH(TextCall, call);
    QFETCH(QString, answer);
    QLineEdit box(QStringLiteral("517"));
    QComboBox selector;
    // The first item added to an empty drop-down becomes its current entry, which gives the 13
    // characters that the rows count on.
    selector.addItems({QStringLiteral("Mother Beggar"), QStringLiteral("Guard")});
    // The cast gives both branches a common type; QLineEdit and QComboBox are related only through
    // QWidget.
    QWidget& shown = control == Control::Box ? static_cast<QWidget&>(box) : selector;
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));

    QCOMPARE(call(interfaceOf(&shown)->textInterface()), answer);
}

void MendedInterfaceTests::selectionsStayInTheText_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("afterBackspace");

    // Backspace deletes the selection: 1 back to INT_MIN is cut to 0 to 1, which takes "5" and
    // leaves "17".
    QTest::newRow("1 back to INT_MIN: the first digit") << 0 << 1 << INT_MIN << "5" << "17";
    QTest::newRow("INT_MAX back to 1") << 0 << INT_MAX << 1 << "17" << "5";
    QTest::newRow("INT_MIN to INT_MAX: all") << 0 << INT_MIN << INT_MAX << "517" << "";
    // With nothing selected, Backspace deletes the one character before the cursor, which stands
    // at the end: "517" becomes "51".
    QTest::newRow("a selection that is not there: nothing") << 1 << 0 << 3 << "" << "51";
    QTest::newRow("selection INT_MIN: nothing") << INT_MIN << 0 << 3 << "" << "51";
}

// Qt 6.4 takes end - start as the length, which INT_MIN overflows: Backspace then crashed.
void MendedInterfaceTests::selectionsStayInTheText()
{
    QFETCH(int, index);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, selected);
    QFETCH(QString, afterBackspace);
    QLineEdit box(QStringLiteral("517"));

    interfaceOf(&box)->textInterface()->setSelection(index, start, end);

    QCOMPARE(box.selectedText(), selected);
    // Shows that the box itself is still sound after the call, beyond what selectedText() reports.
    // The key is sent straight to the box, so it need not be shown.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), afterBackspace);
}

void MendedInterfaceTests::editsOnlyWhereTheBoxTakesThem_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<EditCall>("edit");
    QTest::addColumn<QString>("text");

    const EditCall insertPastTheEnd = [](QAccessibleEditableTextInterface* edit) {
        edit->insertText(INT_MAX, QStringLiteral("9"));
    };
    const EditCall deleteFromIntMin = [](QAccessibleEditableTextInterface* edit) { edit->deleteText(INT_MIN, 1); };
    const EditCall replaceReversed = [](QAccessibleEditableTextInterface* edit) {
        edit->replaceText(INT_MAX, 0, QStringLiteral("80"));
    };
    QTest::newRow("insert at INT_MAX: at the end") << true << false << insertPastTheEnd << "5179";
    QTest::newRow("delete from INT_MIN to 1") << true << false << deleteFromIntMin << "17";
    // The start is cut to 3 and the end, 0, lies before it, so nothing is removed and "80" goes in
    // at 3.
    QTest::newRow("replace INT_MAX back to 0: an insertion at the end") << true << false << replaceReversed << "51780";
    QTest::newRow("read-only: no insert") << true << true << insertPastTheEnd << "517";
    QTest::newRow("read-only: no delete") << true << true << deleteFromIntMin << "517";
    QTest::newRow("disabled: no insert") << false << false << insertPastTheEnd << "517";
    QTest::newRow("disabled: no replace") << false << false << replaceReversed << "517";
}

void MendedInterfaceTests::editsOnlyWhereTheBoxTakesThem()
{
    QFETCH(bool, enabled);
    QFETCH(bool, readOnly);
    QFETCH(EditCall, edit);
    QFETCH(QString, text);
    QLineEdit box(QStringLiteral("517"));
    box.setEnabled(enabled);
    box.setReadOnly(readOnly);
    QAccessibleInterface* interface = interfaceOf(&box);

    // The edit calls use the pointer unchecked, so a read-only or disabled box must give an
    // interface too; the rows expect the calls to be refused, not the interface to be null.
    edit(interface->editableTextInterface());
    QCOMPARE(box.text(), text);
    // Setting the value is a second way to change the box, and must obey the same two conditions
    // as the edits.
    interface->setText(QAccessible::Value, QStringLiteral("80"));
    QCOMPARE(box.text(), enabled && !readOnly ? QStringLiteral("80") : text);
}

// Qt 6.4 opens a disabled drop-down when asked, and Down and Return then change it.
void MendedInterfaceTests::disabledSelectorStaysShut()
{
    QComboBox selector;
    selector.addItems({QStringLiteral("Person"), QStringLiteral("Item")});
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    // Fetched while the drop-down is enabled and kept, so the calls below must go by its state at
    // the time of the call.
    QAccessibleActionInterface* actions = interfaceOf(&selector)->actionInterface();

    selector.setEnabled(false);
    for (const QString& action : actions->actionNames()) {
        actions->doAction(action);
        QVERIFY2(!selector.view()->isVisible(), qPrintable(action));
    }
    // The counterpart: the same interface opens the list once the drop-down is enabled, so the
    // checks above did not pass merely because the actions do nothing.
    selector.setEnabled(true);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(selector.view()->isVisible());
    selector.hidePopup();
}

void MendedInterfaceTests::announcerIsInTheWindowsTree()
{
    QMainWindow window;
    QAccessibleInterface* windowInterface = interfaceOf(&window);
    // Counted before the announcer exists. Added last, it must then be found at this very index.
    const int widgets = windowInterface->childCount();
    Announcer announcer(window);

    QAccessibleInterface* announcerInterface = interfaceOf(&announcer);
    QCOMPARE(windowInterface->childCount(), widgets + 1);
    QCOMPARE(windowInterface->child(widgets), announcerInterface);
    QCOMPARE(windowInterface->indexOfChild(announcerInterface), widgets);
    // The link has to hold both ways, from window to child and from child to window, for a tool to
    // walk the tree.
    QCOMPARE(announcerInterface->parent(), windowInterface);
    QCOMPARE(windowInterface->child(0)->parent(), windowInterface);
}

// Hidden or not: the staging boxes are hidden, and a hidden widget that the program may show is
// still Qt's child.
void MendedInterfaceTests::widgetsHiddenFromToolsAreNotChildren()
{
    QWidget client;
    // The boxes are declared after their parent, so they are destroyed before it and it does not
    // delete them a second time.
    QLineEdit shown(&client);
    QLineEdit staging(&client);
    QLineEdit hidden(&client);
    staging.hide();
    hidden.hide();
    hideFromAssistiveTools(staging);

    QAccessibleInterface* container = interfaceOf(&client);
    QCOMPARE(container->childCount(), 2);
    QCOMPARE(container->child(0)->object(), &shown);
    QCOMPARE(container->child(1)->object(), &hidden);
    // Indexes count only the children that are given: shown is 0, staging is passed over, and
    // hidden is 1 although it was made third.
    QCOMPARE(container->indexOfChild(interfaceOf(&hidden)), 1);
    QCOMPARE(container->indexOfChild(interfaceOf(&staging)), -1);
    // No text, so Qt's bridge tells no one of its changes.
    QVERIFY(!interfaceOf(&staging)->textInterface());
    // Being hidden does not cost a box its text; only the call to hideFromAssistiveTools does.
    QVERIFY(interfaceOf(&hidden)->textInterface());
}

// Makes the QApplication that widgets need and runs the slots. The moc file is included because a
// Q_OBJECT class defined in a source file needs its meta-object code compiled there.
QTEST_MAIN(MendedInterfaceTests)
#include "mended_interface_tests.moc"
