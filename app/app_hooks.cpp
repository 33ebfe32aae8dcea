/*
 * Runs the application's four hook installers in a fixed order, behind one call.
 */
#include "app_hooks.h"

#include "replayed_alt.h"
#include "screen_reader_interfaces.h"
#include "tab_selection.h"
#include "window_activation.h"

namespace mordwick {

void installApplicationHooks(QApplication& app)
{
    installScreenReaderInterfaces();
    followFocusWindow(app);
    ignoreReplayedAltPresses(app);
    selectTabbedTextAfterFocus(app);
}

}
