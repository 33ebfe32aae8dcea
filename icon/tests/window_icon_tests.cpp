// The window-icon tool: the XPM it writes is the rendering, pixel for pixel, and it refuses a
// rendering that a 16-colour icon cannot hold.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A 32 x 32 image of `colours` opaque colours (one per column, repeating), or transparent where
// `transparentColumn` says, with the given alpha there.
QImage rendering(int colours, int transparentColumn = -1, int alpha = 0)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int x = 0; x < image.width(); ++x) {
        const QRgb colour = x == transparentColumn ? qRgba(0, 0, 0, alpha) : qRgb(8 * (x % colours), 40, 200);
        for (int y = 0; y < image.height(); ++y)
            image.setPixel(x, y, colour);
    }
    return image;
}

}

class WindowIconTests : public QObject {
    Q_OBJECT

private slots:
    void writesTheRenderingAsXpm_data();
    void writesTheRenderingAsXpm();
    void refuses_data();
    void refuses();

private:
    // Runs the tool on image; the exit code, and the written XPM read back if it wrote one.
    int run(const QImage& image, QImage* written);

    QTemporaryDir dir_;
};

int WindowIconTests::run(const QImage& image, QImage* written)
{
    const QString png = dir_.filePath(QStringLiteral("rendering.png"));
    const QString xpm = dir_.filePath(QStringLiteral("icon.xpm"));
    QFile::remove(xpm);
    if (!image.save(png))
        return -1;
    QProcess tool;
    tool.start(QStringLiteral(WINDOW_ICON), {png, xpm});
    if (!tool.waitForFinished() || tool.exitStatus() != QProcess::NormalExit)
        return -1;
    if (written)
        *written = QImage(xpm).convertToFormat(QImage::Format_ARGB32);
    return tool.exitCode();
}

void WindowIconTests::writesTheRenderingAsXpm_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("16 opaque colours") << rendering(16);
    QTest::newRow("15 colours and transparent") << rendering(15, 31);
}

void WindowIconTests::writesTheRenderingAsXpm()
{
    QFETCH(QImage, image);
    QImage written;
    QCOMPARE(run(image, &written), 0);
    QCOMPARE(written.size(), image.size());
    for (int x = 0; x < image.width(); ++x) {
        const QRgb expected = image.pixel(x, 0);
        const QRgb got = written.pixel(x, 0);
        if (qAlpha(expected) == 0)
            QCOMPARE(qAlpha(got), 0);
        else
            QCOMPARE(got, expected);
    }
}

void WindowIconTests::refuses_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("17 opaque colours") << rendering(17);
    QTest::newRow("16 colours and transparent") << rendering(16, 31);
    QTest::newRow("a partly transparent pixel") << rendering(4, 31, 128);
}

void WindowIconTests::refuses()
{
    QFETCH(QImage, image);
    QImage written;
    QCOMPARE(run(image, &written), 1);
    QVERIFY(written.isNull());
}

QTEST_GUILESS_MAIN(WindowIconTests)

#include "window_icon_tests.moc"
