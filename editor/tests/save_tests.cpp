/*
 * Drives the editor through its controls, presses save, and compares the outcome with the image on
 * disk, the staging boxes and the messages recorded by the fake dialogs. A test usually shows one
 * record of a fixture image, edits fields or changes the file from outside, then clicks; conflicts
 * and cuts during the question are staged through the dialogs' whileConfirming hook. The fixture's
 * telling records hold 0x20 plus the byte's index wherever type and direction are not given, so an
 * untouched byte can be told by its value. Expected results fall in two groups: a save that writes
 * exactly the bytes of its rule, and a refused or failed save that writes none and reports once.
 */
#include "editor_harness.h"
#include "shown_record.h"
#include "unsearchable_folder.h"

#include "app_identity.h"
#include "control_names.h"
#include "record_table.h"
#include "save_plan.h"
#include "typed_length.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <set>

using namespace mordwick;

namespace {

using ByteSet = std::set<int>;

// The order of this list matters: savingTwice compares it with literal texts in the order sprite
// hex, high, low, move, direction, type, item.
QStringList stagingTexts(const EditorHarness& editor)
{
    QStringList texts;
    for (const char* name :
         {control_name::spriteHexStaging, control_name::spriteHighStaging, control_name::spriteLowStaging,
          control_name::moveNumberStaging, control_name::directionStaging, control_name::typeStaging,
          control_name::itemNumberStaging})
        texts << editor.text(name)->text();
    return texts;
}

// The bytes of the record that differ between two images.
ByteSet changedBytes(const QByteArray& before, const QByteArray& after, int record)
{
    // A byte rewritten with the value it already had does not count as changed. A test that wants
    // to see every write must therefore first make the file differ from what is shown at each
    // byte.
    ByteSet changed;
    for (int byte = 0; byte < kRecordSize; ++byte)
        if (RomFixture::recordOf(before, record).at(byte) != RomFixture::recordOf(after, record).at(byte))
            changed.insert(byte);
    return changed;
}

// The images are taken by value because remove() cuts the record out of its own copy. What is left
// of both must match, so a write that strays into a neighbouring record, or a file that grew or
// shrank, is caught.
bool sameOutsideRecord(QByteArray before, QByteArray after, int record)
{
    const auto start = static_cast<qsizetype>(recordStart(record));
    return before.size() == after.size() && before.remove(start, kRecordSize) == after.remove(start, kRecordSize);
}

// The record sits at offset F8BEB, the text that the offset box and the failure messages are
// compared with. Some tests also use record 0 or the records next to this one, so it must have
// neighbours on both sides and differ from 0.
constexpr int kRecord = ShownRecord::kDefaultRecord;

// Qt Test finds the tests as private slots and feeds each one the rows of the slot with the same
// name plus _data. Each test that saves builds its own fixture, so none depends on what another
// left behind.
class SaveTests : public QObject {
    Q_OBJECT

private slots:
    void spriteNumberStaging_data();
    void spriteNumberStaging();
    void decimalFieldStaging_data();
    void decimalFieldStaging();
    void typeAndDirectionCodes_data();
    void typeAndDirectionCodes();
    void writeRule_data();
    void writeRule();
    void savingTwice();
    void pressDuringTheQuestion();
    void refusedEntries_data();
    void refusedEntries();
    void unwrittenFieldIsNotChecked();
    void selectorWithoutEntryLeavesItsByte();
    void removedFile();
    void writeFailingPartWay();
    void recordCutShort_data();
    void recordCutShort();
    void writeOrder();
    void saveWhenFolderCannotBeSearched();
    void imageGoneSinceShow_data();
    void imageGoneSinceShow();
    void itemNumberCheckedOnlyWhenWritten_data();
    void itemNumberCheckedOnlyWhenWritten();
};

// The hex form is padded to four digits and then split in halves: 300 is 012C, which gives high 01
// and low 2C. 261 shows that the low half keeps its zero as well.
void SaveTests::spriteNumberStaging_data()
{
    QTest::addColumn<QString>("sprite");
    QTest::addColumn<QString>("spriteHex");
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("low");

    QTest::newRow("300") << "300" << "012C" << "01" << "2C";
    QTest::newRow("261") << "261" << "0105" << "01" << "05";
    QTest::newRow("0") << "0" << "0000" << "00" << "00";
    QTest::newRow("65535") << "65535" << "FFFF" << "FF" << "FF";
    QTest::newRow("four hex digits get no zeros") << "4660" << "1234" << "12" << "34";
}

// Checks the chain from the decimal text through the four-digit hex text and its two halves to
// bytes 1 and 2 on disk, and that the box used for splitting is left with no selection.
void SaveTests::spriteNumberStaging()
{
    QFETCH(QString, sprite);
    QFETCH(QString, spriteHex);
    QFETCH(QString, high);
    QFETCH(QString, low);
    ShownRecord fixture(1, 0);
    auto& [rom, editor] = fixture;
    // As the user has it: the sprite staging box's selection is then taken from a hidden box in a
    // shown window.
    editor.window->show();
    setShownText(editor.text(control_name::spriteNumberBox), sprite);

    editor.click(control_name::saveButton);

    QVERIFY(editor.dialogs.messages.isEmpty());
    QCOMPARE(editor.text(control_name::spriteHexStaging)->text(), spriteHex);
    QCOMPARE(editor.text(control_name::spriteHighStaging)->text(), high);
    QCOMPARE(editor.text(control_name::spriteLowStaging)->text(), low);
    QVERIFY(!editor.text(control_name::spriteHexStaging)->hasSelectedText());
    const QByteArray record = rom.recordOnDisk(kRecord);
    // The low half goes to byte 1 and the high half to byte 2, so 300 is stored as 2C 01. The
    // casts to uchar keep values from 80 up from turning negative where char is signed.
    QCOMPARE(uchar(record[RecordByte::SpriteLow]), uchar(low.toUInt(nullptr, 16)));
    QCOMPARE(uchar(record[RecordByte::SpriteHigh]), uchar(high.toUInt(nullptr, 16)));
}

// Unlike the halves of the sprite number, these staged texts get no leading zero: 10 is staged as
// "A", not "0A".
void SaveTests::decimalFieldStaging_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stagingField");
    QTest::addColumn<QString>("staged");
    QTest::addColumn<int>("recordByte");
    QTest::addColumn<int>("byte"); // on disk after the save

