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
    lookTimer_.setTimerType(Qt::PreciseTimer);
    lookTimer_.setSingleShot(true);
    connect(&lookTimer_, &QTimer::timeout, this, &RecordWatcher::check);
    if (timing_.notifications) {
        notifier_ = new QFileSystemWatcher(this);
        connect(notifier_, &QFileSystemWatcher::fileChanged, this, &RecordWatcher::noticed);
        connect(notifier_, &QFileSystemWatcher::directoryChanged, this, &RecordWatcher::noticed);
    }
}

void RecordWatcher::follow(const QString& imagePath, const RecordOnDisk& shown)
{
    following_ = true;
    reported_ = shown;
    seen_ = shown;
    changingSince_.reset();
    if (imagePath == followedPath_ && shown.file == followedFile_)
        return;
    // A file's notifications stay with the file they were set on, even after another file is
    // renamed over its path, so they are set anew for each new file; the folder's tell of renames.
    unwatchPaths();
    if (imagePath != followedPath_) {
        const bool told = notifier_ != nullptr && timing_.toldOfEveryChange(imagePath)
                          && timing_.toldOfEveryChange(QFileInfo(imagePath).absolutePath());
        if (told)
            checkTimer_.stop();
        else
            checkTimer_.start();
    }
    followedPath_ = imagePath;
    followedFile_ = shown.file;
    if (notifier_ == nullptr)
        return;
    watchPaths();
    // A write between the show's read and the notifications being set is found by one look.
    lookTimer_.start(timing_.settle);
}

void RecordWatcher::watchPaths()
{
    if (notifier_ == nullptr || watching_)
        return;
    // Whatever file is at the path now; the file is missing while another program replaces it,
    // and then the folder's notifications alone tell when it is back.
    notifier_->addPaths({QFileInfo(followedPath_).absolutePath(), followedPath_});
    watching_ = true;
}

void RecordWatcher::unwatchPaths()
{
    if (!watching_)
        return;
    const QStringList watched = notifier_->files() + notifier_->directories();
    if (!watched.isEmpty())
        notifier_->removePaths(watched);
    watching_ = false;
}

void RecordWatcher::stop()
{
    following_ = false;
    checkTimer_.stop();
    lookTimer_.stop();
    unwatchPaths();
    followedPath_.clear();
    followedFile_.reset();
}

void RecordWatcher::noticed()
{
    // One that was on its way when the notifications went to rest changes nothing.
    if (!watching_)
        return;
    check();
    lookAgainAfter(timing_.settle);
}

void RecordWatcher::lookAgainAfter(std::chrono::milliseconds wait)
{
    unwatchPaths();
    if (!lookTimer_.isActive())
        lookTimer_.start(wait);
}

void RecordWatcher::check()
{
    if (!following_)
        return;
    if (QApplication::activeModalWidget() != nullptr) {
        lookAgainAfter(timing_.checkInterval);
        return;
    }
    // Set again before the look, so that no change after the look goes untold.
    watchPaths();
    const RecordOnDisk now = look_();
    const auto time = timing_.clock();
    if (now != seen_) {
        seen_ = now;
        seenSince_ = time;
    }
    if (seen_ == reported_) {
        changingSince_.reset();
        return;
    }
    if (!changingSince_)
        changingSince_ = time;
    if (time - seenSince_ < timing_.settle && time - *changingSince_ < timing_.longestWait) {
        // Still changing, perhaps: look again once it may have settled.
        lookAgainAfter(timing_.settle);
        return;
    }
    reported_ = seen_;
    changingSince_.reset();
    emit changed();
}

}
