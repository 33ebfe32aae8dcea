#include "combo_entries.h"
#include "editor_harness.h"

#include "app_identity.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

namespace {

class WindowTests : public QObject {
    Q_OBJECT

private slots:
    void windowFrameAndSize();
    void controlGeometry_data();
    void controlGeometry();
    void startState();
    void accessibleNames();
    void tabOrder();
    void tabSkipsHiddenAndDisabledBoxes();
    void menus();
    void disabledItemsIgnoreShortcutsBeforeLoad();
    void typedLengthLimit();
};

void WindowTests::windowFrameAndSize()
{
    EditorHarness editor;
    Form1& form = *editor.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Mordwick Mark IV"));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.minimumSize(), form.maximumSize());

    const QWidget* client = form.centralWidget();
    QCOMPARE(client->size(), QSize(449, 153));
    QCOMPARE(client->y(), form.menuBar()->sizeHint().height());
    QCOMPARE(form.height(), 153 + form.menuBar()->sizeHint().height());
    QVERIFY(form.windowIcon().availableSizes().contains(QSize(32, 32)));
}

void WindowTests::controlGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    const struct {
        const char* name;
        int left, top, width, height;
    } table[] = {
        {"Combo1", 16, 32, 81, 21},   {"Text1", 104, 32, 41, 19},   {"Text2", 160, 32, 25, 19},
        {"Text3", 192, 32, 25, 19},   {"Text4", 224, 32, 25, 19},   {"Text5", 264, 32, 33, 19},
        {"Combo3", 312, 32, 57, 21},  {"Text6", 376, 32, 57, 19},   {"Combo2", 16, 80, 81, 21},
        {"Text11", 104, 80, 41, 19},  {"Text12", 160, 80, 25, 19},  {"Text13", 192, 80, 25, 19},
        {"Text14", 224, 80, 25, 19},  {"Text16", 280, 80, 25, 19},  {"Text18", 312, 80, 25, 19},
        {"Command1", 360, 64, 73, 41}, {"Command2", 8, 120, 433, 25},
        {"Label5", 24, 16, 65, 17},   {"Label1", 104, 16, 41, 17},  {"Label2", 176, 16, 57, 17},
        {"Label3", 264, 16, 65, 17},  {"Label10", 320, 16, 25, 17}, {"Label4", 384, 16, 33, 17},
        {"Label7", 16, 64, 33, 17},   {"Label6", 104, 64, 41, 17},  {"Label8", 160, 64, 81, 17},
        {"Label9", 280, 64, 57, 17},
        {"Shape1", 8, 8, 433, 105},   {"Shape2", 152, 24, 105, 33}, {"Shape4", 152, 72, 105, 33},
        {"Shape3", 272, 72, 73, 33},
        {"Text7", 8, 200, 49, 19},    {"Text8", 64, 200, 49, 19},   {"Text9", 120, 200, 57, 19},
        {"Text10", 184, 200, 57, 19}, {"Text15", 248, 200, 41, 19}, {"Text17", 296, 200, 49, 19},
        {"Text19", 352, 200, 49, 19},
    };
    for (const auto& row : table)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QRect(row.left, row.top, row.width, row.height);
}

void WindowTests::controlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    EditorHarness editor;
    const auto* widget = editor.form->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), editor.form->centralWidget());
    QCOMPARE(widget->geometry(), geometry);
}