    QTest::newRow("Move # 0") << control_name::moveNumberBox << "0" << control_name::moveNumberStaging << "0"
                              << RecordByte::MoveNumber << 0;
    QTest::newRow("Move # 10") << control_name::moveNumberBox << "10" << control_name::moveNumberStaging << "A"
                               << RecordByte::MoveNumber << 10;
    QTest::newRow("Move # 255") << control_name::moveNumberBox << "255" << control_name::moveNumberStaging << "FF"
                                << RecordByte::MoveNumber << 255;
    // A Person with the lock on: byte 13 is not written, yet its staging field is filled.
    QTest::newRow("Item # staged, not written")
        << control_name::itemNumberBox << "200" << control_name::itemNumberStaging << "C8" << RecordByte::ItemNumber
        << 0x20 + RecordByte::ItemNumber;
}

// Fields are passed by object name, so one body serves both boxes. Staging and disk are checked
// apart because a value can be staged without being written.
void SaveTests::decimalFieldStaging()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, stagingField);
    QFETCH(QString, staged);
    QFETCH(int, recordByte);
    QFETCH(int, byte);
    ShownRecord fixture(1, 0);
    auto& [rom, editor] = fixture;
    setShownText(editor.window->findChild<QLineEdit*>(field), text);
    editor.click(control_name::saveButton);
    QCOMPARE(editor.window->findChild<QLineEdit*>(stagingField)->text(), staged);
    QCOMPARE(int(uchar(rom.recordOnDisk(kRecord)[recordByte])), byte);
}

// The first two columns are selector positions, not codes. Type is position plus 1; direction
// positions 0, 1, 2 and 3 stand for codes 0, 4, 2 and 6, so that mapping cannot be computed from
// the position by adding.
void SaveTests::typeAndDirectionCodes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("typeStaged");
    QTest::addColumn<QString>("directionStaged");
    QTest::addColumn<int>("typeByte");
    QTest::addColumn<int>("directionByte");

    QTest::newRow("Person, Up") << 0 << 0 << "01" << "00" << 1 << 0;
    QTest::newRow("Item, Down") << 1 << 1 << "02" << "04" << 2 << 4;
    QTest::newRow("Object, Right") << 2 << 2 << "03" << "02" << 3 << 2;
    QTest::newRow("Person, Left") << 0 << 3 << "01" << "06" << 1 << 6;
}

