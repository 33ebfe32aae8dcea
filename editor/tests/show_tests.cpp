/*
 * Checks what the editor shows when a record is picked: how bytes become text, how type and
 * direction codes select list entries, and what happens when the image changes or cannot be read.
 * Most tests write records into a fixture, save it, load it and then read the controls back. The
 * load itself shows record 0, so a pick is needed only for another record or a second look. A
 * failed pick is judged by the recorded messages together with the fields and the selector, which
 * must keep their earlier state.
 */
#include "combo_entries.h"
#include "editor_harness.h"
#include "shown_record.h"
#include "unsearchable_folder.h"

#include "app_identity.h"
#include "control_names.h"
#include "record_table.h"

#include <QFile>
#include <QTest>

using namespace mordwick;

namespace {

// Qt Test runs the private slots as tests, except that a slot ending in _data supplies the rows
// for the slot of the same name. The column names and types declared there must match the QFETCH
// lines of the test.
class ShowTests : public QObject {
    Q_OBJECT

private slots:
    void shownTexts_data();
    void shownTexts();
    void spriteNumber_data();
    void spriteNumber();
    void typeSelectsEntry_data();
    void typeSelectsEntry();
    void directionSelectsEntry_data();
    void directionSelectsEntry();
    void badDirectionAfterGoodOne();
    void otherWritersChangeIsShown();
    void keyboardPickShows();
    void failedReadLeavesFields();
    void showLeavesSelectorAndStagingAlone();
    void pickAfterImageChangedOnDisk_data();
    void pickAfterImageChangedOnDisk();
    void failedPickPutsSelectorBack();
    void pickWhileFolderCannotBeSearched();
};

// Crosses ten record bytes with six values, which gives 60 rows. The fields fall into three groups
// by format: hex padded to two digits, hex without padding, and decimal. The value 0x0A, for
// example, must appear as "0A", "A" and "10".
void ShowTests::shownTexts_data()
{
    QTest::addColumn<int>("recordByte");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    const struct {
        int byte;
        const char* field;
    } twoDigit[] = {{RecordByte::TextPointerHigh, control_name::textPointerHighBox},
                    {RecordByte::TextPointerMiddle, control_name::textPointerMiddleBox},
                    {RecordByte::TextPointerLow, control_name::textPointerLowBox}},
      plain[] = {{RecordByte::OtherItemDataThird, control_name::otherItemDataThirdBox},
                 {RecordByte::OtherItemDataSecond, control_name::otherItemDataSecondBox},
                 {RecordByte::OtherItemDataFirst, control_name::otherItemDataFirstBox},
                 {RecordByte::EventFlagFirst, control_name::eventFlagFirstBox},
                 {RecordByte::EventFlagSecond, control_name::eventFlagSecondBox}},
      decimal[] = {{RecordByte::MoveNumber, control_name::moveNumberBox},
                   {RecordByte::ItemNumber, control_name::itemNumberBox}};
    // 0x05 and 0x00 tell padded hex from plain hex, while 0x0A and 0x0C tell all three formats
    // apart. 0x10 is the smallest value that fills both hex digits, so there the two hex texts
    // agree and only decimal differs, with 16.
    const struct {
        int value;
        const char *twoDigit, *plain, *decimal;
    } values[] = {{0x05, "05", "5", "5"}, {0x0A, "0A", "A", "10"}, {0x10, "10", "10", "16"},
                  {0x00, "00", "0", "0"}, {0x0C, "0C", "C", "12"}, {0xFF, "FF", "FF", "255"}};
    for (const auto& v : values) {
        // Field, byte and value together make each row name unique, so a failure points to one
        // case.
        for (const auto& f : twoDigit)
            QTest::addRow("%s byte %d = 0x%02X", f.field, f.byte, v.value)
                << f.byte << f.field << v.value << v.twoDigit;
        for (const auto& f : plain)
            QTest::addRow("%s byte %d = 0x%02X", f.field, f.byte, v.value) << f.byte << f.field << v.value << v.plain;
        for (const auto& f : decimal)
            QTest::addRow("%s byte %d = 0x%02X", f.field, f.byte, v.value) << f.byte << f.field << v.value << v.decimal;
    }
}

void ShowTests::shownTexts()
{
    QFETCH(int, recordByte);
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(QString, text);
    RomFixture rom;
    // The order matters: the telling record fills the record first, and the one byte under test is
    // then written over it.
    rom.setTellingRecord(3, 1, 0);
    rom.setRecord(3, {{recordByte, static_cast<std::uint8_t>(value)}});
    rom.save();
    EditorHarness editor;
    editor.load(rom.path());
    editor.pickRecord(3);
    QCOMPARE(editor.window->findChild<QLineEdit*>(field)->text(), text);
    // Records lie 17 bytes apart from F8B96 on, so record 3 starts at F8B96 + 3 * 0x11 = F8BC9.
    QCOMPARE(editor.text(control_name::offsetBox)->text(), QStringLiteral("F8BC9"));
}

// The number is stored low byte first, as low + 256 * high: 0A 01 gives 10 + 256 = 266, and 40 9C
// gives 64 + 156 * 256 = 40000. The two five-digit rows are longer than a user may type into this
// box, and must still be shown whole.
void ShowTests::spriteNumber_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<QString>("text");

