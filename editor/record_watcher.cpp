#include "record_watcher.h"

#include "platform_file.h"
#include "watched_paths.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <algorithm>
#include <atomic>
#include <utility>

namespace mordwick {

namespace {

// Qt 6.4's inotify engine prints a warning (qErrnoWarning) for each watch that the system refuses,
// as it does past the user's watch limit; the watch copes with a refusal through its timed check,
// so that warning is dropped while it adds paths. Every other message goes on to the handler that
// was installed before. This can go once Qt tells of a refusal only in addPaths' answer.
std::atomic<QtMessageHandler> handlerBefore = nullptr;

void dropRefusedWatchWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("inotify_add_watch(")))
        handlerBefore.load()(type, context, message);
}

void addPathsQuietly(QFileSystemWatcher& notifier, const QStringList& paths)
{
    handlerBefore = qInstallMessageHandler(dropRefusedWatchWarnings);
    notifier.addPaths(paths);
    qInstallMessageHandler(handlerBefore);
}

// Qt drops a path from these by itself once the file or folder there is removed or moved.
QStringList watchedNow(const QFileSystemWatcher& notifier)
{
    return notifier.files() + notifier.directories();
}

// One that is not there needs no watch: the folder it is looked up in tells when it comes.
bool watchesAll(const QStringList& watched, const QStringList& wanted)
{
    return std::all_of(wanted.begin(), wanted.end(),
                       [&](const QString& path) { return watched.contains(path) || !QFileInfo::exists(path); });
}

std::optional<FileIdentity> identityOf(const QString& path)
{
    return identityAt(path.toStdString());
}

}

RecordWatcher::RecordWatcher(Look look, WatchTiming timing, QObject* parent)
    : QObject(parent), look_(std::move(look)), timing_(std::move(timing))
{
    checkTimer_.setInterval(timing_.checkInterval);
    connect(&checkTimer_, &QTimer::timeout, this, &RecordWatcher::check);
    // A coarse timer may fire a little early, before the change counts as settled.
    lookTimer_.setTimerType(Qt::PreciseTimer);
    lookTimer_.setSingleShot(true);
    connect(&lookTimer_, &QTimer::timeout, this, &RecordWatcher::check);
    if (!timing_.notifications)
        return;
    notifier_ = new QFileSystemWatcher(this);
    // Without notifications Qt's watcher looks at its paths only once a second, and says nothing of
    // it. Asked after Qt has asked for its own, so that where the answers could differ the timed
    // check runs.
    if (!systemNotifiesOfChanges()) {
        delete notifier_;
        notifier_ = nullptr;
        return;
    }
    connect(notifier_, &QFileSystemWatcher::fileChanged, this, &RecordWatcher::noticed);
    connect(notifier_, &QFileSystemWatcher::directoryChanged, this, &RecordWatcher::noticed);
}

void RecordWatcher::follow(const QString& imagePath, const RecordOnDisk& shown)
{
    following_ = true;
    reported_ = shown;
    seen_ = shown;
    changingSince_.reset();
    if (imagePath == followedPath_ && shown.file == followedFile_)
        return;
    followedPath_ = imagePath;
    followedFile_ = shown.file;
    watchPaths();
    // A write between the show's read and the notifications being set is found by one look.
    if (notifier_ != nullptr)
        lookTimer_.start(timing_.settle);
}

void RecordWatcher::watchPaths()
{
    resting_ = false;
    bool notificationsTell = false;
    if (notifier_ != nullptr) {
        // Worked out at each look, so that a link turned elsewhere or a folder that came back is
        // followed. The file is missing while another program replaces it, and then the folders'
        // notifications alone tell when it is back.
        const QStringList wanted = watchedPaths(followedPath_);
        giveBackStaleWatches(wanted);
        setMissingWatches(wanted);
        const QStringList watched = watchedNow(*notifier_);
        notificationsTell = watchesAll(watched, wanted)
                            && std::all_of(watches_.cbegin(), watches_.cend(),
                                           [](const Watch& watch) { return watch.toldOfEveryChange; });
    }
    if (notificationsTell)
        checkTimer_.stop();
    else if (!checkTimer_.isActive())
        checkTimer_.start();
}

void RecordWatcher::giveBackStaleWatches(const QStringList& wanted)
{
    QStringList stale;
    for (const QString& path : watchedNow(*notifier_))
        if (!wanted.contains(path) || identityOf(path) != watches_.value(path).on)
            stale << path;
    if (!stale.isEmpty())
        notifier_->removePaths(stale);
}

void RecordWatcher::setMissingWatches(const QStringList& wanted)
{
    const QStringList watched = watchedNow(*notifier_);
    QStringList missing;
    for (const QString& path : wanted) {
        if (watched.contains(path))
            continue;
        // Noted before the watch is set, so that another file put at the path meanwhile is set
        // anew at the next look.
        watches_.insert(path, {identityOf(path), timing_.toldOfEveryChange(path)});
        missing << path;
    }
    if (!missing.isEmpty())
        addPathsQuietly(*notifier_, missing);
    const QStringList now = watchedNow(*notifier_);
    watches_.removeIf([&](const auto& watch) { return !now.contains(watch.key()); });
}

void RecordWatcher::unwatchPaths()
{
    if (notifier_ == nullptr)
        return;
    const QStringList watched = watchedNow(*notifier_);
    if (!watched.isEmpty())
        notifier_->removePaths(watched);
    watches_.clear();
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

void RecordWatcher::noticed(const QString& path)
{
    // The watch that told rests until the next look that sets the watches, so that a busy folder
    // or a writer in a loop costs one look each settle time; one more that tells meanwhile rests
    // too, and makes no look.
    notifier_->removePath(path);
    if (resting_)
        return;
    resting_ = true;
    lookAtFile(false);
    lookAgainAfter(timing_.settle);
}

void RecordWatcher::lookAgainAfter(std::chrono::milliseconds wait)
{
    if (!lookTimer_.isActive())
        lookTimer_.start(wait);
}

void RecordWatcher::check()
{
    lookAtFile(true);
}

void RecordWatcher::lookAtFile(bool setWatches)
{
    if (!following_)
        return;
    if (QApplication::activeModalWidget() != nullptr) {
        lookAgainAfter(timing_.checkInterval);
        return;
    }
    // Set again before the look, so that no change after the look goes untold.
    if (setWatches)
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