void SaveTests::typeAndDirectionCodes()
{
    QFETCH(int, type);
    QFETCH(int, direction);
    QFETCH(QString, typeStaged);
    QFETCH(QString, directionStaged);
    QFETCH(int, typeByte);
    QFETCH(int, directionByte);
    // Starting from Object and Left means that the rows for Person, Item, Up, Down and Right have
    // to change the byte on disk to pass.
    ShownRecord fixture(3, 6);
    auto& [rom, editor] = fixture;
    editor.pick(control_name::typeSelector, type);
    editor.pick(control_name::directionSelector, direction);

    editor.click(control_name::saveButton);

    QCOMPARE(editor.text(control_name::typeStaging)->text(), typeStaged);
    QCOMPARE(editor.text(control_name::directionStaging)->text(), directionStaged);
    const QByteArray record = rom.recordOnDisk(kRecord);
    // No cast to uchar is needed here, since the expected codes are all far below 80 hex.
    QCOMPARE(int(record[RecordByte::Type]), typeByte);
    QCOMPARE(int(record[RecordByte::Direction]), directionByte);
}

// The sets build on each other: 8 bytes are written for any known type, Item # and Event Flag
// bring that to 11, and Other Item Data to 14. An Item never gets bytes 14 to 16, even with the
// lock off. Type code 0 has no selector entry, so byte 0 drops out and the counts become 7 and 13.
void SaveTests::writeRule_data()
{
    QTest::addColumn<bool>("lockOn");
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<ByteSet>("written");

    const ByteSet always{0, 1, 2, 3, 4, 9, 10, 11};
    ByteSet withItem = always;
    withItem.insert({13, 6, 7});
    ByteSet all = withItem;
    all.insert({14, 15, 16});
    ByteSet withoutType = all;
    withoutType.erase(0);

    QTest::newRow("lock on, Person: 8 bytes") << true << 1 << always;
    QTest::newRow("lock on, Object: 8 bytes") << true << 3 << always;
    QTest::newRow("lock on, Item: 11 bytes") << true << 2 << withItem;
    QTest::newRow("lock off, Item: 11 bytes, 14-16 kept") << false << 2 << withItem;
    QTest::newRow("lock off, Person: 14 bytes") << false << 1 << all;
    QTest::newRow("lock off, Object: 14 bytes") << false << 3 << all;
    ByteSet noTypeLocked = always;
    noTypeLocked.erase(0);
    QTest::newRow("lock on, no type entry: 7 bytes, type kept") << true << 0 << noTypeLocked;
    QTest::newRow("lock off, no type entry: 13 bytes, type kept") << false << 0 << withoutType;
}

// Makes every byte of the record differ between screen and file, saves, and takes the set of bytes
// that changed as the set that was written. This works only while no edit equals the value already
// on disk.
void SaveTests::writeRule()
{
    QFETCH(bool, lockOn);
    QFETCH(int, typeCode);
    QFETCH(ByteSet, written);
    RomFixture rom;
    // The neighbours get telling bytes too, so that a write running past either end of the record
    // would change something recognisable.
    for (int record : {kRecord - 1, kRecord, kRecord + 1})
        rom.setTellingRecord(record, static_cast<std::uint8_t>(typeCode), 0);
    rom.save();
    EditorHarness editor;
    editor.load(rom.path());
    if (!lockOn)
        editor.trigger(control_name::safetyLockAction);
    editor.pickRecord(kRecord);
    // Every field gets a value unlike the file's; disabled ones too, which a save must still leave.
    // Texts are set as the program sets them, since a longer sprite number than a user can type
    // must be saved too.
    const struct {
        const char* field;
        const char* text;
    } edits[] = {{control_name::spriteNumberBox, "4660"},     {control_name::textPointerHighBox, "D1"},
                 {control_name::textPointerMiddleBox, "D2"},  {control_name::textPointerLowBox, "D3"},
                 {control_name::moveNumberBox, "200"},        {control_name::itemNumberBox, "77"},
                 {control_name::otherItemDataThirdBox, "E1"}, {control_name::otherItemDataSecondBox, "E2"},
                 {control_name::otherItemDataFirstBox, "E3"}, {control_name::eventFlagFirstBox, "F1"},
                 {control_name::eventFlagSecondBox, "F2"}};
    for (const auto& edit : edits)
        setShownText(editor.text(edit.field), QString::fromLatin1(edit.text));
    // Position 3 is Left, code 6, while the record holds direction 0, so the write of byte 3
    // becomes visible.
    editor.pick(control_name::directionSelector, 3);
    // The type byte changes behind the window's back, so that its write shows too; the save is told
    // to overwrite that change.
    rom.overwriteOnDisk(recordStart(kRecord) + RecordByte::Type, 0x7F);
    editor.dialogs.goAhead = true;
    // Must be read after the type byte was set to 7F. Read earlier, it would already hold the type
    // code that the save writes back, and byte 0 would look unwritten.
    const QByteArray before = rom.fileBytes();

    editor.click(control_name::saveButton);

    QVERIFY(editor.dialogs.messages.isEmpty());
    const QByteArray after = rom.fileBytes();
    // The set must match exactly: a missing byte is a field not saved, an extra one a field saved
    // against the lock or the type.
    QCOMPARE(changedBytes(before, after, kRecord), written);
    QVERIFY(sameOutsideRecord(before, after, kRecord));
    const QByteArray record = RomFixture::recordOf(after, kRecord);
    // Pairs each record byte with the value its edit should leave. 4660 is 1234 hex, so byte 1
    // gets 34 and byte 2 gets 12; the text pointer boxes run downwards, high in byte 11 and low in
    // byte 9. The type was not picked anew, so byte 0 returns to the file's first code.
    const std::pair<int, int> values[] = {{1, 0x34}, {2, 0x12}, {11, 0xD1}, {10, 0xD2}, {9, 0xD3}, {4, 200}, {3, 6},
                                          {13, 77}, {6, 0xF1}, {7, 0xF2}, {16, 0xE1}, {15, 0xE2}, {14, 0xE3},
                                          {0, typeCode}};
    // Bytes outside the rule are skipped, as the comparison of the sets has already shown that
    // they kept their value.
    for (const auto& [byte, value] : values)
        if (written.count(byte))
            QCOMPARE(int(uchar(record[byte])), value);
}

