#include "goto_harness.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// Reads the GoTo dialog's X11 window properties with xprop, as a window manager or a taskbar
// sees them. Runs under Xvfb, where no window manager changes them.
namespace {

class X11Tests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void noOwnerNoTaskbarButtonNoMinMax();
    void taskbarStateAtEveryShow_data();
    void taskbarStateAtEveryShow();
};

// xprop's report of one property, or of why it could not run.
QString xprop(WId window, const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xprop"), QStringList{"-id", QString::number(window)} + arguments);
    if (!process.waitForFinished() || process.exitCode() != 0)
        return QStringLiteral("xprop (from x11-utils) failed: %1 %2")
            .arg(process.errorString(), QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// The values after "NAME(TYPE) = ", comma-separated; none when the property is not set.
QStringList values(const QString& report)
{
    const qsizetype equals = report.indexOf(QLatin1String(" = "));
    if (equals < 0)
        return {};
    return report.mid(equals + 3).split(QStringLiteral(", "));
}

bool hasOwner(WId window)
{
    return !xprop(window, {"WM_TRANSIENT_FOR"}).endsWith(QLatin1String("not found."));
}

bool skipsTaskbar(WId window)
{
    return values(xprop(window, {"_NET_WM_STATE"})).contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR"));
}

QSize sizeHint(const QString& normalHints, const char* which)
{
    const QRegularExpression pattern(QStringLiteral("program specified %1 size: (\\d+) by (\\d+)").arg(which));
    const QRegularExpressionMatch match = pattern.match(normalHints);
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

void X11Tests::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the xcb platform on an X server; ctest runs it under xvfb-run");
}

void X11Tests::noOwnerNoTaskbarButtonNoMinMax()
{
    GotoHarness session;
    session.editor.form->show();
    session.openDialog();
    QVERIFY(QTest::qWaitForWindowExposed(session.dialog()));
    const WId dialog = session.dialog()->winId();

    QVERIFY2(!hasOwner(dialog), qPrintable(xprop(dialog, {"WM_TRANSIENT_FOR"})));
    QVERIFY2(skipsTaskbar(dialog), qPrintable(xprop(dialog, {"_NET_WM_STATE"})));
    QVERIFY(!skipsTaskbar(session.editor.form->winId()));

    const QString normalHints = xprop(dialog, {"WM_NORMAL_HINTS"});
    QCOMPARE(sizeHint(normalHints, "minimum"), QSize(115, 73));
    QCOMPARE(sizeHint(normalHints, "maximum"), QSize(115, 73));

    // Motif hints: flags, functions, decorations. Functions and decorations are listed, not
    // "all but", and neither holds minimize (0x8, 0x20) or maximize (0x10, 0x40).
    const QStringList motif = values(xprop(dialog, {"_MOTIF_WM_HINTS"}));
    QCOMPARE(motif.size(), 5);
    const auto number = [&](int i) { return motif[i].toUInt(nullptr, 16); };
    QCOMPARE(number(0) & 0x3u, 0x3u);
    QCOMPARE(number(1) & (0x1u | 0x8u | 0x10u), 0u);
    QCOMPARE(number(1) & 0x20u, 0x20u); // close
    QCOMPARE(number(2) & (0x1u | 0x20u | 0x40u), 0u);
    QCOMPARE(number(2) & (0x8u | 0x10u), 0x8u | 0x10u); // title and system menu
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
    session.editor.form->show();
    session.openDialog();
    QVERIFY(QTest::qWaitForWindowExposed(session.dialog()));

    if (closeBox) {
        QVERIFY(session.dialog()->close());
        QTRY_COMPARE(session.dialog(), nullptr);
    } else {
        const WId window = session.dialog()->winId();
        QTest::keyClicks(session.entry(), "F8BA7");
        session.goButton()->click();
        QVERIFY(session.dialog()->isHidden());
        // What a window manager does when a window is withdrawn.
        QCOMPARE(xprop(window, {"-remove", "_NET_WM_STATE"}), QString());
        QVERIFY(!skipsTaskbar(window));
    }
    session.openDialog();
    QVERIFY(QTest::qWaitForWindowExposed(session.dialog()));

    const WId dialog = session.dialog()->winId();
    QVERIFY2(skipsTaskbar(dialog), qPrintable(xprop(dialog, {"_NET_WM_STATE"})));
    QVERIFY(!hasOwner(dialog));
}

}

QTEST_MAIN(X11Tests)
#include "x11_tests.moc"
