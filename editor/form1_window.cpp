// Building the editor window: its controls, menus and tab order in their start state.
#include "form1.h"

#include "app_identity.h"
#include "place_widget.h"
#include "typed_length.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <utility>

namespace {

// The area below the menu bar, in pixels. Positions in buildControls() are relative to it, and the
// staging boxes at top 200 lie below its 153 rows.
constexpr int kClientWidth = 449;
constexpr int kClientHeight = 153;

// Makes a box that starts disabled: loadRom() enables Text1 to Text5, and the lock rules decide
// about the others. The accessible name is also text the user reads, as saveRecord() quotes it
// when it refuses a value.
QLineEdit* recordBox(QWidget* client, const char* name, int left, int top, int width, int maxLength,
                     const QString& accessibleName)
{
    auto* box = place(new QLineEdit(client), name, left, top, width, 19);
    box->setAccessibleName(accessibleName);
    box->setEnabled(false);
    limitTypedLength(box, maxLength);
    return box;
}

QComboBox* selector(QWidget* client, const char* name, int left, int top, int width, const QStringList& entries,
                    const QString& accessibleName)
{
    auto* combo = place(new QComboBox(client), name, left, top, width, 21);
    combo->setAccessibleName(accessibleName);
    combo->addItems(entries);
    // Adding entries to an empty combo box selects the first, so this has to follow addItems(). An
    // index of -1 means no choice, which saveRecord() tests before it stages a type or direction.
    combo->setCurrentIndex(-1);
    combo->setEnabled(false);
    return combo;
}

QLineEdit* stagingBox(QWidget* client, const char* name, int left, int width)
{
    auto* box = place(new QLineEdit(client), name, left, 200, width, 19);
    // The box holds its own name until a save stages a text in it.
    box->setText(QString::fromLatin1(name));
    // Only a save uses them. Hidden, they never take the keyboard focus and assistive tools pass
    // them by; their texts work all the same.
    box->hide();
    return box;
}

void outline(QWidget* client, const char* name, int left, int top, int width, int height)
{
    auto* frame = place(new QFrame(client), name, left, top, width, height);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
}

// A caption is 17 pixels high, so one at top 16 covers rows 16 to 32 and crosses an outline whose
// top edge is at 24, as Label2 does on Shape2.
void caption(QWidget* client, const char* name, const QString& text, int left, int top, int width)
{
    auto* label = place(new QLabel(text, client), name, left, top, width, 17);
    // Painting its own background lets a label on an outline's top edge hide that stretch of it.
    label->setAutoFillBackground(true);
}

QAction* menuItem(QMenu* menu, const char* name, const QString& text)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void separator(QMenu* menu, const char* name)
{
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

}

// CustomizeWindowHint drops the default title bar buttons, so only the hints listed apply and
// there is no minimize or maximize button. The dialogs are kept by reference and must outlive the
// window.
Form1::Form1(UserDialogs& dialogs, QString programFolder, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      programFolder_(std::move(programFolder))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Mordwick Mark IV"));
    setWindowIcon(programIcon());
    useProgramFont(this);
    buildControls();
    buildMenus();
    setTabOrder();
    // Comes after buildMenus(), because the menu bar's height hint depends on the items in it.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

// Builds the state before a load: every box, selector and button is disabled. Creation order is
// also stacking order, and setTabOrder() needs the pointers that are set here.
void Form1::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    // Outlines first, so that the labels and boxes made after them paint on top.
    outline(client, "Shape1", 8, 8, 433, 105);
    outline(client, "Shape2", 152, 24, 105, 33);
    outline(client, "Shape4", 152, 72, 105, 33);
    outline(client, "Shape3", 272, 72, 73, 33);

    caption(client, "Label5", QStringLiteral("Sprite Name"), 24, 16, 65);
    caption(client, "Label1", QStringLiteral("Sprite #"), 104, 16, 41);
    caption(client, "Label2", QStringLiteral("Text Pointer"), 176, 16, 57);
    caption(client, "Label3", QStringLiteral("Move #"), 264, 16, 65);
    caption(client, "Label10", QStringLiteral("Dir?"), 320, 16, 25);
    caption(client, "Label4", QStringLiteral("Offset"), 384, 16, 33);
    caption(client, "Label7", QStringLiteral("Type"), 16, 64, 33);
    caption(client, "Label6", QStringLiteral("Item #"), 104, 64, 41);
    caption(client, "Label8", QStringLiteral("Other Item Data?"), 160, 64, 81);
    caption(client, "Label9", QStringLiteral("Event Flag"), 280, 64, 57);

    // Starts empty; loadRom() fills it. Entry i must stand for OffsetKeys[i], since showRecord()
    // uses the selected index to find the key.
    Combo1 = selector(client, "Combo1", 16, 32, 81, {}, QStringLiteral("Sprite Name"));
    Text1 = recordBox(client, "Text1", 104, 32, 41, 3, QStringLiteral("Sprite #"));
    // The pointer's bytes run from high to low, so bytes 9, 10 and 11 holding 34, 12 and C0 read
    // as C0 12 34.
    Text2 = recordBox(client, "Text2", 160, 32, 25, 2, QStringLiteral("Text Pointer, byte 11"));
    Text3 = recordBox(client, "Text3", 192, 32, 25, 2, QStringLiteral("Text Pointer, byte 10"));
    Text4 = recordBox(client, "Text4", 224, 32, 25, 2, QStringLiteral("Text Pointer, byte 9"));
    Text5 = recordBox(client, "Text5", 264, 32, 33, 3, QStringLiteral("Move #"));
    // Entry order is data: directionIndexForCode() gives an index into it and directionCodeText()
    // turns that index into the saved text. The types in Combo2 are bound to their codes in the
    // same way.
    Combo3 = selector(client, "Combo3", 312, 32, 57, {QStringLiteral("Up"), QStringLiteral("Down"),
                      QStringLiteral("Right"), QStringLiteral("Left")}, QStringLiteral("Dir?"));
    // Stays disabled after a load too. It shows the record's key, and saveRecord() reads this text
    // back to find where to write.
    Text6 = place(new QLineEdit(client), "Text6", 376, 32, 57, 19);
    Text6->setAccessibleName(QStringLiteral("Offset"));
    Text6->setEnabled(false);
    Combo2 = selector(client, "Combo2", 16, 80, 81, {QStringLiteral("Person"), QStringLiteral("Item"),
                      QStringLiteral("Object")}, QStringLiteral("Type"));
    Text11 = recordBox(client, "Text11", 104, 80, 41, 3, QStringLiteral("Item #"));
    Text12 = recordBox(client, "Text12", 160, 80, 25, 2, QStringLiteral("Other Item Data?, byte 16"));
    Text13 = recordBox(client, "Text13", 192, 80, 25, 2, QStringLiteral("Other Item Data?, byte 15"));
    Text14 = recordBox(client, "Text14", 224, 80, 25, 2, QStringLiteral("Other Item Data?, byte 14"));
    Text16 = recordBox(client, "Text16", 280, 80, 25, 2, QStringLiteral("Event Flag, byte 6"));
    Text18 = recordBox(client, "Text18", 312, 80, 25, 2, QStringLiteral("Event Flag, byte 7"));

    Command1 = place(new QPushButton(QStringLiteral("Random Offset"), client), "Command1", 360, 64, 73, 41);
    Command1->setToolTip(QStringLiteral("Picks a random offset."));
    Command1->setEnabled(false);
    Command2 = place(new QPushButton(QStringLiteral("Save it!"), client), "Command2", 8, 120, 433, 25);
    Command2->setEnabled(false);

    // Text7 takes the sprite number as at least four hexadecimal digits, which saveRecord() splits
    // into Text8 (high) and Text9 (low): 291 becomes 0123, then 01 and 23.
    Text7 = stagingBox(client, "Text7", 8, 49);
    Text8 = stagingBox(client, "Text8", 64, 49);
    Text9 = stagingBox(client, "Text9", 120, 57);
    Text10 = stagingBox(client, "Text10", 184, 57);
    Text15 = stagingBox(client, "Text15", 248, 41);
    Text17 = stagingBox(client, "Text17", 296, 49);
    Text19 = stagingBox(client, "Text19", 352, 49);

    // Each caption is its field's label for assistive tools. No caption holds a '&', so none
    // becomes an access key.
    const std::pair<const char*, QWidget*> labelled[] = {
        {"Label5", Combo1}, {"Label1", Text1}, {"Label3", Text5}, {"Label10", Combo3},
        {"Label4", Text6},  {"Label7", Combo2}, {"Label6", Text11},
    };
    // Each name must be that of a caption made above, or findChild() returns null. Label2, Label8
    // and Label9 head several boxes each, and a label has just one buddy, so those boxes rely on
    // their accessible names.
    for (const auto& [label, field] : labelled)
        client->findChild<QLabel*>(QLatin1String(label))->setBuddy(field);

    // activated comes only from the user's pick, even of the entry already selected, and not from
    // setCurrentIndex(). So selectRecord() calls showRecord() itself, and showRecord() can put
    // Combo1 back after a failure without running again.
    connect(Combo1, &QComboBox::activated, this, &Form1::showRecord);
    connect(Combo2, &QComboBox::activated, this, &Form1::applyTypeRule);
    connect(Command1, &QPushButton::clicked, this, &Form1::pickRandomRecord);
    connect(Command2, &QPushButton::clicked, this, &Form1::saveRecord);
}

// Load and Quit work from the start; GoTo and the lock wait for loadRom() to enable them.
void Form1::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("file"));
    file_load = menuItem(file, "file_load", QStringLiteral("Load"));
    separator(file, "file_bar1");
    file_quit = menuItem(file, "file_quit", QStringLiteral("Quit"));
    file_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* tools = menuBar()->addMenu(QStringLiteral("Tools"));
    tools->setObjectName(QStringLiteral("tools"));
    tools_goto = menuItem(tools, "tools_goto", QStringLiteral("GoTo"));
    tools_goto->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    tools_goto->setEnabled(false);
    separator(tools, "tools_bar1");
    tools_saftey = menuItem(tools, "tools_saftey", QStringLiteral("Safety Lock?"));
    tools_saftey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    tools_saftey->setCheckable(true);
    // The lock starts on. No rule runs here, as setChecked() does not emit triggered; showRecord()
    // applies the lock for the first time.
    tools_saftey->setChecked(true);
    tools_saftey->setEnabled(false);

    connect(file_load, &QAction::triggered, this, &Form1::loadRom);
    // This path asks first. The title bar's close button goes straight to closeEvent(), which does
    // not ask.
    connect(file_quit, &QAction::triggered, this, &Form1::confirmQuit);
    // Signal to signal: the window only passes the request on, and the receiver works through
    // offsetKeys() and selectRecord().
    connect(tools_goto, &QAction::triggered, this, &Form1::gotoRequested);
    // The checkable item flips its check mark before it signals, so the lock is already switched.
    connect(tools_saftey, &QAction::triggered, this, &Form1::applySafetyLock);
}

void Form1::setTabOrder()
{
    // Tab order is set apart from position and creation order. Disabled and hidden widgets keep
    // their place in the chain, but Tab skips them.
    const QList<QWidget*> order{Text1, Text2, Text3, Text4, Text5, Command2, Combo1, Text6,
                                Text7, Text8, Text9, Text10, Text11, Combo2, Text13, Text14,
                                Text16, Text18, Combo3, Command1, Text12, Text15, Text17, Text19};
    // Each call puts the second widget right after the first, so the pairs must run from front to
    // back. The QWidget:: is needed because this class's own setTabOrder() hides the static one.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