// A second save with nothing edited in between must leave file, staging boxes and shown fields as
// the first one left them.
void SaveTests::savingTwice()
{
    ShownRecord fixture(2, 4);
    auto& [rom, editor] = fixture;
    const QStringList shown = editor.shownTexts();
    setShownText(editor.text(control_name::moveNumberBox), QStringLiteral("9"));

    editor.click(control_name::saveButton);
    const QByteArray first = rom.fileBytes();
    const QStringList staged = stagingTexts(editor);
    editor.click(control_name::saveButton);

    QCOMPARE(rom.fileBytes(), first);
    QCOMPARE(stagingTexts(editor), staged);
    // The telling bytes 22 and 21 at positions 2 and 1 make up 2221, the edited move number is 9,
    // direction 4 and type 2 are staged as two digits, and item byte 13 holds 2D.
    QCOMPARE(staged, QStringList({"2221", "22", "21", "9", "04", "02", "2D"}));
    QStringList expected = shown;
    // Position 4 of the shown texts is the move number, the one field the test edited.
    expected[4] = QStringLiteral("9");
    QCOMPARE(editor.shownTexts(), expected);
    QVERIFY(editor.dialogs.messages.isEmpty());
}

// A program presses Save it! again while the save asks whether to overwrite another program's
// change, as an assistive tool can: one question, one save.
void SaveTests::pressDuringTheQuestion()
{
    ShownRecord fixture(1, 0);
    auto& [rom, editor] = fixture;
    setShownText(editor.text(control_name::moveNumberBox), QStringLiteral("9"));
    // The byte on disk now differs from the one that was shown, which is what makes the save ask.
    rom.overwriteOnDisk(recordStart(kRecord) + RecordByte::MoveNumber, 51);
    editor.dialogs.goAhead = true;
    // The capture names fixture.editor because a structured binding such as editor cannot be
    // captured by a lambda before C++20. The inner click runs while the outer save still waits for
    // its answer.
    editor.dialogs.whileConfirming = [&window = fixture.editor] { window.click(control_name::saveButton); };

    editor.click(control_name::saveButton);

    // A nested save would have met the same conflict and asked a second time.
    QCOMPARE(editor.dialogs.confirmations.size(), 1);
    QCOMPARE(int(uchar(rom.recordOnDisk(kRecord)[RecordByte::MoveNumber])), 9);
    QVERIFY(editor.dialogs.messages.isEmpty());
}

// Each row puts its bad text in a field that its lock and type do write, since a field left out of
// the save is not checked. Range texts differ by kind of field: 0 to 65535, 0 to 255, or two hex
// digits.
void SaveTests::refusedEntries_data()
{
    QTest::addColumn<bool>("lockOn");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("range");

    const QString sprite = QStringLiteral("0 to 65535");
    const QString byte = QStringLiteral("0 to 255");
    const QString hex = QStringLiteral("00 to FF");
    QTest::newRow("Sprite # above 65535") << true << control_name::spriteNumberBox << "65536" << "Sprite #" << sprite;
    QTest::newRow("Sprite # empty") << true << control_name::spriteNumberBox << "" << "Sprite #" << sprite;
    QTest::newRow("Sprite # with a sign") << true << control_name::spriteNumberBox << "-1" << "Sprite #" << sprite;
    QTest::newRow("Sprite # with a blank") << true << control_name::spriteNumberBox << " 5" << "Sprite #" << sprite;
    QTest::newRow("Sprite # in hex") << true << control_name::spriteNumberBox << "1a" << "Sprite #" << sprite;
    QTest::newRow("Move # above 255") << true << control_name::moveNumberBox << "256" << "Move #" << byte;
    QTest::newRow("Move # empty") << true << control_name::moveNumberBox << "" << "Move #" << byte;
    QTest::newRow("Item # above 255") << true << control_name::itemNumberBox << "300" << "Item #" << byte;
    QTest::newRow("Text Pointer not hex") << true << control_name::textPointerHighBox << "G1"
                                          << "Text Pointer, byte 11" << hex;
    QTest::newRow("Event Flag not hex, Item") << true << control_name::eventFlagSecondBox << "Z"
                                              << "Event Flag, byte 7" << hex;
    QTest::newRow("Other Item Data not hex, lock off")
        << false << control_name::otherItemDataSecondBox << "x" << "Other Item Data?, byte 15" << hex;
}