    QTest::newRow("05 00 is 5") << 0x05 << 0x00 << "5";
    QTest::newRow("0A 01 is 266") << 0x0A << 0x01 << "266";
    QTest::newRow("9E 03 is 926") << 0x9E << 0x03 << "926";
    QTest::newRow("40 9C is 40000, shown whole") << 0x40 << 0x9C << "40000";
    QTest::newRow("FF FF is 65535") << 0xFF << 0xFF << "65535";
}

void ShowTests::spriteNumber()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(QString, text);
    RomFixture rom;
    rom.setRecord(0, {{RecordByte::SpriteLow, static_cast<std::uint8_t>(low)},
                      {RecordByte::SpriteHigh, static_cast<std::uint8_t>(high)}});
    rom.save();
    EditorHarness editor;
    editor.load(rom.path());
    QCOMPARE(editor.text(control_name::spriteNumberBox)->text(), text);
}

// Codes 1 to 3 select the entry one below the code. A code without an entry must leave nothing
// selected, which a combo box reports as index -1.
void ShowTests::typeSelectsEntry_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("entry");

    QTest::newRow("1 Person") << 1 << 0;
    QTest::newRow("2 Item") << 2 << 1;
    QTest::newRow("3 Object") << 3 << 2;
    QTest::newRow("0 selects nothing") << 0 << -1;
    QTest::newRow("7 selects nothing") << 7 << -1;
}

void ShowTests::typeSelectsEntry()
{
    QFETCH(int, code);
    QFETCH(int, entry);
    RomFixture rom;
    // Record 0 has type 2, so entry 1 is selected before the pick. For codes 0 and 7 this proves
    // that the pick clears the old choice and does not merely leave an empty selector empty.
    rom.setTellingRecord(0, 2, 0);
    rom.setTellingRecord(1, static_cast<std::uint8_t>(code), 0);
    rom.save();
    EditorHarness editor;
    editor.load(rom.path());
    QCOMPARE(editor.combo(control_name::typeSelector)->currentIndex(), 1);
    editor.pickRecord(1);
    QCOMPARE(editor.combo(control_name::typeSelector)->currentIndex(), entry);
    // An unknown type is accepted without a word, unlike an unknown direction, which brings up a
    // message.
    QVERIFY(editor.dialogs.messages.isEmpty());
}

// The codes do not follow the order of the list: 4 is entry 1 and 2 is entry 2. Halving the code
// would therefore swap Down and Right, while Up and Left would still come out right.
void ShowTests::directionSelectsEntry_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("entry");

    QTest::newRow("0 Up") << 0 << 0;
    QTest::newRow("4 Down") << 4 << 1;
    QTest::newRow("2 Right") << 2 << 2;
    QTest::newRow("6 Left") << 6 << 3;
}

void ShowTests::directionSelectsEntry()
{
    QFETCH(int, code);
    QFETCH(int, entry);
    ShownRecord fixture(1, static_cast<std::uint8_t>(code), 1);
    EditorHarness& editor = fixture.editor;
    QCOMPARE(editor.combo(control_name::directionSelector)->currentIndex(), entry);
    // The text is compared as well, because a right index in a list with its entries out of order
    // would still name the wrong direction.
    QCOMPARE(editor.combo(control_name::directionSelector)->currentText(),
             QStringList({"Up", "Down", "Right", "Left"})[entry]);
    QVERIFY(editor.dialogs.messages.isEmpty());
}

