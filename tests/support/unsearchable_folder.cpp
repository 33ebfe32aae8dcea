/*
 * Takes the right to search a folder away in the constructor, proves it with a look-up that must
 * end in EACCES, and gives mode and user back in the destructor.
 */
#include "unsearchable_folder.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mordwick {

namespace {

// nobody on Debian; any user but root will do.
constexpr uid_t kOtherUser = 65534;

}

UnsearchableFolder::UnsearchableFolder(const QString& folder) : folder_(QFile::encodeName(folder))
{
    struct stat info {};
    if (::stat(folder_.constData(), &info) != 0 || ::chmod(folder_.constData(), 0) != 0) {
        failure_ = QStringLiteral("%1 cannot be made mode 000: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Set only after the chmod worked, so the destructor restores nothing it did not change. The
    // mask drops the file type bits.
    mode_ = info.st_mode & 07777U;
    if (::geteuid() == 0) {
        // Per thread, and undone by setting it back: root's file capabilities go with it.
        ::setfsuid(kOtherUser);
        // setfsuid reports no error; calling it with the invalid id -1 changes nothing and returns
        // the current one.
        fileUserChanged_ = static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) == kOtherUser;
    }
    const QByteArray inside = folder_ + "/.";
    if (::stat(inside.constData(), &info) == 0)
        failure_ = QStringLiteral("this process may still search a folder of mode 000 (a root without CAP_SETUID?)");
    else if (errno != EACCES)
        failure_ = QStringLiteral("looking inside %1 fails otherwise: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
}

UnsearchableFolder::~UnsearchableFolder()
{
    // The user goes back first, since the other user may not chmod root's folder.
    if (fileUserChanged_)
        ::setfsuid(0);
    if (mode_)
        ::chmod(folder_.constData(), *mode_);
}

}
