#pragma once

namespace mordwick {

// Makes assistive tools see every GotoWindow as a dialog. A plain top-level QWidget shows them
// only a client area (AT-SPI's "filler"), and a QDialog would bring the owner window that the
// GoTo window must not have. Call it before a GotoWindow is first queried; calling it again does
// nothing.
void presentGotoWindowAsDialog();

}
