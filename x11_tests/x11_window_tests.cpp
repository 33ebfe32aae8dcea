// The built program on a real X server, seen the way a window manager sees its window.
#include "x11_probe.h"
#include "xvfb_server.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// An upper limit for one wait; the waits return as soon as their condition holds.
constexpr int kWaitMs = 20000;
constexpr int kClientWidth = 449;
constexpr int kClientHeight = 153;

}

// One server and one probe serve the whole run, while init() and cleanup() give each test a fresh
// program process.
class X11WindowTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mapsWithCaptionAtFixedSize();
    void offersNoMinimizeOrMaximize();
    void endsCleanlyWhenClosed();

private:
    // Members are destroyed in reverse order, so the program and the probe's connection go before
    // the server they depend on.
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<X11Probe> x11_;
    QTemporaryDir runtimeDir_;
    std::unique_ptr<QProcess> program_;
    xcb_window_t window_ = XCB_NONE;
};

void X11WindowTests::initTestCase()
{
    server_ = std::make_unique<XvfbServer>();
    // A skip in initTestCase() skips all the tests.
    if (server_->display().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no X server to test on: %1").arg(server_->error())));
    x11_ = std::make_unique<X11Probe>(server_->display());
    QVERIFY2(x11_->isConnected(), qPrintable(server_->display()));
    QVERIFY(runtimeDir_.isValid());
}

void X11WindowTests::init()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Together with the two settings below, this puts the program on the private server even when
    // the tests run inside a Wayland session.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), server_->display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_.path());
    // Cleared before anything can fail, so cleanup() never sends a close request to the previous
    // test's window.
    window_ = XCB_NONE;
    program_ = std::make_unique<QProcess>();
    program_->setProcessEnvironment(environment);
    program_->start(QStringLiteral(MORDWICK), {});
    QVERIFY2(program_->waitForStarted(kWaitMs), qPrintable(program_->errorString()));

    std::optional<xcb_window_t> window;
    // Also stops when the program has ended, so an early exit is reported at once with its error
    // output instead of after the full timeout.
    QTRY_VERIFY_WITH_TIMEOUT(program_->state() != QProcess::Running
                                 || (window = x11_->mappedWindowOf(program_->processId())).has_value(),
                             kWaitMs);
    QVERIFY2(window, qPrintable(QStringLiteral("the program ended before its window was mapped: %1")
                                    .arg(QString::fromLocal8Bit(program_->readAllStandardError()))));
    window_ = *window;
}

void X11WindowTests::cleanup()
{
    // Asks politely first; a program that never showed a window, or ignores the request, is killed
    // below.
    if (window_ != XCB_NONE && program_->state() != QProcess::NotRunning) {
        x11_->askToClose(window_);
        program_->waitForFinished(kWaitMs);
    }
    if (program_->state() != QProcess::NotRunning) {
        program_->kill();
        program_->waitForFinished();
    }
    program_.reset();
}

void X11WindowTests::mapsWithCaptionAtFixedSize()
{
    QCOMPARE(x11_->caption(window_), QStringLiteral("Mordwick Mark IV"));
    QCOMPARE(x11_->legacyCaption(window_), QStringLiteral("Mordwick Mark IV"));

    const QSize size = x11_->size(window_);
    QCOMPARE(size.width(), kClientWidth);
    // The menu bar stands above the client area.
    QVERIFY2(size.height() > kClientHeight, qPrintable(QString::number(size.height())));

    const QList<std::uint32_t> hints = x11_->cardinals(window_, "WM_NORMAL_HINTS");
    // MaxHeight is index 8, so at least 9 values are needed before indexing.
    QVERIFY(hints.size() > MaxHeight);
    // The size fields count only if their flag bits are set; both together are 16 + 32 = 48.
    QCOMPARE(hints[Flags] & (kHasMinSize | kHasMaxSize), kHasMinSize | kHasMaxSize);
    // Minimum and maximum both equal to the current size mean the window can't be resized.
    QCOMPARE(QSize(int(hints[MinWidth]), int(hints[MinHeight])), size);
    QCOMPARE(QSize(int(hints[MaxWidth]), int(hints[MaxHeight])), size);
}

void X11WindowTests::offersNoMinimizeOrMaximize()
{
    const QList<std::uint32_t> motif = x11_->cardinals(window_, "_MOTIF_WM_HINTS");
    QVERIFY(motif.size() > MotifDecorations);
    const std::uint32_t flags = motif[MotifFlags];
    const std::uint32_t functions = motif[MotifFunctions];
    const std::uint32_t decorations = motif[MotifDecorations];

    QVERIFY(flags & kHasFunctions);
    // The "all" bit would turn the other bits into exclusions, so it must be clear for them to
    // read as what is offered. A value of 32, close alone, gives 0 here and passes the next check.
    QCOMPARE(functions & (kFunctionAll | kFunctionMinimize | kFunctionMaximize), 0u);
    QCOMPARE(functions & kFunctionClose, kFunctionClose);

    QVERIFY(flags & kHasDecorations);
    // The same rule holds for decorations: with "all" clear, title (8) and menu (16) must be
    // present.
    QCOMPARE(decorations & (kDecorationAll | kDecorationMinimize | kDecorationMaximize), 0u);
    QCOMPARE(decorations & (kDecorationTitle | kDecorationMenu), kDecorationTitle | kDecorationMenu);
}

void X11WindowTests::endsCleanlyWhenClosed()
{
    // A window manager asks a client to close only if the client offers WM_DELETE_WINDOW.
    QVERIFY(x11_->cardinals(window_, "WM_PROTOCOLS").contains(x11_->atom("WM_DELETE_WINDOW")));

    // Once the program has ended this way, cleanup() finds nothing left to close.
    x11_->askToClose(window_);
    QVERIFY(program_->waitForFinished(kWaitMs));
    const QString errors = QString::fromLocal8Bit(program_->readAllStandardError());
    // Checked before the exit code, which means something only after a normal exit.
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
    QVERIFY2(program_->exitCode() == 0, qPrintable(errors));
    // Any output on standard error fails the test, even a mere warning.
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QVERIFY(!x11_->exists(window_));
}

// The test process itself needs no display; only the program it starts does.
QTEST_GUILESS_MAIN(X11WindowTests)

#include "x11_window_tests.moc"
