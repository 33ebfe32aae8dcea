/*
 * Drives an editor window through the random pick and the ways of ending it. Each test builds its
 * own ShownRecord, acts through the window's controls, then checks what the user would see, the
 * questions recorded by the harness and how many descriptors are open on the image. Quitting by
 * the action asks first; closing the window does not.
 */
#include "control_names.h"
#include "editor_harness.h"
#include "shown_record.h"

#include <QTest>

using namespace mordwick;

class RandomAndQuitTests : public QObject {
    Q_OBJECT

private slots:
    void randomOffsetSelectsAndShows();
    void quitAnsweredNo();
    void quitAnsweredYesEndsAndClosesRom();
    void closingTheWindowEndsWithoutAsking();
};

void RandomAndQuitTests::randomOffsetSelectsAndShows()
{
    ShownRecord fixture;
    EditorHarness& editor = fixture.editor;
    for (int i = 0; i < 50; ++i) {
        // Emptied so that the text compared below must come from this click, even when the same
        // entry is picked twice running.
        editor.text(control_name::offsetBox)->clear();
        editor.click(control_name::randomOffsetButton);
        const int index = editor.combo(control_name::spriteNameSelector)->currentIndex();
        // An index of -1 would mean no selection; failing here also returns before the index
        // reaches offsetKeys().
        QVERIFY(index >= 0 && index <= 1580);
        QCOMPARE(editor.text(control_name::offsetBox)->text(),
                 QString::fromStdString(editor.window->offsetKeys()[index]));
    }
    QVERIFY(editor.dialogs.messages.isEmpty());
}

void RandomAndQuitTests::quitAnsweredNo()
{
    ShownRecord fixture;
    auto& [rom, editor] = fixture;
    editor.window->show();
    editor.text(control_name::moveNumberBox)->setText(QStringLiteral("77"));

    editor.dialogs.answerYes = false;
    editor.trigger(control_name::quitAction);

    QCOMPARE(editor.dialogs.questions.size(), 1);
    QCOMPARE(editor.dialogs.questions[0].caption, QStringLiteral("Quit?"));
    QCOMPARE(editor.dialogs.questions[0].text, QStringLiteral("Are you sure?"));
    QVERIFY(editor.window->isVisible());
    QCOMPARE(openDescriptorsTo(rom.path()), 1);
    QCOMPARE(editor.text(control_name::moveNumberBox)->text(), QStringLiteral("77"));
}

void RandomAndQuitTests::quitAnsweredYesEndsAndClosesRom()
{
    ShownRecord fixture;
    auto& [rom, editor] = fixture;
    const QByteArray before = rom.fileBytes();
    editor.window->show();
    editor.text(control_name::moveNumberBox)->setText(QStringLiteral("77"));
    // Shows the image is held open beforehand, so the 0 after quitting means it was let go.
    QCOMPARE(openDescriptorsTo(rom.path()), 1);

    editor.dialogs.answerYes = true;
    editor.trigger(control_name::quitAction);

    QVERIFY(!editor.window->isVisible());
    QCOMPARE(openDescriptorsTo(rom.path()), 0);
    QCOMPARE(rom.fileBytes(), before); // nothing saved
    QCOMPARE(editor.dialogs.questions.size(), 1);
}

void RandomAndQuitTests::closingTheWindowEndsWithoutAsking()
{
    ShownRecord fixture;
    auto& [rom, editor] = fixture;
    editor.window->show();

    QVERIFY(editor.window->close());

    QVERIFY(editor.dialogs.questions.isEmpty());
    // The fixture is still alive here, so closing the window, not its destruction, released the
    // image.
    QCOMPARE(openDescriptorsTo(rom.path()), 0);
}

QTEST_MAIN(RandomAndQuitTests)
#include "random_and_quit_tests.moc"