// A refused entry must stop the save before anything is written or staged, name the field and its
// range in one message, and move the focus to the field at fault.
void SaveTests::refusedEntries()
{
    QFETCH(bool, lockOn);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, label);
    QFETCH(QString, range);
    RomFixture rom;
    // With the lock on, an Item is needed for Item # and Event Flag to be written. With the lock
    // off a Person is needed, because Other Item Data is never written for an Item.
    rom.setTellingRecord(kRecord, lockOn ? 2 : 1, 0);
    rom.save();
    const QByteArray before = rom.fileBytes();
    EditorHarness editor;
    editor.window->show();
    // QApplication::focusWidget() reports a widget only while its window is active, so the later
    // focus check would fail without this wait.
    QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
    editor.load(rom.path());
    if (!lockOn)
        editor.trigger(control_name::safetyLockAction);
    editor.pickRecord(kRecord);
    // Focus starts on the button, so finding it on the refused field afterwards proves that the
    // save moved it.
    editor.button(control_name::saveButton)->setFocus();
    QLineEdit* refused = editor.window->findChild<QLineEdit*>(field);
    setShownText(refused, text);

    editor.click(control_name::saveButton);

    QCOMPARE(rom.fileBytes(), before);
    QCOMPARE(editor.dialogs.messages.size(), 1);
    const QString message = editor.dialogs.messages[0].text;
    // The quotes are part of the search, so the label has to appear whole and not as a piece of a
    // longer one.
    QVERIFY2(message.contains('"' + label + '"'), qPrintable(message));
    QVERIFY2(message.contains(range), qPrintable(message));
    QCOMPARE(editor.dialogs.messages[0].caption, applicationTitle());
    QCOMPARE(QApplication::focusWidget(), refused);
    // Until a save fills it, a staging box shows its own control name. Finding the names still
    // there means that even a field checked late in the save was refused before the first box was
    // staged.
    for (const char* name :
         {control_name::spriteHexStaging, control_name::spriteHighStaging, control_name::spriteLowStaging,
          control_name::moveNumberStaging, control_name::directionStaging, control_name::typeStaging,
          control_name::itemNumberStaging})
        QCOMPARE(editor.text(name)->text(), QString::fromLatin1(name));
}

void SaveTests::unwrittenFieldIsNotChecked()
{
    ShownRecord fixture(1, 0);
    auto& [rom, editor] = fixture;
    setShownText(editor.text(control_name::eventFlagFirstBox),
                 QStringLiteral("ZZ")); // not written: Person with the lock on
    editor.click(control_name::saveButton);
    QVERIFY(editor.dialogs.messages.isEmpty());
    // The byte still holds its telling value, 26 hex for index 6.
    QCOMPARE(int(rom.recordOnDisk(kRecord)[RecordByte::EventFlagFirst]), 0x20 + RecordByte::EventFlagFirst);
}

// Saves record 0 first so that the staging boxes hold a known type and direction, then saves a
// record whose type and direction have no entry. The boxes must keep the earlier 01 and 06, and
// those stale values must not reach the second record.
void SaveTests::selectorWithoutEntryLeavesItsByte()
{
    RomFixture rom;
    rom.setTellingRecord(0, 1, 6);
    rom.setTellingRecord(kRecord, 0, 1); // no type entry, a direction with no entry
    rom.save();
    EditorHarness editor;
    editor.load(rom.path());
    editor.click(control_name::saveButton); // record 0 stages type 01 and direction 06
    QCOMPARE(editor.text(control_name::directionStaging)->text(), QStringLiteral("06"));
    editor.pickRecord(kRecord);
    // Taken after record 0 was saved, so that only the second save can show up in the comparison.
    const QByteArray before = rom.fileBytes();
    QCOMPARE(editor.dialogs.messages.size(), 1); // "Direction is screwed!"

    editor.click(control_name::saveButton);

    const QByteArray record = rom.recordOnDisk(kRecord);
    QCOMPARE(int(record[RecordByte::Type]), 0);
    QCOMPARE(int(record[RecordByte::Direction]), 1);
    QCOMPARE(editor.text(control_name::directionStaging)->text(), QStringLiteral("06"));
    QCOMPARE(editor.text(control_name::typeStaging)->text(), QStringLiteral("01"));
    QVERIFY(changedBytes(before, rom.fileBytes(), kRecord).empty());
    // The count is still the one message from showing the record; the save adds none.
    QCOMPARE(editor.dialogs.messages.size(), 1);
}

