#include "watched_paths.h"

#include <QDir>
#include <QFileInfo>

namespace mordwick {

// Windows takes "." and ".." off a path's text before it looks any name up, so the folders looked
// in are those the text names, down to the first that is not there. Symbolic links, rare there,
// are not followed.
QStringList watchedPaths(const QString& path)
{
    QStringList above; // the image's folder and those above it, the root last
    for (QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());;) {
        above << folder;
        const QString parent = QFileInfo(folder).path();
        if (QDir(folder).isRoot() || parent == folder)
            break;
        folder = parent;
    }
    QStringList watched;
    for (auto folder = above.crbegin(); folder != above.crend() && QFileInfo(*folder).isDir(); ++folder)
        watched << *folder;
    watched << path;
    return watched;
}

}
