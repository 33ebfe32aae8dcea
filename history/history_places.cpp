/*
 * Works out the two paths where an image's history may lie, and makes the data folder.
 * historyPlaces only computes paths; makeDataFolder is a separate call that has to come before a
 * file is created in that folder.
 */
#include "history_places.h"

#include "rom_error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace mordwick {

namespace {

QString dataFolder()
{
#ifdef _WIN32
    const QString name = QStringLiteral("Mordwick");
#else
    const QString name = QStringLiteral("mordwick");
#endif
    // XDG_DATA_HOME or ~/.local/share; on Windows %LOCALAPPDATA%.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(name);
}

}

HistoryPlaces historyPlaces(const std::string& imagePath)
{
    const QFileInfo image(QString::fromStdString(imagePath));
    const QString canonical = image.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist; the absolute path, with links not
    // followed, is then used.
    const QString full = canonical.isEmpty() ? image.absoluteFilePath() : canonical;
    // Keeps images of the same name in different folders apart.
    const QByteArray pathHash = QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
    const QString name = QFileInfo(full).fileName();
    return {QDir::toNativeSeparators(full + QStringLiteral(".history")).toStdString(),
            QDir::toNativeSeparators(QDir(dataFolder()).filePath(name + QLatin1Char('-') + QString::fromLatin1(pathHash)
                                                                 + QStringLiteral(".history")))
                .toStdString()};
}

void makeDataFolder()
{
    const QString folder = dataFolder();
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        throw RomError("the folder " + QDir::toNativeSeparators(folder).toStdString() + " cannot be made");
}

}