void SaveTests::removedFile()
{
    // Where a deleted file's name stays while the file is open, the path would not become empty
    // and the test would have nothing to show.
    if (deletedNamesStayWhileOpen())
        QSKIP(kDeletedNamesStay);
    ShownRecord fixture(1, 0);
    auto& [rom, editor] = fixture;
    QVERIFY(QFile::remove(rom.path()));

    editor.click(control_name::saveButton);

    // The save must not create a new file at the path in place of the removed one.
    QVERIFY(!QFile::exists(rom.path()));
    QCOMPARE(editor.dialogs.messages.size(), 1);
    const QString message = editor.dialogs.messages[0].text;
    QVERIFY2(message.contains(QDir::toNativeSeparators(rom.path())), qPrintable(message));
    QVERIFY2(message.contains(nothingThereReason()), qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral("\n\nNothing was saved.")), qPrintable(message));
    QCOMPARE(editor.dialogs.messages[0].icon, UserDialogs::Icon::Critical);

    // Still usable: the shown fields stay, and a pick reads the path, which names nothing now.
    QCOMPARE(editor.text(control_name::offsetBox)->text(), QStringLiteral("F8BEB"));
    // The pick fails too, so the offset stays that of the record shown before, and a second
    // message names the path.
    editor.pickRecord(0);
    QCOMPARE(editor.text(control_name::offsetBox)->text(), QStringLiteral("F8BEB"));
    QCOMPARE(editor.dialogs.messages.size(), 2);
    QVERIFY2(editor.dialogs.messages[1].text.contains(QDir::toNativeSeparators(rom.path())),
             qPrintable(editor.dialogs.messages[1].text));
}

void SaveTests::writeFailingPartWay()
{
    ShownRecord fixture(1, 0, 1581);
    RomFixture& rom = fixture.rom;
    EditorHarness& editor = fixture.editor;
    setShownText(editor.text(control_name::spriteNumberBox), QStringLiteral("4660"));
    // Another program changes the type, and while the save asks whether to overwrite that, cuts
    // the image short after bytes 0 to 2 of the last record: the save finds that before it writes
    // any byte, and names the first that it would write past the end.
    rom.overwriteOnDisk(recordStart(1581) + RecordByte::Type, 0x7F);
    // Read after the outside change, so these three bytes include the 7F. Neither that byte nor
    // the sprite number 4660 in bytes 1 and 2 may be written, although all three still lie inside
    // the file.
    const QByteArray before = rom.recordOnDisk(1581).left(3);
    editor.dialogs.goAhead = true;
    editor.dialogs.whileConfirming = [&] { QVERIFY(QFile::resize(rom.path(), recordStart(1581) + 3)); };

    editor.click(control_name::saveButton);

    QCOMPARE(rom.fileBytes().size(), recordStart(1581) + 3);
    QCOMPARE(rom.recordOnDisk(1581), before);
    QCOMPARE(editor.dialogs.messages.size(), 1);
    // Writes go in the order 1, 2, 11 and so on. Bytes 1 and 2 fit into the three that remain, so
    // byte 11 is the first outside: FF493 plus B is FF49E.
    QCOMPARE(editor.dialogs.messages[0].text,
             QStringLiteral("Record FF493 could not be saved to %1: offset FF49E (byte 11 of record FF493) lies "
                            "outside the file, which has %2 bytes.\n\nNothing was saved.")
                 .arg(QDir::toNativeSeparators(rom.path()))
                 .arg(recordStart(1581) + 3));
}

void SaveTests::recordCutShort_data()
{
    QTest::addColumn<int>("kept");
    // The count stops below the record size, so every row lacks at least one byte of the record; 0
    // removes the record entirely.
    for (int kept = 0; kept < kRecordSize; ++kept)
        QTest::addRow("the file ends after %d bytes of the record", kept) << kept;
}