void WindowTests::startState()
{
    EditorHarness editor;
    for (const char* name : {"Combo1", "Combo2", "Combo3", "Command1", "Command2"})
        QVERIFY2(!editor.form->findChild<QWidget*>(QLatin1String(name))->isEnabled(), name);
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text11", "Text12", "Text13",
                             "Text14", "Text16", "Text18"}) {
        QVERIFY2(!editor.text(name)->isEnabled(), name);
        QVERIFY2(editor.text(name)->text().isEmpty(), name);
    }
    for (const char* name : {"Text7", "Text8", "Text9", "Text10", "Text15", "Text17", "Text19"}) {
        QVERIFY2(editor.text(name)->isEnabled(), name);
        QVERIFY2(editor.text(name)->isHidden(), name);
        QCOMPARE(editor.text(name)->text(), QString::fromLatin1(name));
    }
    QCOMPARE(editor.combo("Combo1")->count(), 0);
    const QStringList types{"Person", "Item", "Object"};
    const QStringList directions{"Up", "Down", "Right", "Left"};
    for (const auto& [name, entries] : {std::pair{"Combo2", types}, std::pair{"Combo3", directions}}) {
        QComboBox* selector = editor.combo(name);
        QCOMPARE(selector->currentIndex(), -1);
        QCOMPARE(comboEntries(*selector), entries);
    }
    for (const char* name : {"Combo1", "Combo2", "Combo3"})
        QVERIFY(!editor.combo(name)->isEditable());
    QCOMPARE(editor.button("Command1")->text(), QStringLiteral("Random Offset"));
    QCOMPARE(editor.button("Command1")->toolTip(), QStringLiteral("Picks a random offset."));
    QCOMPARE(editor.button("Command2")->text(), QStringLiteral("Save it!"));

    const QStringList captions{"Sprite #", "Text Pointer", "Move #", "Offset", "Sprite Name",
                               "Item #", "Type", "Other Item Data?", "Event Flag", "Dir?"};
    for (int i = 1; i <= 10; ++i) {
        const auto* label = editor.form->findChild<QLabel*>(QStringLiteral("Label%1").arg(i));
        QCOMPARE(label->text(), captions[i - 1]);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
    QVERIFY(editor.form->offsetKeys().empty());
}

void WindowTests::accessibleNames()
{
    EditorHarness editor;
    const struct {
        const char* name;
        const char* accessible;
    } table[] = {
        {"Combo1", "Sprite Name"}, {"Text1", "Sprite #"}, {"Text2", "Text Pointer, byte 11"},
        {"Text3", "Text Pointer, byte 10"}, {"Text4", "Text Pointer, byte 9"}, {"Text5", "Move #"},
        {"Combo3", "Dir?"}, {"Text6", "Offset"}, {"Combo2", "Type"}, {"Text11", "Item #"},
        {"Text12", "Other Item Data?, byte 16"}, {"Text13", "Other Item Data?, byte 15"},
        {"Text14", "Other Item Data?, byte 14"}, {"Text16", "Event Flag, byte 6"}, {"Text18", "Event Flag, byte 7"},
    };
    for (const auto& row : table)
        QCOMPARE(editor.form->findChild<QWidget*>(QLatin1String(row.name))->accessibleName(),
                 QString::fromLatin1(row.accessible));
}

