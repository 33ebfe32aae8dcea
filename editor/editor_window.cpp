// Building the editor window: its controls, menus and tab order in their start state.
#include "editor_window.h"

#include "announcer.h"
#include "app_identity.h"
#include "control_names.h"
#include "field_boxes.h"
#include "place_widget.h"
#include "screen_reader_interfaces.h"
#include "typed_length.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <utility>

namespace mordwick {

namespace {

// Size in pixels of the area under the menu bar, in which the controls have fixed places. The
// outer outline ends at 8 + 433 = 441 and the save button at 120 + 25 = 145, which leaves a margin
// of 8 on the right and at the bottom. A control moved past these limits is cut off, because the
// window cannot be resized.
constexpr int kClientWidth = 449;
constexpr int kClientHeight = 153;

// The box starts disabled. A load enables the sprite number, text pointer and move number boxes
// itself; the guarded ones wait for applySafetyLock, which runs when the record's type is shown.
QLineEdit* recordBox(QWidget* client, const char* name, int left, int top, int width)
{
    auto* box = place(new QLineEdit(client), name, left, top, width, 19);
    box->setEnabled(false);
    return box;
}

QComboBox* selector(QWidget* client, const char* name, int left, int top, int width, const QStringList& entries)
{
    auto* combo = place(new QComboBox(client), name, left, top, width, 21);
    combo->addItems(entries);
    // Adding entries to an empty combo box makes the first one current, so the index is cleared
    // after addItems, not before. With -1 no type or direction seems chosen before a record is
    // shown, and a save takes -1 as no value.
    combo->setCurrentIndex(-1);
    combo->setEnabled(false);
    return combo;
}

QLineEdit* stagingBox(QWidget* client, const char* name, int left, int width)
{
    // A top of 200 lies below the client area, which is 153 high, so the box would stay out of
    // sight even if it were shown.
    auto* box = place(new QLineEdit(client), name, left, 200, width, 19);
    // The box holds its own object name until stageSave gives it a byte text.
    box->setText(QString::fromLatin1(name));
    // Only a save uses them. Hidden, they never take the keyboard focus and assistive tools pass
    // them by; their texts work all the same.
    box->hide();
    return box;
}

// The selector's entries for the field of that record byte.
QStringList entriesOf(int recordByte)
{
    // The entries keep the order of the field's table, because a save turns the selector's index
    // back into a code with codeOfEntry and a show goes the other way with entryOfCode. Sorting or
    // filtering them here would make the record get the wrong code. The byte must belong to a
    // field that has entries, since the result of fieldOfByte is dereferenced unchecked.
    QStringList entries;
    for (const char* entry : fieldEntries(*fieldOfByte(recordByte)))
        entries << QString::fromLatin1(entry);
    return entries;
}

void outline(QWidget* client, const char* name, int left, int top, int width, int height)
{
    auto* frame = place(new QFrame(client), name, left, top, width, height);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
}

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

// Builds everything in its start state, with no image loaded. The order matters: the tab order and
// followFile need the finished controls, and the height is taken from the menu bar once its menus
// are in it. The window flags name only the title, system menu and close button, so there is no
// button to minimize or maximize.
EditorWindow::EditorWindow(UserDialogs& dialogs, QString programFolder, WatchTiming watchTiming, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      programFolder_(std::move(programFolder))
{
    installScreenReaderInterfaces();
    setObjectName(QString::fromLatin1(control_name::editorWindow));
    setWindowTitle(QStringLiteral("Mordwick Mark IV"));
    setWindowIcon(programIcon());
    // The controls are children of this window and inherit its font, so it is set once here and
    // not on each of them.
    useProgramFont(this);
    buildControls();
    buildMenus();
    setTabOrder();
    announcer_ = new Announcer(*this);
    followFile(std::move(watchTiming));
    // The menu bar takes its height from the window, so it is added here; the client area then
    // keeps its full 153 pixels.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

// Places the controls by fixed coordinates inside one client widget, which owns them, then names
// them for assistive tools and connects their signals. Record controls start disabled, and the
// first load enables them.
void EditorWindow::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QString::fromLatin1(control_name::clientArea));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    // Outlines first, so that the labels and boxes made after them paint on top.
    outline(client, control_name::recordOutline, 8, 8, 433, 105);
    // The group's caption, at 176 with a width of 57, spans 16 to 33 downwards and so covers this
    // outline's top edge at 24 between 176 and 233. Moving one means moving the other.
    outline(client, control_name::textPointerOutline, 152, 24, 105, 33);
    outline(client, control_name::otherItemDataOutline, 152, 72, 105, 33);
    outline(client, control_name::eventFlagOutline, 272, 72, 73, 33);

    caption(client, control_name::spriteNameCaption, QStringLiteral("Sprite Name"), 24, 16, 65);
    caption(client, control_name::spriteNumberCaption, QStringLiteral("Sprite #"), 104, 16, 41);
    caption(client, control_name::textPointerCaption, QStringLiteral("Text Pointer"), 176, 16, 57);
    caption(client, control_name::moveNumberCaption, QStringLiteral("Move #"), 264, 16, 65);
    caption(client, control_name::directionCaption, QStringLiteral("Dir?"), 320, 16, 25);
    caption(client, control_name::offsetCaption, QStringLiteral("Offset"), 384, 16, 33);
    caption(client, control_name::typeCaption, QStringLiteral("Type"), 16, 64, 33);
    caption(client, control_name::itemNumberCaption, QStringLiteral("Item #"), 104, 64, 41);
    caption(client, control_name::otherItemDataCaption, QStringLiteral("Other Item Data?"), 160, 64, 81);
    caption(client, control_name::eventFlagCaption, QStringLiteral("Event Flag"), 280, 64, 57);

    spriteNameSelector = selector(client, control_name::spriteNameSelector, 16, 32, 81, {});
    // The sprite name and the offset are not fields of the record table, so describeRecordFields
    // does not reach them and they get their accessible names here.
    spriteNameSelector->setAccessibleName(QStringLiteral("Sprite Name"));
    spriteNumberBox = recordBox(client, control_name::spriteNumberBox, 104, 32, 41);
    textPointerHighBox = recordBox(client, control_name::textPointerHighBox, 160, 32, 25);
    textPointerMiddleBox = recordBox(client, control_name::textPointerMiddleBox, 192, 32, 25);
    textPointerLowBox = recordBox(client, control_name::textPointerLowBox, 224, 32, 25);
    moveNumberBox = recordBox(client, control_name::moveNumberBox, 264, 32, 33);
    directionSelector =
        selector(client, control_name::directionSelector, 312, 32, 57, entriesOf(RecordByte::Direction));
    offsetBox = place(new QLineEdit(client), control_name::offsetBox, 376, 32, 57, 19);
    offsetBox->setAccessibleName(QStringLiteral("Offset"));
    // A load leaves this box disabled. Its text is more than display: checkSave reads the record
    // key back from it to find where to write, so nothing but a key may be put here once a record
    // is shown.
    offsetBox->setEnabled(false);
    typeSelector = selector(client, control_name::typeSelector, 16, 80, 81, entriesOf(RecordByte::Type));
    itemNumberBox = recordBox(client, control_name::itemNumberBox, 104, 80, 41);
    // These three boxes stand in the order third, second, first from left to right, while the
    // event flag boxes below run first, second. Check the member name, not the position, when
    // changing one.
    otherItemDataThirdBox = recordBox(client, control_name::otherItemDataThirdBox, 160, 80, 25);
    otherItemDataSecondBox = recordBox(client, control_name::otherItemDataSecondBox, 192, 80, 25);
    otherItemDataFirstBox = recordBox(client, control_name::otherItemDataFirstBox, 224, 80, 25);
    eventFlagFirstBox = recordBox(client, control_name::eventFlagFirstBox, 280, 80, 25);
    eventFlagSecondBox = recordBox(client, control_name::eventFlagSecondBox, 312, 80, 25);

    randomOffsetButton = place(new QPushButton(QStringLiteral("Random Offset"), client),
                               control_name::randomOffsetButton, 360, 64, 73, 41);
    randomOffsetButton->setToolTip(QStringLiteral("Picks a random offset."));
    randomOffsetButton->setEnabled(false);
    saveButton = place(new QPushButton(QStringLiteral("Save it!"), client), control_name::saveButton, 8, 120, 433, 25);
    saveButton->setEnabled(false);

    spriteHexStaging = stagingBox(client, control_name::spriteHexStaging, 8, 49);
    spriteHighStaging = stagingBox(client, control_name::spriteHighStaging, 64, 49);
    spriteLowStaging = stagingBox(client, control_name::spriteLowStaging, 120, 57);
    moveNumberStaging = stagingBox(client, control_name::moveNumberStaging, 184, 57);
    directionStaging = stagingBox(client, control_name::directionStaging, 248, 41);
    typeStaging = stagingBox(client, control_name::typeStaging, 296, 49);
    itemNumberStaging = stagingBox(client, control_name::itemNumberStaging, 352, 49);
    // Runs only after the boxes and selectors exist, because it reaches them through the member
    // pointers in the field table.
    describeRecordFields();

    // Each caption is its field's label for assistive tools. No caption holds a '&', so none
    // becomes an access key.
    const std::pair<const char*, QWidget*> labelled[] = {
        {control_name::spriteNameCaption, spriteNameSelector},
        {control_name::spriteNumberCaption, spriteNumberBox},
        {control_name::moveNumberCaption, moveNumberBox},
        {control_name::directionCaption, directionSelector},
        {control_name::offsetCaption, offsetBox},
        {control_name::typeCaption, typeSelector},
        {control_name::itemNumberCaption, itemNumberBox},
    };
    // The captions are found by object name, so each name listed above must match a label already
    // made; a miss would give a null pointer here. A label has only one buddy, so captions that
    // stand over several boxes are not listed, and those boxes rely on their own accessible names.
    for (const auto& [label, field] : labelled)
        client->findChild<QLabel*>(QLatin1String(label))->setBuddy(field);

    // The activated signal comes only from the user's pick, not from setCurrentIndex. That is why
    // selectRecord calls showRecord itself and showField calls applySafetyLock itself; connecting
    // currentIndexChanged instead would run these slots during every show as well.
    connect(spriteNameSelector, &QComboBox::activated, this, &EditorWindow::showRecord);
    connect(typeSelector, &QComboBox::activated, this, &EditorWindow::applyTypeRule);
    connect(randomOffsetButton, &QPushButton::clicked, this, &EditorWindow::pickRandomRecord);
    connect(saveButton, &QPushButton::clicked, this, &EditorWindow::saveRecord);
}

void EditorWindow::describeRecordFields()
{
    for (const FieldBoxes& boxes : fieldBoxes()) {
        const QString name = QString::fromLatin1(boxes.field->accessibleName);
        // A row has either a selector or a box. For a selector the box pointer is not set, so the
        // row must end here before the code below follows it.
        if (boxes.selector) {
            (this->*boxes.selector)->setAccessibleName(name);
            continue;
        }
        QLineEdit* box = this->*boxes.box;
        // Users see this name too: when checkSave refuses a value, its message quotes the box's
        // accessible name.
        box->setAccessibleName(name);
        limitTypedLength(box, boxes.field->typedLength);
    }
}

// Load and Quit work from the start, while GoTo and the lock need an image and stay disabled until
// loadChosenImage enables them.
void EditorWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QString::fromLatin1(control_name::fileMenu));
    loadAction = menuItem(file, control_name::loadAction, QStringLiteral("Load"));
    separator(file, control_name::fileSeparator);
    quitAction = menuItem(file, control_name::quitAction, QStringLiteral("Quit"));
    quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* tools = menuBar()->addMenu(QStringLiteral("Tools"));
    tools->setObjectName(QString::fromLatin1(control_name::toolsMenu));
    gotoAction = menuItem(tools, control_name::gotoAction, QStringLiteral("GoTo"));
    gotoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    gotoAction->setEnabled(false);
    separator(tools, control_name::toolsSeparator);
    safetyLockAction = menuItem(tools, control_name::safetyLockAction, QStringLiteral("Safety Lock?"));
    safetyLockAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    safetyLockAction->setCheckable(true);
    // The lock starts on, and isLockOn reads this check mark directly, so there is no second flag
    // to keep in step. Setting it from code does not emit triggered, so nothing is announced or
    // applied here; the rule takes effect when the first record shows its type.
    safetyLockAction->setChecked(true);
    safetyLockAction->setEnabled(false);