void SaveTests::recordCutShort()
{
    QFETCH(int, kept);
    // Lock off, a Person: all 14 bytes. The file is cut short while the save asks whether to
    // overwrite the other program's change: the save finds that before its first write, so the
    // record keeps what the other program left there.
    ShownRecord fixture(1, 0, kLastRecord);
    RomFixture& rom = fixture.rom;
    EditorHarness& editor = fixture.editor;
    editor.trigger(control_name::safetyLockAction);
    // Inverting the record makes every byte differ from what is shown, so any byte the save did
    // write would stand out in the part that is kept.
    const QByteArray changed = rom.invertRecordOnDisk(kLastRecord);
    editor.dialogs.goAhead = true;
    editor.dialogs.whileConfirming = [&] { QVERIFY(QFile::resize(rom.path(), recordStart(kLastRecord) + kept)); };

    editor.click(control_name::saveButton);

    QCOMPARE(rom.recordOnDisk(kLastRecord), changed.left(kept));
    QCOMPARE(editor.dialogs.messages.size(), 1);
    const QString message = editor.dialogs.messages[0].text;
    // Only the end of the message is compared, because the offset it names changes with the length
    // of the cut.
    QVERIFY2(message.endsWith(QStringLiteral("lies outside the file, which has %1 bytes.\n\nNothing was saved.")
                                  .arg(recordStart(kLastRecord) + kept)),
             qPrintable(message));
}

void SaveTests::writeOrder()
{
    // Lock off, a Person: all 14 bytes, in this order.
    std::vector<int> order;
    // The namespace is spelled out because inside this class the plain name writeRule means the
    // test slot.
    for (const PlannedWrite& write : savePlan(mordwick::writeRule(false, 0), true, true))
        order.push_back(write.recordByte);
    // The order decides which byte a cut-short file is reported at, so changing it also changes
    // the offset that writeFailingPartWay expects.
    QCOMPARE(order, (std::vector<int>{1, 2, 11, 10, 9, 4, 3, 0, 13, 6, 7, 16, 15, 14}));
}

void SaveTests::saveWhenFolderCannotBeSearched()
{
    ShownRecord fixture(1, 0);
    RomFixture& rom = fixture.rom;
    EditorHarness& editor = fixture.editor;
    setShownText(editor.text(control_name::moveNumberBox), QStringLiteral("200"));
    const QByteArray before = rom.fileBytes();
    {
        // The block ends this object's life before the image is read again below. A failure text
        // that is not empty means the folder could not be made unsearchable, and it becomes the
        // reason for skipping.
        const UnsearchableFolder folder(rom.folder());
        if (!folder.failure().isEmpty())
            QSKIP(qPrintable(folder.failure()));

        editor.click(control_name::saveButton);
    }

    QCOMPARE(rom.fileBytes(), before);
    QCOMPARE(editor.dialogs.messages.size(), 1);
    // The failed lookup is reported as such, and not as a file that was removed or replaced.
    QCOMPARE(editor.dialogs.messages[0].text,
             QStringLiteral("Record F8BEB could not be saved to %1: it cannot be looked up: Permission denied."
                            "\n\nNothing was saved.")
                 .arg(QDir::toNativeSeparators(rom.path())));
}

using Replacement = RomFixture::Replacement;

// The reason column is the text that the message gives in brackets, one for each way the path can
// stop leading to the file that was shown.
void SaveTests::imageGoneSinceShow_data()
{
    QTest::addColumn<Replacement>("replacement");
    QTest::addColumn<bool>("whileAsked");
    QTest::addColumn<QString>("reason");

    QTest::newRow("removed") << Replacement::Removed << false << QStringLiteral("it cannot be opened: ") + nothingThereReason();
    QTest::newRow("FIFO in its place") << Replacement::Fifo << false << "it is not a regular file";
    QTest::newRow("renamed over while the save asks")
        << Replacement::RenamedOver << true << "another file is at that path now";
}