// Direction code 1 has no entry. Picking such a record must report it once and clear the selector,
// which stood at entry 3 from record 0, yet the rest of the record still has to be shown: the
// flags and the offset are checked for that.
void ShowTests::badDirectionAfterGoodOne()
{
    RomFixture rom;
    rom.setTellingRecord(0, 1, 6);
    rom.setTellingRecord(1, 1, 1);
    // Only the two flag bytes change here. The direction code 1 written by the line above has to
    // survive, or no message would appear.
    rom.setRecord(1, {{RecordByte::EventFlagFirst, 0xAB}, {RecordByte::EventFlagSecond, 0x0C}});
    rom.save();
    EditorHarness editor;
    editor.load(rom.path());
    QCOMPARE(editor.combo(control_name::directionSelector)->currentIndex(), 3);

    editor.pickRecord(1);

    QCOMPARE(editor.dialogs.messages.size(), 1);
    QCOMPARE(editor.dialogs.messages[0].text, QStringLiteral("Direction is screwed!"));
    QCOMPARE(editor.dialogs.messages[0].caption, applicationTitle());
    QCOMPARE(editor.dialogs.messages[0].icon, UserDialogs::Icon::None);
    QCOMPARE(editor.combo(control_name::directionSelector)->currentIndex(), -1);
    QCOMPARE(editor.text(control_name::eventFlagFirstBox)->text(), QStringLiteral("AB"));
    QCOMPARE(editor.text(control_name::eventFlagSecondBox)->text(), QStringLiteral("C"));
    QCOMPARE(editor.text(control_name::offsetBox)->text(), QStringLiteral("F8BA7"));
}

void ShowTests::otherWritersChangeIsShown()
{
    ShownRecord fixture(1, 0, 0);
    auto& [rom, editor] = fixture;
    // The telling record holds 0x20 plus the byte's position here. Within 17 bytes that is at most
    // 48, so the text cannot already be the 99 expected later.
    QCOMPARE(editor.text(control_name::moveNumberBox)->text(), QString::number(0x20 + RecordByte::MoveNumber));

    // Written straight to the file while the editor has it loaded; 0x63 is 99 in decimal.
    rom.overwriteOnDisk(recordStart(0) + RecordByte::MoveNumber, 0x63);

    // The same entry picked again is read again, by the user and by the program alike.
    editor.pickRecord(0);
    QCOMPARE(editor.text(control_name::moveNumberBox)->text(), QStringLiteral("99"));
    // Emptied so that the second 99 must come from selectRecord and not from the pick before it.
    editor.text(control_name::moveNumberBox)->clear();
    editor.window->selectRecord(0);
    QCOMPARE(editor.text(control_name::moveNumberBox)->text(), QStringLiteral("99"));
}

void ShowTests::keyboardPickShows()
{
    ShownRecord fixture;
    EditorHarness& editor = fixture.editor;
    editor.window->show();
    // setFocus gives a widget the keyboard focus only once its window is active, hence the wait.
    QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
    editor.combo(control_name::spriteNameSelector)->setFocus();

    // Down moves from record 0 to record 1, which starts 17 bytes further on, at F8BA7.
    QTest::keyClick(editor.combo(control_name::spriteNameSelector), Qt::Key_Down);
    QCOMPARE(editor.text(control_name::offsetBox)->text(), QStringLiteral("F8BA7"));
    // End goes to the last entry, 1581. Its record starts at F8B96 + 1581 * 17, that is F8B96 +
    // 68FD = FF493.
    QTest::keyClick(editor.combo(control_name::spriteNameSelector), Qt::Key_End);
    QCOMPARE(editor.text(control_name::offsetBox)->text(), QStringLiteral("FF493"));
}

// A pick that cannot read its record must change nothing but the list of messages. All twelve text
// boxes are compared before and after, then the two selectors, so a record that was shown in part
// would be caught.
void ShowTests::failedReadLeavesFields()
{
    ShownRecord fixture(2, 4, 0);
    auto& [rom, editor] = fixture;
    const QStringList fields{control_name::spriteNumberBox,        control_name::textPointerHighBox,
                             control_name::textPointerMiddleBox,   control_name::textPointerLowBox,
                             control_name::moveNumberBox,          control_name::offsetBox,
                             control_name::itemNumberBox,          control_name::otherItemDataThirdBox,
                             control_name::otherItemDataSecondBox, control_name::otherItemDataFirstBox,
                             control_name::eventFlagFirstBox,      control_name::eventFlagSecondBox};
    QStringList before;
    for (const QString& name : fields)
        before << editor.window->findChild<QLineEdit*>(name)->text();

    // Another program cuts the image short inside the last record.
    QVERIFY(QFile::resize(rom.path(), recordStart(1581) + 10));
    // The file now ends 10 bytes into this 17-byte record: its start still exists, but reading it
    // whole runs past the end.
    editor.pickRecord(1581);

    QCOMPARE(editor.dialogs.messages.size(), 1);
    QVERIFY2(editor.dialogs.messages[0].text.contains(QStringLiteral("FF493")),
             qPrintable(editor.dialogs.messages[0].text));
    QVERIFY2(editor.dialogs.messages[0].text.contains(QStringLiteral("past the end")),
             qPrintable(editor.dialogs.messages[0].text));
    QStringList after;
    for (const QString& name : fields)
        after << editor.window->findChild<QLineEdit*>(name)->text();
    QCOMPARE(after, before);
    // Type 2 and direction 4, from the record shown first, are both entry 1 of their lists.
    QCOMPARE(editor.combo(control_name::typeSelector)->currentIndex(), 1);
    QCOMPARE(editor.combo(control_name::directionSelector)->currentIndex(), 1);
    // Which boxes are enabled must survive the failed pick as well.
    QVERIFY(editor.text(control_name::itemNumberBox)->isEnabled());
}

