/*
 * Shows the dialog through GotoHarness and compares what the X server then holds for its window:
 * no owner, no taskbar button, a fixed size, no minimize or maximize. initTestCase makes the probe
 * that both tests share, so it must succeed before they run. The second test repeats the taskbar
 * and owner checks on a later show, reached either by hiding the dialog or by closing it.
 */
#include "goto_harness.h"

#include "x11_probe.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace mordwick;

// Reads the GoTo dialog's X11 window properties from the server, as a window manager or a taskbar
// sees them. Runs under Xvfb, where no window manager changes them.
namespace {

class X11Tests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void noOwnerNoTaskbarButtonNoMinMax();
    void taskbarStateAtEveryShow_data();
    void taskbarStateAtEveryShow();

private:
    bool hasOwner(WId window) { return !x11_->cardinals(xcb_window_t(window), "WM_TRANSIENT_FOR").isEmpty(); }
    bool skipsTaskbar(WId window) { return x11_->hasState(xcb_window_t(window), "_NET_WM_STATE_SKIP_TASKBAR"); }

    std::unique_ptr<X11Probe> x11_;
};

void X11Tests::initTestCase()
{
    // A skip in initTestCase makes Qt Test skip the tests too, so none of them runs with x11_
    // still null.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the xcb platform on an X server; ctest runs it under xvfb-run");
    x11_ = std::make_unique<X11Probe>(qEnvironmentVariable("DISPLAY"));
    QVERIFY2(x11_->isConnected(), qPrintable(qEnvironmentVariable("DISPLAY")));
}

void X11Tests::noOwnerNoTaskbarButtonNoMinMax()
{
    GotoHarness session;
    session.editor.window->show();
    session.openDialog();
    QVERIFY(QTest::qWaitForWindowExposed(session.dialog()));
    const WId dialog = session.dialog()->winId();

    QVERIFY(!hasOwner(dialog));
    QVERIFY(skipsTaskbar(dialog));
    // The editor's window is the counter-check: it shows that skipsTaskbar can also answer false.
    QVERIFY(!skipsTaskbar(session.editor.window->winId()));

    const QList<std::uint32_t> hints = x11_->cardinals(xcb_window_t(dialog), "WM_NORMAL_HINTS");
    // The list is indexed up to MaxHeight below, so a missing or short property has to fail here,
    // before it is read past its end.
    QVERIFY(hints.size() > MaxHeight);
    QCOMPARE(hints[Flags] & (kHasMinSize | kHasMaxSize), kHasMinSize | kHasMaxSize);
    // The smallest and largest sizes are both 115 x 73, which leaves no room for resizing.
    QCOMPARE(QSize(int(hints[MinWidth]), int(hints[MinHeight])), QSize(115, 73));
    QCOMPARE(QSize(int(hints[MaxWidth]), int(hints[MaxHeight])), QSize(115, 73));

    // Functions and decorations are listed, not "all but", and neither holds minimize or maximize.
    const QList<std::uint32_t> motif = x11_->cardinals(xcb_window_t(dialog), "_MOTIF_WM_HINTS");
    QCOMPARE(motif.size(), kMotifHintCount);
    QCOMPARE(motif[MotifFlags] & (kHasFunctions | kHasDecorations), kHasFunctions | kHasDecorations);
    QCOMPARE(motif[MotifFunctions] & (kFunctionAll | kFunctionMinimize | kFunctionMaximize), 0u);
    QCOMPARE(motif[MotifFunctions] & kFunctionClose, kFunctionClose);
    QCOMPARE(motif[MotifDecorations] & (kDecorationAll | kDecorationMinimize | kDecorationMaximize), 0u);
    QCOMPARE(motif[MotifDecorations] & (kDecorationTitle | kDecorationMenu), kDecorationTitle | kDecorationMenu);
}

void X11Tests::taskbarStateAtEveryShow_data()
{
    QTest::addColumn<bool>("closeBox");

    QTest::newRow("hidden by a found key, shown again") << false;
    QTest::newRow("discarded by the close box, made anew") << true;
}

void X11Tests::taskbarStateAtEveryShow()
{
    QFETCH(bool, closeBox);
    GotoHarness session;
    session.editor.window->show();
    session.openDialog();
    QVERIFY(QTest::qWaitForWindowExposed(session.dialog()));

    if (closeBox) {
        QVERIFY(session.dialog()->close());
        // Runs the event loop until the harness reports no dialog, since the dialog need not be
        // gone when close() returns.
        QTRY_COMPARE(session.dialog(), nullptr);
    } else {
        const WId window = session.dialog()->winId();
        QTest::keyClicks(session.entry(), "F8BA7");
        session.goButton()->click();
        QVERIFY(session.dialog()->isHidden());
        // With no window manager to clear it, the state from the first show would stay on the
        // hidden window and satisfy the last checks even if the second show set nothing.
        x11_->removeProperty(xcb_window_t(window), "_NET_WM_STATE");
        QVERIFY(x11_->cardinals(xcb_window_t(window), "_NET_WM_STATE").isEmpty());
        QVERIFY(!skipsTaskbar(window));
    }
    session.openDialog();
    QVERIFY(QTest::qWaitForWindowExposed(session.dialog()));

    // The id is asked for again, because after the close box the dialog is a new window.
    const WId dialog = session.dialog()->winId();
    QVERIFY(skipsTaskbar(dialog));
    QVERIFY(!hasOwner(dialog));
}

}

QTEST_MAIN(X11Tests)
#include "x11_tests.moc"
