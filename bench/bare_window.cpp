/*
 * Gives a main window one menu, a label and a fixed size; the window owns the menu and the label.
 */
#include "bare_window.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

namespace mordwick {

void buildBareWindow(QMainWindow& window, QSize size)
{
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Quit"));
    window.setCentralWidget(new QLabel(QStringLiteral("Bare")));
    window.setFixedSize(size);
}

}