// A save must go to the very file the record was shown from. If the path now leads elsewhere,
// neither the old file nor the new one may be written, even after the user agreed to overwrite a
// change.
void SaveTests::imageGoneSinceShow()
{
    QFETCH(Replacement, replacement);
    QFETCH(bool, whileAsked);
    QFETCH(QString, reason);
    // A null result means that this kind of replacement is possible here; otherwise the text says
    // why the row is skipped.
    if (const char* why = RomFixture::cannotReplace(replacement))
        QSKIP(why);
    ShownRecord fixture(1, 0);
    RomFixture& rom = fixture.rom;
    EditorHarness& editor = fixture.editor;
    setShownText(editor.text(control_name::moveNumberBox), QStringLiteral("200"));
    // Gives a second path by which the shown file can still be read once rom.path() no longer
    // leads to it.
    const QString shownFile = rom.keepFileOnDisk();
    rom.setRecord(kRecord, {{RecordByte::MoveNumber, 51}});
    QByteArray newBytes;
    if (whileAsked) {
        // Another program changes the record in place, then replaces the image while the save asks
        // whether to overwrite that change; the answer is yes.
        rom.overwriteOnDisk(recordStart(kRecord) + RecordByte::MoveNumber, 51);
        editor.dialogs.goAhead = true;
        editor.dialogs.whileConfirming = [&] {
            rom.replaceOnDisk(replacement);
            // Read inside the hook, before the save goes on, so that any write to the replacement
            // afterwards would show.
            newBytes = rom.fileBytes();
        };
    } else {
        rom.replaceOnDisk(replacement);
    }
    // In the row that asks, this already contains the other program's 51, so the check below
    // expects 51 to stay and not the edited 200.
    const QByteArray shownBytes = fileBytesAt(shownFile);

    editor.click(control_name::saveButton);

    QCOMPARE(editor.dialogs.messages.size(), 1);
    QCOMPARE(
        editor.dialogs.messages[0].text,
        QStringLiteral("Record F8BEB could not be saved: %1 was replaced or removed since the record was shown (%2). "
                       "Pick the record again to show the file as it is now.\n\nNothing was saved.")
            .arg(QDir::toNativeSeparators(rom.path()), reason));
    QCOMPARE(editor.dialogs.messages[0].icon, UserDialogs::Icon::Critical);
    QCOMPARE(fileBytesAt(shownFile), shownBytes);
    // In the other rows the path holds nothing or a FIFO, so there are no file contents to
    // compare.
    if (whileAsked)
        QCOMPARE(rom.fileBytes(), newBytes);
}

// typeEntry is a selector position, so 0, 1 and 2 mean Person, Item and Object.
void SaveTests::itemNumberCheckedOnlyWhenWritten_data()
{
    QTest::addColumn<bool>("lockOn");
    QTest::addColumn<int>("typeEntry"); // picked after Item # was made invalid
    QTest::addColumn<bool>("written");

    QTest::newRow("Person, lock on: Item # disabled and not written") << true << 0 << false;
    QTest::newRow("Object, lock on: Item # disabled and not written") << true << 2 << false;
    QTest::newRow("Person, lock off: Item # written") << false << 0 << true;
    QTest::newRow("still Item, lock on: Item # written") << true << 1 << true;
}

// The invalid text is entered while the type is Item and the field counts; the pick that follows
// decides whether it still does. The check must go by the type selected at the time of the save.
void SaveTests::itemNumberCheckedOnlyWhenWritten()
{
    QFETCH(bool, lockOn);
    QFETCH(int, typeEntry);
    QFETCH(bool, written);
    ShownRecord fixture(TypeCode::Item, 0);
    auto& [rom, editor] = fixture;
    if (!lockOn)
        editor.trigger(control_name::safetyLockAction);
    setShownText(editor.text(control_name::itemNumberBox), QStringLiteral("xyz"));
    editor.pick(control_name::typeSelector, typeEntry);
    const QByteArray before = rom.fileBytes();

    editor.click(control_name::saveButton);

    // A valid Item # is staged even when it is not written, but this text has no number to stage,
    // so the box keeps its own name in both outcomes.
    QCOMPARE(editor.text(control_name::itemNumberStaging)->text(),
             QString::fromLatin1(control_name::itemNumberStaging)); // never staged from "xyz"
    if (written) {
        QCOMPARE(editor.dialogs.messages.size(), 1);
        QVERIFY2(editor.dialogs.messages[0].text.startsWith(QStringLiteral("\"Item #\" must be")),
                 qPrintable(editor.dialogs.messages[0].text));
        QCOMPARE(rom.fileBytes(), before);
    } else {
        QVERIFY(editor.dialogs.messages.isEmpty());
        // With the bad field left out, the save goes through and the new type is the one
        // difference: the file had 2 and gets 1 for Person or 3 for Object.
        QCOMPARE(changedBytes(before, rom.fileBytes(), kRecord), ByteSet{RecordByte::Type});
        QCOMPARE(int(rom.recordOnDisk(kRecord)[RecordByte::Type]), typeEntry + 1);
    }
}

}

// Supplies main() with the QApplication that widgets need. The moc file has to be included after
// the class, because a Q_OBJECT class defined in a source file has its meta-object code compiled
// as part of that file.
QTEST_MAIN(SaveTests)

#include "save_tests.moc"
