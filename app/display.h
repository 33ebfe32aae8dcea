#pragma once

namespace mordwick {

// Whether there is a display to open the window on. Without this check Qt aborts with a long
// message about platform plugins.
bool displayAvailable();

}
