#pragma once

// Makes assistive tools see every Form2 as a dialog. A plain top-level QWidget shows them only a
// client area (AT-SPI's "filler"), and a QDialog would bring the owner window that the GoTo
// dialog must not have. Call it before a Form2 is first queried; calling it again does nothing.
void presentForm2AsDialog();
