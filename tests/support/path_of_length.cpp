#include "path_of_length.h"

namespace mordwick {

QString pathOfLength(const QString& start, int length, QChar separator)
{
    const QString image = QStringLiteral("game.smc");
    QString path = start;
    // Stops with at most 7 characters to fill: start "C:\", length 30 leaves 19, 12, then 5, hence
    // "xxxxx".
    while (length - path.size() - image.size() > 7)
        path += QStringLiteral("folder") + separator;
    return path + QString(length - path.size() - image.size(), QLatin1Char('x')) + image;
}

}