    connect(loadAction, &QAction::triggered, this, &EditorWindow::loadChosenImage);
    connect(quitAction, &QAction::triggered, this, &EditorWindow::confirmQuit);
    connect(gotoAction, &QAction::triggered, this, &EditorWindow::gotoRequested);
    // The checkable item flips its check mark before it signals, so the lock is already switched.
    connect(safetyLockAction, &QAction::triggered, this, &EditorWindow::switchSafetyLock);
}

// This method hides QWidget's static function of the same name, so the call below needs its class
// prefix.
void EditorWindow::setTabOrder()
{
    // The order differs from the layout: Tab goes from the move number to the save button, and the
    // third item data box comes after the random button. Disabled and hidden widgets keep their
    // place in the chain but are skipped. The first entry is also where a load puts the focus.
    const QList<QWidget*> order{spriteNumberBox,       textPointerHighBox, textPointerMiddleBox,
                                textPointerLowBox,     moveNumberBox,      saveButton,
                                spriteNameSelector,    offsetBox,          spriteHexStaging,
                                spriteHighStaging,     spriteLowStaging,   moveNumberStaging,
                                itemNumberBox,         typeSelector,       otherItemDataSecondBox,
                                otherItemDataFirstBox, eventFlagFirstBox,  eventFlagSecondBox,
                                directionSelector,     randomOffsetButton, otherItemDataThirdBox,
                                directionStaging,      typeStaging,        itemNumberStaging};
    // Each call puts one widget right after the one before it, so the 24 entries need 23 calls,
    // made from front to back.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

}
