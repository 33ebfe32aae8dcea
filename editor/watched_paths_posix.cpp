/*
 * Walks a path name by name, noting each folder in which a name is looked up. The names still to
 * resolve wait in a queue: a symbolic link puts its target's names at the front, and a real folder
 * becomes the place of the next lookup. A missing name, a file or one link too many ends the walk,
 * and the folders noted so far are still returned.
 */
#include "watched_paths.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace mordwick {

namespace {

// Linux's MAXSYMLINKS: one more link on the way and a lookup fails with ELOOP.
constexpr int kMostLinksFollowed = 40;

// Empty names are dropped: /a//b/ gives a and b.
std::deque<std::string> namesOf(const std::string& path)
{
    std::deque<std::string> names;
    std::string::size_type start = 0;
    while (start <= path.size()) {
        const std::string::size_type end = std::min(path.find('/', start), path.size());
        if (end > start)
            names.emplace_back(path, start, end - start);
        start = end + 1;
    }
    return names;
}

std::string parentOf(const std::string& folder)
{
    const std::string::size_type slash = folder.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

std::string joined(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string linkTarget(const std::string& link, const struct stat& info)
{
    // A link's size is its target's length, but a link rewritten meanwhile may be longer.
    std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
    const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
    // A full buffer may hold a target cut short, so it counts as a failure: for a size of 10 the
    // buffer has 11 bytes, and a length of 11 means the link has grown.
    if (length < 0 || static_cast<std::size_t>(length) == target.size())
        return {};
    target.resize(static_cast<std::size_t>(length));
    return target;
}

}

QStringList watchedPaths(const QString& path)
{
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;
    std::vector<std::string> folders;
    const auto lookIn = [&](const std::string& folder) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    };
    const std::string root(1, '/');
    // The folder reached so far holds no link: it is the path that the system reached it by.
    std::string folder = root;
    std::deque<std::string> names = namesOf(QFile::encodeName(absolute).toStdString());
    int linksFollowed = 0;
    while (!names.empty()) {
        const std::string name = std::move(names.front());
        names.pop_front();
        // Noted before the lookup, so that a missing name still leaves the folder it would appear
        // in on the list.
        lookIn(folder);
        if (name == ".")
            continue;
        if (name == "..") {
            // Cutting the text is enough because folder holds no link; at the root it stays at the
            // root.
            folder = parentOf(folder);
            continue;
        }
        const std::string found = joined(folder, name);
        struct stat info {};
        // lstat describes the link itself, where stat would follow it unseen.
        if (::lstat(found.c_str(), &info) != 0)
            break;
        if (S_ISLNK(info.st_mode)) {
            const std::string target = linkTarget(found, info);
            if (target.empty() || ++linksFollowed > kMostLinksFollowed)
                break;
            std::deque<std::string> targetNames = namesOf(target);
            // With game.smc left, a link from roms to stored/2024 makes the queue stored, 2024,
            // game.smc. A relative target goes on from the folder that holds the link.
            names.insert(names.begin(), targetNames.begin(), targetNames.end());
            if (target.front() == '/')
                folder = root;
            continue;
        }
        if (!S_ISDIR(info.st_mode))
            break;
        folder = found;
    }
    QStringList watched;
    for (const std::string& looked : folders)
        watched << QFile::decodeName(looked.c_str());
    watched << path;
    return watched;
}

}
