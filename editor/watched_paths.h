#pragma once

#include <QString>
#include <QStringList>

namespace mordwick {

// What a watch of the file at path must be told of, so that it learns of every change to what the
// path names: each folder that resolving path looks a name up in, followed as the system follows
// it (symbolic links of the path, of folders on it and links to links, up to the system's limit;
// ".." after a link goes up from where the link led), up to and including the root; then path
// itself. A folder on the way that is missing ends the list there: the folder it would be looked
// up in tells when it comes. Each path once, in the order they are looked in.
QStringList watchedPaths(const QString& path);

}
