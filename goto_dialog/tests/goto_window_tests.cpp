#include "goto_harness.h"

#include "app_identity.h"
#include "control_names.h"
#include "record_table.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QWindow>

using namespace mordwick;

// Lets a test data column hold the header choice. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(mordwick::RomFixture::CopierHeader)

namespace {

// Qt Test runs the slots in this order and calls a slot ending in _data first, to fill the rows
// for the test of the same name.
class GotoWindowTests : public QObject {
    Q_OBJECT

private slots:
    void windowFrameAndSize();
    void controls_data();
    void controls();
    void entryAndButtonAtStart();
    void tabOrder();
    void upperCasing_data();
    void upperCasing();
    void goToItSelectsAndShows_data();
    void goToItSelectsAndShows();
    void goToItRefuses_data();
    void goToItRefuses();
    void keysThatDoNothing_data();
    void keysThatDoNothing();
};

// QIcon has no equality operator, so icons are compared by their pixels at one size.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(32, 32).toImage();
}

void GotoWindowTests::windowFrameAndSize()
{
    GotoHarness session;
    session.openDialog();
    GotoWindow* dialog = session.dialog();
    // Waiting here also ensures that the native window exists, which windowHandle() below relies
    // on.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    QCOMPARE(dialog->objectName(), QString::fromLatin1(control_name::goto_window::window));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("GoTo"));
    QCOMPARE(dialog->size(), QSize(115, 73));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    const Qt::WindowFlags flags = dialog->windowFlags();
    QCOMPARE(dialog->windowType(), Qt::Window); // not Qt::Tool, which X11 keeps above the editor
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(iconImage(dialog->windowIcon()), iconImage(programIcon()));

    // Having no owner takes two checks: no parent widget, and no transient parent on the native
    // window, which would keep the dialog above the editor.
    QCOMPARE(dialog->parentWidget(), nullptr);
    QCOMPARE(dialog->windowHandle()->transientParent(), nullptr);
    QVERIFY(!dialog->isModal());
    QVERIFY(!dialog->testAttribute(Qt::WA_QuitOnClose));
    // A window for assistive tools all the same, though no QDialog.
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog)->role(), QAccessible::Dialog);
}

void GotoWindowTests::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow(control_name::goto_window::promptCaption)
        << control_name::goto_window::promptCaption << "Offset to go to?" << QRect(16, 8, 81, 17);
    QTest::newRow(control_name::goto_window::hexPrefixCaption)
        << control_name::goto_window::hexPrefixCaption << "0x" << QRect(8, 32, 17, 17);
    QTest::newRow(control_name::goto_window::offsetEntry)
        << control_name::goto_window::offsetEntry << "" << QRect(24, 24, 65, 19);
    QTest::newRow(control_name::goto_window::goButton)
        << control_name::goto_window::goButton << "GO TO IT!" << QRect(16, 48, 81, 17);
}

void GotoWindowTests::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    GotoHarness session;
    session.openDialog();

    const auto* control = session.dialog()->findChild<QWidget*>(name);
    // A failed QVERIFY leaves the test, so a missing control is reported here and not dereferenced
    // below.
    QVERIFY(control);
    // Geometry is relative to the parent, so the expected rectangles hold only for direct children
    // of the dialog.
    QCOMPARE(control->parentWidget(), session.dialog());
    QCOMPARE(control->geometry(), geometry);
    // Labels, the entry and the button all have a text property, so one check serves the three
    // classes.
    QCOMPARE(control->property("text").toString(), text);
    QVERIFY(control->isEnabled());
    QCOMPARE(control->font(), session.editor.window->font());
    // The caption must fit its fixed width in the font in use, or it would be cut off.
    QVERIFY(control->fontMetrics().horizontalAdvance(text) <= geometry.width());
}

