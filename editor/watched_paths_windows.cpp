#include "watched_paths.h"

#include <QDir>
#include <QFileInfo>

namespace mordwick {

// Windows takes "." and ".." off a path's text before it looks any name up, so the folders looked
// in are those the text names. Symbolic links, rare there, are not followed.
QStringList watchedPaths(const QString& path)
{
    QStringList watched;
    QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    for (;;) {
        watched.prepend(folder);
        if (QDir(folder).isRoot())
            break;
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    watched << path;
    return watched;
}

}
