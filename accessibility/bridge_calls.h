#pragma once

namespace mordwick {

// Keeps the calls that Qt's accessibility bridge cannot survive from reaching it as they came.
// On Linux, Qt 6.4's AT-SPI bridge loops from a range's start to its end, an int, for
// GetRangeExtents: to INT_MAX it never ends, and the editor stops answering for good. It also
// pads InsertText's text to the length given, however large. Both take their arguments before
// any interface sees them, so the bridge's calls pass through a check of the program's own
// that puts the range within the text and the length within the text given. Elsewhere nothing
// is needed (Windows' UI Automation bridge takes ranges as text range objects of its own).
// Installed with the screen-reader interfaces.
void checkBridgeCalls();

}
