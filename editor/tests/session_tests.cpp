/*
 * Drives the editor through a harness to check its random pick and the ways a session ends. Each
 * test builds its own ShownRecord, so none relies on what another left behind. The quit action
 * asks a question first and closing the window does not; either way, once the session ends, the
 * ROM's file descriptor must be released.
 */
#include "editor_harness.h"
#include "shown_record.h"

#include <QTest>

class SessionTests : public QObject {
    Q_OBJECT

private slots:
    void randomOffsetSelectsAndShows();
    void quitAnsweredNo();
    void quitAnsweredYesEndsAndClosesRom();
    void closingTheWindowEndsWithoutAsking();
};

void SessionTests::randomOffsetSelectsAndShows()
{
    ShownRecord fixture;
    EditorHarness& editor = fixture.editor;
    for (int i = 0; i < 50; ++i) {
        // Emptied each round, so that the comparison below cannot pass on text left from the round
        // before.
        editor.text("Text6")->clear();
        editor.click("Command1");
        const int index = editor.combo("Combo1")->currentIndex();
        // An index of -1, no selection, ends the test here, before it could be used as a
        // subscript.
        QVERIFY(index >= 0 && index <= 1580);
        QCOMPARE(editor.text("Text6")->text(), QString::fromStdString(editor.form->offsetKeys()[index]));
    }
    QVERIFY(editor.dialogs.messages.isEmpty());
}

void SessionTests::quitAnsweredNo()
{
    ShownRecord fixture;
    auto& [rom, editor] = fixture;
    editor.form->show();
    editor.text("Text5")->setText(QStringLiteral("77"));

    editor.dialogs.answerYes = false;
    editor.trigger("file_quit");

    QCOMPARE(editor.dialogs.questions.size(), 1);
    QCOMPARE(editor.dialogs.questions[0].caption, QStringLiteral("Quit?"));
    QCOMPARE(editor.dialogs.questions[0].text, QStringLiteral("Are you sure?"));
    QVERIFY(editor.form->isVisible());
    QCOMPARE(openDescriptorsTo(rom.path()), 1);
    QCOMPARE(editor.text("Text5")->text(), QStringLiteral("77"));
}

void SessionTests::quitAnsweredYesEndsAndClosesRom()
{
    ShownRecord fixture;
    auto& [rom, editor] = fixture;
    const QByteArray before = rom.fileBytes();
    // Shown first, since a form that was never visible would pass the isVisible check below
    // without quitting.
    editor.form->show();
    editor.text("Text5")->setText(QStringLiteral("77"));
    // One descriptor open at this point shows that the later zero comes from quitting.
    QCOMPARE(openDescriptorsTo(rom.path()), 1);

    editor.dialogs.answerYes = true;
    editor.trigger("file_quit");

    QVERIFY(!editor.form->isVisible());
    QCOMPARE(openDescriptorsTo(rom.path()), 0);
    QCOMPARE(rom.fileBytes(), before); // nothing saved
    QCOMPARE(editor.dialogs.questions.size(), 1);
}

void SessionTests::closingTheWindowEndsWithoutAsking()
{
    ShownRecord fixture;
    auto& [rom, editor] = fixture;
    editor.form->show();

    QVERIFY(editor.form->close());

    QVERIFY(editor.dialogs.questions.isEmpty());
    QCOMPARE(openDescriptorsTo(rom.path()), 0);
}

QTEST_MAIN(SessionTests)
#include "session_tests.moc"