void WindowTests::tabOrder()
{
    EditorHarness editor;
    const QStringList expected{"Text1",  "Text2",  "Text3",  "Text4",  "Text5",    "Command2", "Combo1", "Text6",
                               "Text7",  "Text8",  "Text9",  "Text10", "Text11",   "Combo2",   "Text13", "Text14",
                               "Text16", "Text18", "Combo3", "Command1", "Text12", "Text15",   "Text17", "Text19"};
    QStringList chain;
    QWidget* widget = editor.text("Text1");
    do {
        if (expected.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != editor.text("Text1"));
    QCOMPARE(chain, expected);
}

void WindowTests::tabSkipsHiddenAndDisabledBoxes()
{
    RomFixture rom;
    rom.save();
    EditorHarness editor;
    editor.form->show();
    QVERIFY(QTest::qWaitForWindowActive(editor.form.get()));
    // Every shown control is disabled before a load, and no other one may take the focus.
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(editor.form.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), nullptr);

    editor.load(rom.path());
    QCOMPARE(QApplication::focusWidget(), editor.text("Text1"));
    // Record 0 has no type, so with the lock on the guarded fields stay disabled, and Text6 always is.
    const QStringList expected{"Text2", "Text3", "Text4", "Text5", "Command2", "Combo1",
                               "Combo2", "Combo3", "Command1", "Text1"};
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void WindowTests::menus()
{
    EditorHarness editor;
    const QList<QAction*> menus = editor.form->menuBar()->actions();
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0]->text(), QStringLiteral("File"));
    QCOMPARE(menus[1]->text(), QStringLiteral("Tools"));

    const struct {
        int menu;
        const char* name; // empty for a separator
        const char* caption;
        QKeySequence shortcut;
        bool enabled;
    } items[] = {
        {0, "file_load", "Load", {}, true},
        {0, "file_bar1", "", {}, true},
        {0, "file_quit", "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), true},
        {1, "tools_goto", "GoTo", QKeySequence(Qt::CTRL | Qt::Key_G), false},
        {1, "tools_bar1", "", {}, true},
        {1, "tools_saftey", "Safety Lock?", QKeySequence(Qt::CTRL | Qt::Key_L), false},
    };
    const QList<QAction*> fileItems = menus[0]->menu()->actions();
    const QList<QAction*> toolItems = menus[1]->menu()->actions();
    QCOMPARE(fileItems.size(), 3);
    QCOMPARE(toolItems.size(), 3);
    for (int i = 0; i < 6; ++i) {
        const QAction* action = (items[i].menu == 0 ? fileItems : toolItems)[i % 3];
        QCOMPARE(action->objectName(), QString::fromLatin1(items[i].name));
        QCOMPARE(action->isSeparator(), *items[i].caption == '\0');
        QCOMPARE(action->text(), QString::fromLatin1(items[i].caption));
        QCOMPARE(action->shortcut(), items[i].shortcut);
        QCOMPARE(action->isEnabled(), items[i].enabled);
    }
    for (const QAction* menu : menus)
        QVERIFY(!menu->text().contains('&'));
    QVERIFY(editor.action("tools_saftey")->isCheckable());
    QVERIFY(editor.action("tools_saftey")->isChecked());
}

void WindowTests::disabledItemsIgnoreShortcutsBeforeLoad()
{
    EditorHarness editor;
    editor.form->show();
    QVERIFY(QTest::qWaitForWindowActive(editor.form.get()));
    QSignalSpy gotoRequests(editor.form.get(), &Form1::gotoRequested);

    QTest::keySequence(editor.form.get(), QKeySequence(Qt::CTRL | Qt::Key_G));
    QTest::keySequence(editor.form.get(), QKeySequence(Qt::CTRL | Qt::Key_L));
    QCOMPARE(gotoRequests.count(), 0);
    QVERIFY(editor.action("tools_saftey")->isChecked());
    QVERIFY(editor.dialogs.questions.isEmpty());

    QTest::keySequence(editor.form.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(editor.dialogs.questions.size(), 1);
    QCOMPARE(editor.dialogs.questions[0].text, QStringLiteral("Are you sure?"));
}

void WindowTests::typedLengthLimit()
{
    RomFixture rom;
    rom.setSpriteNumber(1, 40000);
    rom.save();
    EditorHarness editor;
    editor.load(rom.path());

    QLineEdit* sprite = editor.text("Text1");
    sprite->selectAll();
    QTest::keyClicks(sprite, "12345");
    QCOMPARE(sprite->text(), QStringLiteral("123"));
    QLineEdit* pointer = editor.text("Text2");
    pointer->selectAll();
    QTest::keyClicks(pointer, "ABC");
    QCOMPARE(pointer->text(), QStringLiteral("AB"));

    // A longer text that the program sets is shown whole; the user may shorten it, not lengthen it.
    editor.pickRecord(1);
    QCOMPARE(sprite->text(), QStringLiteral("40000"));
    sprite->end(false);
    QTest::keyClick(sprite, Qt::Key_9);
    QCOMPARE(sprite->text(), QStringLiteral("40000"));
    QTest::keyClick(sprite, Qt::Key_Backspace);
    QTest::keyClick(sprite, Qt::Key_1);
    QCOMPARE(sprite->text(), QStringLiteral("4000"));
    QTest::keyClick(sprite, Qt::Key_Backspace);
    QTest::keyClick(sprite, Qt::Key_Backspace);
    QTest::keyClicks(sprite, "12");
    QCOMPARE(sprite->text(), QStringLiteral("401"));
}

}

QTEST_MAIN(WindowTests)

#include "window_tests.moc"