void GotoWindowTests::entryAndButtonAtStart()
{
    GotoHarness session;
    session.openDialog();

    QCOMPARE(session.entry()->maxLength(), 5);
    QCOMPARE(session.entry()->accessibleName(), QStringLiteral("Offset to go to?"));
    QCOMPARE(
        session.dialog()->findChild<QLabel*>(QString::fromLatin1(control_name::goto_window::promptCaption))->buddy(),
        session.entry());
    QVERIFY(!session.goButton()->isDefault());
    QVERIFY(!session.goButton()->autoDefault());
    for (const QLabel* label : session.dialog()->findChildren<QLabel*>())
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void GotoWindowTests::tabOrder()
{
    GotoHarness session;
    session.openDialog();

    QStringList chain;
    QWidget* widget = session.entry();
    // The focus chain is a ring, so the walk starts at the entry and stops on coming back to it.
    // Widgets that Tab skips, such as the labels, are passed over.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != session.entry());
    QCOMPARE(chain, QStringList({control_name::goto_window::offsetEntry, control_name::goto_window::goButton}));
}

void GotoWindowTests::upperCasing_data()
{
    QTest::addColumn<QString>("before"); // set by code
    QTest::addColumn<int>("caret");      // where the user puts the caret before typing or pasting
    QTest::addColumn<int>("selected");   // characters selected from the caret
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");

    QTest::newRow("typed in lower case") << "" << 0 << 0 << "f8b96" << "" << "F8B96";
    QTest::newRow("set by code") << "ff493" << 5 << 0 << "" << "" << "FF493";
    QTest::newRow("pasted") << "" << 0 << 0 << "" << "f8ba7" << "F8BA7";
    // This row and the next take different paths to one result. The "b" makes the dialog set the
    // text again in upper case; the "B" leaves nothing to change, so only the explicit move to the
    // end shifts the caret.
    QTest::newRow("lower case typed in the middle") << "F896" << 2 << 0 << "b" << "" << "F8B96";
    QTest::newRow("upper case typed in the middle") << "F896" << 2 << 0 << "B" << "" << "F8B96";
    // The caret at 2 with three characters selected covers "000" of "F8000", so the paste gives
    // "F8b96", then "F8B96".
    QTest::newRow("pasted over a selection") << "F8000" << 2 << 3 << "" << "b96" << "F8B96";
    QTest::newRow("a sixth typed character is refused") << "" << 0 << 0 << "ff4930" << "" << "FF493";
    QTest::newRow("a long paste is cut to five") << "" << 0 << 0 << "" << "f8b961" << "F8B96";
}

void GotoWindowTests::upperCasing()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    GotoHarness session;
    session.openDialog();
    QLineEdit* entry = session.entry();

    entry->setText(before);
    // Set after the text, because setting a text moves the caret to its end.
    entry->setCursorPosition(caret);
    if (selected > 0)
        entry->setSelection(caret, selected);
    if (!typed.isEmpty())
        QTest::keyClicks(entry, typed);
    if (!pasted.isEmpty()) {
        QGuiApplication::clipboard()->setText(pasted);
        entry->paste();
    }

    QCOMPARE(entry->text(), after);
    // The caret ends up behind the last character even after an edit in the middle, so a second
    // character typed there would land at the end.
    QCOMPARE(entry->cursorPosition(), after.size());
    QVERIFY(!entry->hasSelectedText());
}

void GotoWindowTests::goToItSelectsAndShows_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("record");
    QTest::addColumn<RomFixture::CopierHeader>("header");

    const auto none = RomFixture::CopierHeader::None;
    // Records lie 17 bytes apart: F8B96 + 0x11 = F8BA7, and the last is F8B96 + 1581 * 17 = FF493.
    QTest::newRow("f8b96, the record already selected") << "f8b96" << 0 << none;
    QTest::newRow("F8BA7, the second record") << "F8BA7" << 1 << none;
    QTest::newRow("ff493, the last record") << "ff493" << 1581 << none;
    // The keys are the ROM's offsets, the same as in a copy without the header.
    const auto before = RomFixture::CopierHeader::Before;
    QTest::newRow("after a copier header, F8BA7") << "F8BA7" << 1 << before;
    QTest::newRow("after a copier header, ff493") << "ff493" << 1581 << before;
}

