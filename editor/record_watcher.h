#pragma once

#include "file_system_notices.h"
#include "record_on_disk.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class QFileSystemWatcher;

namespace mordwick {

// How the shown record is watched. Tests stop the timed check, turn the notifications off and
// drive RecordWatcher::check() with a clock of their own.
struct WatchTiming {
    // The timed check, for file systems that tell of no other host's writes (network and FUSE
    // mounts) and for a watch without notifications, or while one of its watches cannot be had.
    // Each check is one look-up and one 17-byte read. Where notifications tell of every change
    // there is none: nothing is looked at at rest.
    std::chrono::milliseconds checkInterval{250};
    // How long a change must stay as it is before it is reported, so that a tool that writes byte
    // by byte gives one refresh. Also how long the notifications rest after one came, so that a
    // burst of them (files coming and going beside the image, a writer in a loop) costs one look.
    std::chrono::milliseconds settle{50};
    // The file system's notifications for the image and the folders it is looked up in
    // (watched_paths.h) wake a check at once.
    bool notifications = true;
    std::function<std::chrono::steady_clock::time_point()> clock = [] { return std::chrono::steady_clock::now(); };
    // The longest that a record which keeps changing goes unreported: a stream of writes is shown
    // as it is then, about twice a second, while it goes on.
    std::chrono::milliseconds longestWait{400};
    // Whether the file system under a watched path tells of every change (file_system_notices.h).
    std::function<bool(const QString&)> toldOfEveryChange = [](const QString& path) {
        return mordwick::toldOfEveryChange(path.toStdString());
    };
};

// Watches the one record that the editor window shows and says, once for each change and only
// after the change has settled (or has kept changing for the longest wait), that the record on
// disk, or the file at the image's path, is no longer what the window last gave it.
class RecordWatcher : public QObject {
    Q_OBJECT

public:
    using Look = std::function<RecordOnDisk()>;
    RecordWatcher(Look look, WatchTiming timing, QObject* parent);

    // From now on the record is as shown, read from the file at imagePath; a look that finds it so
    // is no change.
    void follow(const QString& imagePath, const RecordOnDisk& shown);
    void stop();
    // One look at the file, as the timers and the notifications make it. None while a modal dialog
    // is open, so no refresh comes behind a question or inside another refresh's message; the look
    // is made once it has closed.
    void check();
    // Whether looks also come on a timer, as they do where notifications do not tell of every change.
    bool checksOnATimer() const { return checkTimer_.isActive(); }

signals:
    void changed();

private:
    // What a watch was set on: an inotify watch stays with that file or folder, so it is set anew
    // once another one is at its path.
    struct Watch {
        std::optional<FileIdentity> on;
        bool toldOfEveryChange = false;
    };

    void noticed(const QString& path);
    // check(); setWatches: the watches are set again first, for a look after which they stay.
    void lookAtFile(bool setWatches);
    // Looks again after the given time, unless a look is due sooner.
    void lookAgainAfter(std::chrono::milliseconds wait);
    // Sets the watches that the followed path needs now and gives back the others, which ends a
    // rest; the timed check runs while one of them cannot be had or its file system does not tell
    // of every change.
    void watchPaths();
    void giveBackStaleWatches(const QStringList& wanted);
    void setMissingWatches(const QStringList& wanted);
    void unwatchPaths();

    Look look_;
    WatchTiming timing_;
    QTimer checkTimer_;
    QTimer lookTimer_;
    QFileSystemWatcher* notifier_ = nullptr;
    QHash<QString, Watch> watches_; // by path, those that the notifier holds
    // A notification came since the watches were last set: the one that told, and any other that
    // tells until then, is given back.
    bool resting_ = false;
    bool following_ = false;
    RecordOnDisk reported_; // what the window was last given or told of
    RecordOnDisk seen_;     // what the last look found
    std::chrono::steady_clock::time_point seenSince_;
    std::optional<std::chrono::steady_clock::time_point> changingSince_; // none: nothing unreported
    QString followedPath_;
    std::optional<FileIdentity> followedFile_;
};

}
