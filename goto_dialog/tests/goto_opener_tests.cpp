/*
 * Drives the opener through the editor's own action or shortcut and watches the dialog it makes. A
 * GotoHarness gives a loaded editor, an opener and the dialog's controls; the tests then check
 * when the dialog appears, that the editor stays usable beside it, and what becomes of it after a
 * jump, a refusal, its own close, the editor's close and the opener's end. Activation and deletion
 * on close may take a pass of the event loop, hence the waits and retrying checks.
 */
#include "goto_harness.h"

#include "record_table.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace mordwick;

namespace {

class GotoOpenerTests : public QObject {
    Q_OBJECT

public:
    // What happens to an open dialog before the next Tools > GoTo.
    enum class Before { CloseBox, FoundGoTo, RefusedGoTo };
    Q_ENUM(Before)

private slots:
    void shortcutOpensOnlyAfterLoad_data();
    void shortcutOpensOnlyAfterLoad();
    void bothWindowsTakeInput();
    void reopening_data();
    void reopening();
    void closingTheEditorEndsTheProgram_data();
    void closingTheEditorEndsTheProgram();
    void openerTakesItsDialogAlong();
};

void GotoOpenerTests::shortcutOpensOnlyAfterLoad_data()
{
    QTest::addColumn<bool>("loaded");

    QTest::newRow("before a load: the item is disabled") << false;
    QTest::newRow("after a load") << true;
}

void GotoOpenerTests::shortcutOpensOnlyAfterLoad()
{
    QFETCH(bool, loaded);
    // GotoHarness loads a ROM as it is built, so the parts are made here one by one. The opener
    // comes after the editor and is thus destroyed before it.
    RomFixture rom;
    rom.save();
    EditorHarness editor;
    GotoOpener opener(*editor.window);
    if (loaded)
        editor.load(rom.path());
    editor.window->show();
    // The shortcut works only in the active window, so the key press must wait for that.
    QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));

    QTest::keySequence(editor.window.get(), QKeySequence(Qt::CTRL | Qt::Key_G));

    QCOMPARE(opener.dialog() != nullptr, loaded);
    if (loaded) {
        QVERIFY(opener.dialog()->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), opener.dialog());
    }
}

void GotoOpenerTests::bothWindowsTakeInput()
{
    GotoHarness session;
    session.editor.window->show();
    QVERIFY(QTest::qWaitForWindowActive(session.editor.window.get()));
    session.openDialog();
    QTRY_COMPARE(QApplication::activeWindow(), session.dialog());
    // A modal dialog would shut the editor out of user input.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    session.editor.pickRecord(5);
    QCOMPARE(session.shownKey(), QString::fromStdString(recordKey(5)));
    session.editor.window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), session.editor.window.get());
    QVERIFY(session.dialog()->isVisible());

    // The entry upper-cases this to FF493, the key of record 1581.
    QTest::keyClicks(session.entry(), "ff493");
    session.goButton()->click();
    QCOMPARE(session.selectedRecord(), 1581);
}

void GotoOpenerTests::reopening_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<bool>("sameDialog");
    QTest::addColumn<QString>("entry");

    QTest::newRow("after the close box: made anew") << Before::CloseBox << false << "";
    QTest::newRow("after a found key: hidden, empty") << Before::FoundGoTo << true << "";
    QTest::newRow("after a refused key: still open, text kept") << Before::RefusedGoTo << true << "F8B9";
}

void GotoOpenerTests::reopening()
{
    QFETCH(Before, before);
    QFETCH(bool, sameDialog);
    QFETCH(QString, entry);
    GotoHarness session;
    session.openDialog();
    // Becomes null when the dialog is deleted. A plain pointer could match a new dialog made at
    // the same address.
    const QPointer<GotoWindow> first = session.dialog();
    QVERIFY(QTest::qWaitForWindowActive(first));
    // As a keyboard user reaches GO TO IT!.
    session.goButton()->setFocus();

    // The focus is on the button now, so the check at the end passes only if the entry got it
    // back: from the next show, or from the refusal itself, since showing a visible window again
    // brings no show event.
    switch (before) {
    case Before::CloseBox:
        QTest::keyClicks(session.entry(), "F8B9");
        QVERIFY(first->close());
        // WA_DeleteOnClose deletes through the event loop, not inside close().
        QTRY_VERIFY(first.isNull());
        QCOMPARE(session.dialog(), nullptr);
        break;
    case Before::FoundGoTo:
        QTest::keyClicks(session.entry(), "F8BA7");
        session.goButton()->click();
        break;
    case Before::RefusedGoTo:
        QTest::keyClicks(session.entry(), "F8B9");
        session.goButton()->click();
        break;
    }
    session.openDialog();

    QVERIFY(session.dialog());
    QCOMPARE(session.dialog() == first, sameDialog);
    QVERIFY(session.dialog()->isVisible());
    QCOMPARE(session.entry()->text(), entry);
    QVERIFY(session.entry()->isEnabled());
    QVERIFY(session.goButton()->isEnabled());
    // The cursor in the entry, where the next offset is typed once the dialog is active.
    QCOMPARE(session.dialog()->focusWidget(), session.entry());
}

void GotoOpenerTests::closingTheEditorEndsTheProgram_data()
{
    QTest::addColumn<bool>("hideFirst");

    QTest::newRow("dialog shown") << false;
    QTest::newRow("dialog hidden by a found key") << true;
}

void GotoOpenerTests::closingTheEditorEndsTheProgram()
{
    QFETCH(bool, hideFirst);
    GotoHarness session;
    EditorWindow* editor = session.editor.window.get();
    editor->show();
    session.openDialog();
    QVERIFY(QTest::qWaitForWindowExposed(session.dialog()));
    if (hideFirst) {
        QTest::keyClicks(session.entry(), "F8BA7");
        session.goButton()->click();
        QVERIFY(session.dialog()->isHidden());
    }
    // Must exist before exec() runs, or it would miss the signal.
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);

    // The program's own event loop, ended by the editor window's close alone.
    QTimer::singleShot(0, editor, &QWidget::close);
    QCOMPARE(QApplication::exec(), 0);

    QCOMPARE(quitting.count(), 1);
    QVERIFY(!editor->isVisible());
    QTRY_COMPARE(session.dialog(), nullptr);
}

void GotoOpenerTests::openerTakesItsDialogAlong()
{
    GotoHarness session;
    QPointer<GotoWindow> dialog;
    {
        GotoOpener opener(*session.editor.window);
        session.openDialog(); // opens both the session's dialog and this one
        dialog = opener.dialog();
        QVERIFY(dialog);
        QVERIFY(dialog != session.dialog());
    }
    // The opener's destructor deletes its dialog directly, so no retry is needed.
    QVERIFY(dialog.isNull());
}

}

QTEST_MAIN(GotoOpenerTests)

#include "goto_opener_tests.moc"
