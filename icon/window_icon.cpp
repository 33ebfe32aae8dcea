// window-icon PNG XPM: writes the window icon, an XPM, from the drawing's 32 px rendering without
// antialiasing. It refuses a rendering of more than 16 colours (transparent counted as one) or
// with partly transparent pixels: that means the drawing has changed in a way the 16-colour icon
// cannot follow, and the build should say so rather than ship a different icon.
#include <QImage>
#include <QSet>

#include <cstdio>

namespace {

constexpr int kMaxColours = 16;

int refuse(const char* path, const char* why)
{
    std::fprintf(stderr, "window-icon: %s: %s\n", path, why);
    return 1;
}

}

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: window-icon PNG XPM\n", stderr);
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return refuse(argv[1], "cannot be read as an image");
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) != 0 && qAlpha(pixel) != 255)
                return refuse(argv[1], "has partly transparent pixels");
            colours.insert(qAlpha(pixel) == 0 ? 0 : pixel);
        }
    }
    if (colours.size() > kMaxColours)
        return refuse(argv[1], "has more than 16 colours");
    if (!image.save(QString::fromLocal8Bit(argv[2]), "XPM"))
        return refuse(argv[2], "cannot be written");
    return 0;
}
