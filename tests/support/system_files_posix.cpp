/*
 * Carries out the fixtures' file operations with direct POSIX calls, giving each path to the
 * system as the bytes QFile::encodeName makes of it. A failed rename or link comes back as false,
 * while a failed makeFifo is recorded as a failure of the running test.
 */
#include "system_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool addHardLink(const QString& existing, const QString& name)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData()) == 0;
}

int openDescriptorsTo(const QString& path)
{
    // The links in /proc/self/fd point to resolved paths, so a path through a symbolic link has to
    // be resolved before comparing.
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // QDir::System lets in links to FIFOs and devices, which QDir::Files alone leaves out.
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == target)
            ++count;
    return count;
}

QString nothingThereReason()
{
    return QString::fromLocal8Bit(std::strerror(ENOENT));
}

}
