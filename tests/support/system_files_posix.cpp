/*
 * Carries out the fixtures' file operations with POSIX calls and counts this process's open
 * descriptors through /proc/self. Both counting functions start from descriptorsTo(), which
 * compares the link of each descriptor with the file's resolved path; the second then drops those
 * opened with O_PATH.
 */
#include "system_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mordwick {

bool systemHasPosixSpecialFiles()
{
    return true;
}

bool deletedNamesStayWhileOpen()
{
    return false;
}

void makeFifo(const QString& path)
{
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

bool renameOver(const QString& from, const QString& to)
{
    // rename() replaces an existing target in one step, so the name is never without a file.
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool addHardLink(const QString& existing, const QString& name)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData()) == 0;
}

namespace {

// The descriptors of this process whose file is at path, by their numbers.
QStringList descriptorsTo(const QString& path)
{
    // The links in /proc/self/fd hold resolved paths, so a path with symbolic links in it would
    // not match as given.
    const QString target = QFileInfo(path).canonicalFilePath();
    QStringList found;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // System keeps entries that lead to something other than a regular file, such as a FIFO.
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == target)
            found << fd.fileName();
    return found;
}

}

int openDescriptorsTo(const QString& path)
{
    return static_cast<int>(descriptorsTo(path).size());
}

#ifdef __linux__
int openedDescriptorsTo(const QString& path)
{
    int count = 0;
    for (const QString& fd : descriptorsTo(path)) {
        QFile info(QStringLiteral("/proc/self/fdinfo/") + fd);
        // A descriptor closed since the listing has no entry here and is not counted.
        if (!info.open(QIODevice::ReadOnly))
            continue;
        // "flags:" gives the open's flags in octal.
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("flags:") && (line.mid(6).trimmed().toLongLong(nullptr, 8) & O_PATH) == 0)
                ++count;
    }
    return count;
}
#endif

QString nothingThereReason()
{
    return QString::fromLocal8Bit(std::strerror(ENOENT));
}

QString noFolderThereReason()
{
    // POSIX reports ENOENT for a missing folder as well as for a missing file.
    return nothingThereReason();
}

}
