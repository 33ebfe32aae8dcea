#pragma once

namespace mordwick {

// Keeps every message from the accessibility bus away from Qt's bridge until it is checked.
// On Linux, Qt 6.4's AT-SPI bridge takes a message's arguments as its method has them without
// looking (one missing crashes it), serves Qt's own interfaces beside the program's mended ones,
// and crashes, freezes or never answers on a few calls whose arguments are of the right types;
// an interface cannot help, since the bridge does it before any interface sees a call. So the
// bridge's object on the bus is put behind the program's own (bus_gate.h), which passes every
// call on but those. It can go once Qt's bridge checks what it reads. Elsewhere nothing is
// needed (Windows' UI Automation bridge takes typed COM calls, and ranges as text range objects
// of its own). Installed with the screen-reader interfaces.
void checkBridgeCalls();

}
