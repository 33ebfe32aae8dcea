#include "record_watcher.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <utility>

namespace mordwick {

RecordWatcher::RecordWatcher(Look look, WatchTiming timing, QObject* parent)
    : QObject(parent), look_(std::move(look)), timing_(std::move(timing))
{
    checkTimer_.setInterval(timing_.checkInterval);
    connect(&checkTimer_, &QTimer::timeout, this, &RecordWatcher::check);
    // A coarse timer may fire a little early, before the change counts as settled.
    settleTimer_.setTimerType(Qt::PreciseTimer);
    settleTimer_.setSingleShot(true);
    settleTimer_.setInterval(timing_.settle);
    connect(&settleTimer_, &QTimer::timeout, this, &RecordWatcher::check);
    if (timing_.notifications) {
        notifier_ = new QFileSystemWatcher(this);
        connect(notifier_, &QFileSystemWatcher::fileChanged, this, &RecordWatcher::check);
        connect(notifier_, &QFileSystemWatcher::directoryChanged, this, &RecordWatcher::check);
    }
}

void RecordWatcher::follow(const QString& imagePath, const RecordOnDisk& shown)
{
    following_ = true;
    reported_ = shown;
    seen_ = shown;
    settleTimer_.stop();
    checkTimer_.start();
    if (notifier_ != nullptr)
        watchPaths(imagePath, shown);
}

void RecordWatcher::watchPaths(const QString& imagePath, const RecordOnDisk& shown)
{
    // A file watch stays on the file it was set on, even after another file is renamed over its
    // path, so it is set anew for each new file; the folder's watch sees the renames and removals.
    if (imagePath == watchedPath_ && shown.file == watchedFile_)
        return;
    unwatchPaths();
    notifier_->addPaths({QFileInfo(imagePath).absolutePath(), imagePath});
    watchedPath_ = imagePath;
    watchedFile_ = shown.file;
}

void RecordWatcher::unwatchPaths()
{
    const QStringList watched = notifier_->files() + notifier_->directories();
    if (!watched.isEmpty())
        notifier_->removePaths(watched);
    watchedPath_.clear();
    watchedFile_.reset();
}

void RecordWatcher::stop()
{
    following_ = false;
    checkTimer_.stop();
    settleTimer_.stop();
    if (notifier_ != nullptr)
        unwatchPaths();
}

void RecordWatcher::check()
{
    if (!following_ || QApplication::activeModalWidget() != nullptr)
        return;
    const RecordOnDisk now = look_();
    const auto time = timing_.clock();
    if (now != seen_) {
        // Still changing, perhaps: look again once it may have settled.
        seen_ = now;
        seenSince_ = time;
        settleTimer_.start();
        return;
    }
    if (seen_ == reported_ || time - seenSince_ < timing_.settle)
        return;
    reported_ = seen_;
    emit changed();
}

}
