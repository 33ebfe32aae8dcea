#pragma once

#include <QSize>

class QMainWindow;

namespace mordwick {

// The bare program's window, the floor of the editor's start and memory: a main window with a
// menu bar and a label, at a fixed size (the editor window's).
void buildBareWindow(QMainWindow& window, QSize size);

}
