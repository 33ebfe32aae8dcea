#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/types.h>

namespace mordwick {

// While it lives, a folder that this thread may not search: mode 000 and, when the tests run as
// root, the thread's file-system user made another, so that root's override does not apply. Files
// already open stay open. Back to as it was on destruction.
class UnsearchableFolder {
public:
    explicit UnsearchableFolder(const QString& folder);
    UnsearchableFolder(const UnsearchableFolder&) = delete;
    UnsearchableFolder& operator=(const UnsearchableFolder&) = delete;
    ~UnsearchableFolder();

    // Empty when a look-up inside the folder is refused now; else why it could not be made so.
    QString failure() const { return failure_; }

private:
    QByteArray folder_;
    std::optional<mode_t> mode_; // the folder's mode before, once it is changed
    bool fileUserChanged_ = false;
    QString failure_;
};

}
