/*
 * Turns the latencies of refreshLatencies into table rows, two for each place where the image is
 * written: the median and the worst, both against the timed check's interval. The first two places
 * are the sample image itself, with and without notifications; the others are copies in temporary
 * folders that go away when the function returns. A place that cannot be had gives a line on the
 * standard error instead of its rows, so there are four to eight rows.
 */
#include "refresh_figures.h"

#include "fuse_mount.h"
#include "refresh_latency.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace mordwick {

namespace {

// Enough writes for a steady median and a telling worst case, few enough for some seconds.
constexpr int kRefreshRounds = 25;

// Only the notifications differ from the default timing. With the interval as floor, a ratio of
// 0.50x means that the refresh came after half an interval.
void addRefreshFigures(std::vector<Figure>& figures, const QString& loadPath, const QString& writePath,
                       const QString& programFolder, const std::string& where, bool notifications)
{
    WatchTiming timing;
    timing.notifications = notifications;
    const Latencies latency = refreshLatencies(loadPath, writePath, programFolder, timing, kRefreshRounds);
    const auto interval = static_cast<double>(timing.checkInterval.count());
    figures.push_back({"refresh after a write, " + where + ", median", latency.median, interval, "ms"});
    figures.push_back({"refresh after a write, " + where + ", worst", latency.worst, interval, "ms"});
}

// A copy of the image in folder; empty when none can be made.
QString copyInto(const QTemporaryDir& folder, const QString& romPath)
{
    const QString copy = folder.filePath(QStringLiteral("sample.smc"));
    if (!folder.isValid() || !QFile::copy(romPath, copy))
        return {};
    return copy;
}

void leftOut(const char* figure, const QString& why)
{
    std::fprintf(stderr, "bench: no figure %s: %s\n", figure, qPrintable(why));
}

}

std::vector<Figure> refreshFigures(const QString& romPath, const QString& programFolder)
{
    std::vector<Figure> figures;
    addRefreshFigures(figures, romPath, romPath, programFolder, "notified", true);
    addRefreshFigures(figures, romPath, romPath, programFolder, "timed only", false);

    const QTemporaryDir memory(QStringLiteral("/dev/shm/mordwick-bench-XXXXXX"));
    const QString onTmpfs = copyInto(memory, romPath);
    // A copy that succeeds is not enough: where /dev/shm is an ordinary folder, the row would show
    // another file system's time under the name of tmpfs.
    if (onTmpfs.isEmpty() || QStorageInfo(memory.path()).fileSystemType() != "tmpfs")
        leftOut("on tmpfs", QStringLiteral("no tmpfs at /dev/shm"));
    else
        addRefreshFigures(figures, onTmpfs, onTmpfs, programFolder, "tmpfs", true);

    const QTemporaryDir backing;
    const QString behindTheMount = copyInto(backing, romPath);
    // Declared after the backing folder, so it is destroyed before that folder is removed.
    const FuseMount mount(backing.path());
    if (behindTheMount.isEmpty() || !mount.missing().isEmpty())
        leftOut("on a FUSE mount", mount.missing());
    else
        addRefreshFigures(figures, mount.path(QStringLiteral("sample.smc")), behindTheMount, programFolder,
                          "FUSE mount, written behind it", true);
    return figures;
}

}
