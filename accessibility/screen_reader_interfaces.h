#pragma once

namespace mordwick {

// What assistive tools read from the program's text boxes, drop-downs, menus and announcements,
// where Qt 6.4's own interfaces leave Orca without a field's whole text, a drop-down's entry or a
// menu item's unchecked state. Call it before the first window is shown; calling it again does
// nothing.
void installScreenReaderInterfaces();

}
