/*
 * Mounts a backing folder on a temporary one by running bindfs, and unmounts it with fusermount.
 * run() returns an empty string for success, which the constructor stores in missing_ as the sign
 * that the mount exists.
 */
#include "fuse_mount.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace mordwick {

namespace {

// What a helper program said, or why it did not run.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Also false when the program could not be started.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return program + QStringLiteral(" did not end");
    if (process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return {};
}

}

FuseMount::FuseMount(const QString& backing)
{
    if (!QFile::exists(QStringLiteral("/dev/fuse")))
        missing_ = QStringLiteral("no /dev/fuse, so no FUSE mount");
    else if (QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty())
        missing_ = QStringLiteral("bindfs is not installed");
    else
        missing_ = run(QStringLiteral("bindfs"), {backing, mountPoint_.path()});
}

FuseMount::~FuseMount()
{
    // Runs before mountPoint_ is destroyed, so the temporary folder is removed only after the
    // unmount was tried.
    if (missing_.isEmpty())
        run(QStringLiteral("fusermount"), {QStringLiteral("-u"), mountPoint_.path()});
}

}
