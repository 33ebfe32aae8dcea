// The editor's kinds of widget in a bare Qt program, with Qt's own accessibility and nothing of
// the program's: what the accessibility tests compare the editor's interfaces with.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>

// Shows one window with two menus above a column of two line edits and two combo boxes, one of
// each kind enabled and one disabled. The whole tree is built before the window is shown, and the
// event loop then runs until the program quits. The window lives on the stack after the
// application object, so it is destroyed first, and its child widgets go with it.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bare-widgets"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare widgets"));

    QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Load"));
    file->addSeparator();
    file->addAction(QStringLiteral("Quit"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    QMenu* tools = window.menuBar()->addMenu(QStringLiteral("Tools"));
    tools->addAction(QStringLiteral("GoTo"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    tools->addSeparator();
    QAction* lock = tools->addAction(QStringLiteral("Safety Lock?"));
    lock->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    lock->setCheckable(true);
    lock->setChecked(true);

    // Made without a parent: setCentralWidget() below hands it to the window, and the layout makes
    // each widget added to it a child of this one.
    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    auto* box = new QLineEdit(QStringLiteral("517"));
    box->setAccessibleName(QStringLiteral("Sprite #"));
    layout->addWidget(box);
    auto* disabledBox = new QLineEdit(QStringLiteral("F8B96"));
    disabledBox->setAccessibleName(QStringLiteral("Offset"));
    disabledBox->setEnabled(false);
    layout->addWidget(disabledBox);
    auto* selector = new QComboBox;
    // Gives "Entry 0" to "Entry 1581"; the first item added to an empty combo box becomes the
    // current one.
    for (int entry = 0; entry < 1582; ++entry)
        selector->addItem(QStringLiteral("Entry %1").arg(entry));
    layout->addWidget(selector);
    auto* disabledSelector = new QComboBox;
    disabledSelector->addItems({QStringLiteral("Person"), QStringLiteral("Item"), QStringLiteral("Object")});
    // Has to follow addItems(), which makes "Person" current: -1 leaves the list filled with
    // nothing chosen.
    disabledSelector->setCurrentIndex(-1);
    disabledSelector->setEnabled(false);
    layout->addWidget(disabledSelector);
    window.setCentralWidget(client);

    window.show();
    return QApplication::exec();
}
