#pragma once

#include "record_on_disk.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class QFileSystemWatcher;

namespace mordwick {

// How the shown record is watched. Tests stop the timed check, turn the notifications off and
// drive RecordWatcher::check() with a clock of their own.
struct WatchTiming {
    // The timed check works on every file system; network and FUSE mounts send no notification of
    // another host's writes. Each check is one look-up and one 17-byte read.
    std::chrono::milliseconds checkInterval{250};
    // How long a change must stay as it is before it is reported, so that a tool that writes byte
    // by byte gives one refresh.
    std::chrono::milliseconds settle{50};
    // The file system's notifications for the image and its folder wake a check at once.
    bool notifications = true;
    std::function<std::chrono::steady_clock::time_point()> clock = [] { return std::chrono::steady_clock::now(); };
};

// Watches the one record that the editor window shows and says, once for each change and only
// after the change has settled, that the record on disk, or the file at the image's path, is no
// longer what the window last gave it.
class RecordWatcher : public QObject {
    Q_OBJECT

public:
    using Look = std::function<RecordOnDisk()>;
    RecordWatcher(Look look, WatchTiming timing, QObject* parent);

    // From now on the record is as shown, read from the file at imagePath; a look that finds it so
    // is no change.
    void follow(const QString& imagePath, const RecordOnDisk& shown);
    void stop();
    // One look at the file, as the timer and the notifications make it. None while a modal dialog
    // is open, so no refresh comes behind a question or inside another refresh's message.
    void check();

signals:
    void changed();

private:
    void watchPaths(const QString& imagePath, const RecordOnDisk& shown);
    void unwatchPaths();

    Look look_;
    WatchTiming timing_;
    QTimer checkTimer_;
    QTimer settleTimer_;
    QFileSystemWatcher* notifier_ = nullptr;
    bool following_ = false;
    RecordOnDisk reported_; // what the window was last given or told of
    RecordOnDisk seen_;     // what the last look found
    std::chrono::steady_clock::time_point seenSince_;
    QString watchedPath_;
    std::optional<FileIdentity> watchedFile_;
};

}
