#pragma once

class QApplication;

namespace mordwick {

// Tab (or Shift+Tab) into a text box selects its text just after the box is announced as the
// focus, not just before. Qt selects it while giving the focus, ahead of the focus news, and a
// screen reader then reads the selected text once on its own and again with the box. Install
// once, after the application is made.
void selectTabbedTextAfterFocus(QApplication& app);

}
