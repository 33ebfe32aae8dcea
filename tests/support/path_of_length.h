#pragma once

#include <QChar>
#include <QString>

namespace mordwick {

// Windows only: a path of exactly length characters, for tests of paths too long for Windows'
// plain form: start (ending in a separator or empty), folders named "folder", then an image's
// name (game.smc, with x before it to make up the length).
QString pathOfLength(const QString& start, int length, QChar separator = QLatin1Char('\\'));

}