void ShowTests::showLeavesSelectorAndStagingAlone()
{
    RomFixture rom;
    rom.setTellingRecord(0, 1, 0);
    rom.setTellingRecord(1, 3, 2);
    rom.save();
    EditorHarness editor;
    editor.load(rom.path());
    const QStringList entries = comboEntries(*editor.combo(control_name::spriteNameSelector));

    // Going to record 1 and back shows two records that differ in type and direction, so anything
    // a show wrongly adds or rewrites has had two chances to appear.
    editor.pickRecord(1);
    editor.pickRecord(0);

    // Each staging box holds its own object name as its text from the start, so a single write to
    // one of them would be noticed.
    for (const char* name :
         {control_name::spriteHexStaging, control_name::spriteHighStaging, control_name::spriteLowStaging,
          control_name::moveNumberStaging, control_name::directionStaging, control_name::typeStaging,
          control_name::itemNumberStaging})
        QCOMPARE(editor.text(name)->text(), QString::fromLatin1(name));
    QCOMPARE(editor.combo(control_name::spriteNameSelector)->count(), 1582);
    QCOMPARE(comboEntries(*editor.combo(control_name::spriteNameSelector)), entries);
    QVERIFY(!editor.text(control_name::offsetBox)->isEnabled());
}

using Replacement = RomFixture::Replacement;

// The file at the loaded path is replaced in four ways. Where a regular file stands there again,
// the pick must show its contents; otherwise the reason column gives the end of the expected
// warning.
void ShowTests::pickAfterImageChangedOnDisk_data()
{
    QTest::addColumn<Replacement>("replacement");
    QTest::addColumn<QString>("reason"); // empty: the new file is shown

    QTest::newRow("renamed over: the new file is shown") << Replacement::RenamedOver << QString();
    QTest::newRow("removed: the show fails")
        << Replacement::Removed << "it cannot be opened: No such file or directory";
    QTest::newRow("removed and written anew: the new file is shown") << Replacement::RemovedAndWrittenAnew << QString();
    // Opening a FIFO for reading can block until a writer comes, so this row also shows that the
    // pick returns.
    QTest::newRow("FIFO in its place: the show fails at once") << Replacement::Fifo << "it is not a regular file";
}

