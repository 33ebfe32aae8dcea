#pragma once

#include <QString>
#include <QTemporaryDir>

namespace mordwick {

// A folder mounted through FUSE (bindfs) at a folder of its own, as a network or FUSE mount
// shows the files of another host: a write into the backing folder is another program writing
// behind the mount, which tells no one. Unmounted when it goes.
class FuseMount {
public:
    explicit FuseMount(const QString& backing);
    ~FuseMount();
    FuseMount(const FuseMount&) = delete;
    FuseMount& operator=(const FuseMount&) = delete;

    // Why there is no mount (no /dev/fuse, no bindfs, a refused mount), for a test to skip with;
    // empty when it is there.
    const QString& missing() const { return missing_; }
    QString path(const QString& name) const { return mountPoint_.filePath(name); }

private:
    QTemporaryDir mountPoint_;
    QString missing_;
};

}