void GotoWindowTests::goToItSelectsAndShows()
{
    QFETCH(QString, typed);
    QFETCH(int, record);
    QFETCH(RomFixture::CopierHeader, header);
    GotoHarness session(header);
    session.editor.dialogs.messages.clear(); // the load's word on the copier header
    session.openDialog();
    // An edit the editor has not saved: showing the record again puts the file's value back.
    session.editor.text(control_name::moveNumberBox)->setText(QStringLiteral("77"));

    QTest::keyClicks(session.entry(), typed);
    session.goButton()->click();

    // In the row for record 0 the selection does not change, so the Move # check below is what
    // shows that the jump displayed the record again.
    QCOMPARE(session.selectedRecord(), record);
    QCOMPARE(session.shownKey(), QString::fromStdString(recordKey(record)));
    QCOMPARE(session.editor.text(control_name::moveNumberBox)->text(), QStringLiteral("36"));
    QVERIFY(session.editor.dialogs.messages.isEmpty());
    // The dialog is hidden, not closed: a close would delete it and leave this pointer null.
    QVERIFY(session.dialog());
    QVERIFY(session.dialog()->isHidden());
    QCOMPARE(session.entry()->text(), QString());
    QCOMPARE(session.entry()->cursorPosition(), 0);
}

void GotoWindowTests::goToItRefuses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // The search wants a whole key, so an offset one byte into a record, or the first four digits
    // of a key, finds nothing.
    QTest::newRow("F8B97, inside record 0") << "F8B97" << "F8B97";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("f8b9, four digits") << "f8b9" << "F8B9";
    QTest::newRow("g0000, not hexadecimal") << "g0000" << "G0000";
    // FF493 + 0x11 = FF4A4, where a record after the last would start.
    QTest::newRow("FF4A4, one record past the end") << "FF4A4" << "FF4A4";
}

void GotoWindowTests::goToItRefuses()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    GotoHarness session;
    // A record other than the one selected after the load, so that a refusal that reset the
    // selection would be noticed.
    session.editor.pickRecord(5);
    session.editor.text(control_name::moveNumberBox)->setText(QStringLiteral("77"));
    session.openDialog();

    QTest::keyClicks(session.entry(), typed);
    session.goButton()->click();

    QCOMPARE(session.editor.dialogs.messages.size(), 1);
    const FakeUserDialogs::Message& message = session.editor.dialogs.messages[0];
    QCOMPARE(message.caption, applicationTitle());
    QCOMPARE(message.text, QStringLiteral("Can't find that Offset"));
    QCOMPARE(message.icon, UserDialogs::Icon::None);
    QVERIFY(session.dialog()->isVisible());
    QCOMPARE(session.entry()->text(), kept);
    // Back in the entry, the offset ready to be typed over, as after a dialog's own message.
    QTRY_COMPARE(QApplication::focusWidget(), session.entry());
    QCOMPARE(session.entry()->selectedText(), kept);
    QCOMPARE(session.selectedRecord(), 5);
    QCOMPARE(session.shownKey(), QString::fromStdString(recordKey(5)));
    QCOMPARE(session.editor.text(control_name::moveNumberBox)->text(), QStringLiteral("77")); // not shown again
}

void GotoWindowTests::keysThatDoNothing_data()
{
    QTest::addColumn<Qt::Key>("key");

    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter on the keypad") << Qt::Key_Enter;
    QTest::newRow("Escape") << Qt::Key_Escape;
}

void GotoWindowTests::keysThatDoNothing()
{
    QFETCH(Qt::Key, key);
    GotoHarness session;
    session.openDialog();
    QVERIFY(QTest::qWaitForWindowActive(session.dialog()));
    // The key of a record other than the one shown, so a search would show.
    QTest::keyClicks(session.entry(), "F8BA7");

    QTest::keyClick(session.entry(), key);

    // In a QDialog, Escape would close the window and Return could press a default button. Here a
    // close would make this pointer null, a successful search would select record 1 and empty the
    // entry, and a failed one would leave a message.
    QVERIFY(session.dialog());
    QVERIFY(session.dialog()->isVisible());
    QCOMPARE(session.entry()->text(), QStringLiteral("F8BA7"));
    QCOMPARE(session.selectedRecord(), 0);
    QVERIFY(session.editor.dialogs.messages.isEmpty());
}

}

// Supplies main() with a QApplication, which widgets need. The class is defined in a source file,
// so its moc output has to be included after it.
QTEST_MAIN(GotoWindowTests)

#include "goto_window_tests.moc"