void ShowTests::pickAfterImageChangedOnDisk()
{
    QFETCH(Replacement, replacement);
    QFETCH(QString, reason);
    RomFixture rom;
    rom.setTellingRecord(0, 1, 0);
    rom.setTellingRecord(1, 1, 0);
    // The sprite number decides the entry's name: 3 gives "Name 3". It becomes 4 below, which
    // tells the name kept from the load apart from the number read anew.
    rom.setSpriteNumber(1, 3);
    rom.save();
    EditorHarness editor;
    editor.load(rom.path());
    const QStringList shown{editor.text(control_name::moveNumberBox)->text(),
                            editor.text(control_name::offsetBox)->text()};
    // The new file differs in record 1, its sprite number included.
    rom.setRecord(1, {{RecordByte::MoveNumber, 99}});
    rom.setSpriteNumber(1, 4);
    // Puts the changed records on disk only now, after the load, so the editor cannot have seen
    // them earlier.
    rom.replaceOnDisk(replacement);

    editor.pickRecord(1);

    if (reason.isEmpty()) {
        QVERIFY(editor.dialogs.messages.isEmpty());
        QCOMPARE(editor.text(control_name::moveNumberBox)->text(), QStringLiteral("99"));
        QCOMPARE(editor.text(control_name::spriteNumberBox)->text(), QStringLiteral("4"));
        // The editor must hold the image open exactly once, also after it had to open a new file.
        QCOMPARE(openDescriptorsTo(rom.path()), 1);
        // The names stay those of the load.
        QCOMPARE(editor.combo(control_name::spriteNameSelector)->currentText(), QStringLiteral("Name 3"));
        // A second pick shows that the new file also serves the picks that follow.
        editor.pickRecord(0);
        QVERIFY(editor.dialogs.messages.isEmpty());
        QCOMPARE(editor.text(control_name::offsetBox)->text(), QStringLiteral("F8B96"));
    } else {
        QCOMPARE(editor.dialogs.messages.size(), 1);
        const QString message = editor.dialogs.messages[0].text;
        // Both values go into one arg() call, which fills the markers together, so a percent sign
        // in the path cannot be taken for a marker.
        QCOMPARE(message, QStringLiteral("Record F8BA7 cannot be shown: %1 was replaced or removed, and now %2.")
                              .arg(rom.path(), reason));
        QCOMPARE(editor.dialogs.messages[0].icon, UserDialogs::Icon::Warning);
        // The extra parentheses are needed: QCOMPARE is a macro, and the comma within the braces
        // would otherwise split its arguments.
        QCOMPARE((QStringList{editor.text(control_name::moveNumberBox)->text(),
                              editor.text(control_name::offsetBox)->text()}),
                 shown);
        // The pick had moved the selector to entry 1, so the failure has to move it back to the
        // record still shown.
        QCOMPARE(editor.combo(control_name::spriteNameSelector)->currentIndex(), 0);
    }
}

void ShowTests::failedPickPutsSelectorBack()
{
    RomFixture rom;
    // Gives record 0 the name "Name 5", so the text as well as the index proves which entry the
    // selector returned to.
    rom.setSpriteNumber(0, 5);
    rom.save();
    EditorHarness editor;
    editor.load(rom.path());
    // Another program cuts the image short inside the last record.
    QVERIFY(QFile::resize(rom.path(), recordStart(1581) + 10));

    editor.pickRecord(1581);
    QCOMPARE(editor.combo(control_name::spriteNameSelector)->currentIndex(), 0);
    QCOMPARE(editor.combo(control_name::spriteNameSelector)->currentText(), QStringLiteral("Name 5"));
    // The GoTo window and Random Offset select through the program; the same holds.
    editor.window->selectRecord(1581);
    QCOMPARE(editor.combo(control_name::spriteNameSelector)->currentIndex(), 0);

    // One message for each of the two failed selections; putting the selector back must not cause
    // another.
    QCOMPARE(editor.dialogs.messages.size(), 2);
    QCOMPARE(editor.text(control_name::offsetBox)->text(), QStringLiteral("F8B96"));
}

void ShowTests::pickWhileFolderCannotBeSearched()
{
    ShownRecord fixture(1, 0, 0);
    auto& [rom, editor] = fixture;
    // Saved after the fixture has shown record 0, so the 99 can appear only through a later read
    // of record 1.
    rom.setRecord(1, {{RecordByte::MoveNumber, 99}});
    rom.save();
    const QString shownMove = editor.text(control_name::moveNumberBox)->text();
    {
        // The folder is unsearchable only while this object lives, so the second pick has to come
        // after the closing brace.
        const UnsearchableFolder folder(rom.folder());
        // Permission bits do not hold everyone back, root for one, and the test has no meaning
        // where the folder stays searchable.
        if (!folder.failure().isEmpty())
            QSKIP(qPrintable(folder.failure()));

        editor.pickRecord(1);
    }

    QCOMPARE(editor.dialogs.messages.size(), 1);
    QCOMPARE(editor.dialogs.messages[0].text,
             QStringLiteral("Record F8BA7 cannot be shown from %1: it cannot be looked up: Permission denied.").arg(rom.path()));
    QCOMPARE(editor.text(control_name::offsetBox)->text(), QStringLiteral("F8B96"));
    QCOMPARE(editor.text(control_name::moveNumberBox)->text(), shownMove);
    QCOMPARE(editor.combo(control_name::spriteNameSelector)->currentIndex(), 0);
    // The file was never let go: searchable again, the same image shows the record.
    QCOMPARE(openDescriptorsTo(rom.path()), 1);
    // The same pick now succeeds without another load, and the message count stays at 1.
    editor.pickRecord(1);
    QCOMPARE(editor.text(control_name::moveNumberBox)->text(), QStringLiteral("99"));
    QCOMPARE(editor.dialogs.messages.size(), 1);
}

}

QTEST_MAIN(ShowTests)

#include "show_tests.moc"
