#pragma once

namespace mordwick {

// Keeps the calls that Qt's accessibility bridge cannot survive from reaching it as they came.
// On Linux, Qt 6.4's AT-SPI bridge loops over GetRangeExtents' range, an int from start to end:
// to INT_MAX it never ends, and the editor stops answering for good. It also pads InsertText's
// text to the length given, however large. Both happen in the bridge before any interface sees
// a call, and an interface cannot end the bridge's loop. So the bridge's object on the bus is
// put behind one of the program's own that passes every call on, and changes only those two
// calls' offsets and length, and only where they lie outside the text: the narrowest change that
// keeps the editor answering, with every answer as Qt's bridge gives it for a range within the
// text. It can go once Qt's bridge bounds both by the text itself. Elsewhere nothing is needed
// (Windows' UI Automation bridge takes ranges as text range objects of its own). Installed with
// the screen-reader interfaces.
void checkBridgeCalls();

}
