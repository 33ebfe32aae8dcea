#include "display.h"

namespace mordwick {

// A program started on Windows always has the desktop of its session.
bool displayAvailable()
{
    return true;
}

}
