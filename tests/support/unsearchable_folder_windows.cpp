#include "unsearchable_folder.h"

namespace mordwick {

// Windows refuses a look-up through a folder's access control list, which a test cannot take from
// itself and give back the way a POSIX mode is: the folder stays as it is.
UnsearchableFolder::UnsearchableFolder(const QString&)
    : failure_(QStringLiteral("a folder that may not be searched is made with POSIX modes, which Windows has not"))
{
}

UnsearchableFolder::~UnsearchableFolder() = default;

}
