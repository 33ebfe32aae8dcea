/*
 * Tests how an open editor follows a ROM image that another program changes under it: what the
 * boxes then show, what the user is told, and what a save asks first. A typical test shows one
 * record, changes the file behind the editor's back, lets the watcher look, then checks the boxes,
 * the recorded dialogs and the file itself. A change travels from the disk through the
 * RecordWatcher's changed signal to the window, which shows the new bytes, keeps a user's edits,
 * or waits before telling of a failure. Many tests move the harness's clock by hand, while some
 * run the event loop on real timers and notifications. Texts or bytes to compare with later must
 * be taken before the change is made.
 */
#include "blocked_fifo_opener.h"
#include "editor_harness.h"
#include "other_program_change.h"
#include "shown_record.h"

#include "app_identity.h"
#include "clocked_wait.h"
#include "control_names.h"
#include "record_table.h"
#include "system_files.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>

using namespace mordwick;
using namespace std::chrono_literals;

namespace {

constexpr int kRecord = ShownRecord::kDefaultRecord;
// The record's key is F8BEB, and the messages expected below spell out places counted from it:
// byte 9 lies at F8BEB + 9 = F8BF4. Another default record would need those texts changed as well.
constexpr std::int64_t kStart = recordStart(kRecord);
// How long a refresh that cannot show the record waits before it tells why: half a second, ten
// times the settle interval.
constexpr auto kRefreshFailureWait = 500ms;

// How long a test with the file system's own notifications waits at most for what they lead to.
constexpr int kNotifiedWithinMs = 10'000;

// What another program does to the path the image was loaded by, around the image itself.
enum class PathChange {
    // followsThroughFoldersAndLinks makes these changes in two steps. The first leaves nothing
    // that can be opened at the path, and the second puts an image there again, so the editor has
    // to follow a path that leads nowhere for a while.
    ImageRenamedAway,
    FolderRenamedAway,
    FolderRemoved,
    // This change and the next need the loaded path to be a link. Here the link stays and its
    // target goes; in the next the link itself is replaced by one that points elsewhere.
    LinkTargetRemovedAndWrittenAnew,
    LinkRetargeted,
};

void addChangeRows()
{
    // Shared by the test of an untouched record and the test of a save. After the first three
    // changes the record can be read again, with Move # at 70 and the pointer's low byte at 06;
    // after the last it cannot be read whole, so both tests branch on CutShort.
    QTest::addColumn<OtherProgramChange>("change");
    QTest::newRow("written in place") << OtherProgramChange::InPlace;
    QTest::newRow("renamed over") << OtherProgramChange::RenamedOver;
    QTest::newRow("removed and written anew") << OtherProgramChange::RemovedAndWrittenAnew;
    QTest::newRow("cut short inside the record") << OtherProgramChange::CutShort;
}

// What a user does to a box: replaces its text by typing.
void typeInto(QLineEdit* box, const QString& text)
{
    // The selection makes the first key replace the old text. Key events are used because setText
    // is what a program does: QLineEdit emits textEdited for typed keys but not for setText, and
    // these tests need an edit that counts as the user's.
    box->selectAll();
    QTest::keyClicks(box, text);
}

// How a copy of a new image begins: the file at the path emptied, or a new empty one put there.
enum class Copy { InPlace, RenamedOver, RemovedAndWrittenAnew };

void startCopy(const RomFixture& rom, Copy copy)
{
    switch (copy) {
    case Copy::InPlace:
        rom.cutShortOnDisk(0);
        break;
    case Copy::RenamedOver: {
        // Made in the image's own folder, so that the rename stays within one file system and can
        // replace the image in one step.
        const QString next = QDir(rom.folder()).filePath(QStringLiteral("next.smc"));
        QFile empty(next);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        // Closed before the rename, because Windows refuses to rename a file that is still held
        // open like this.
        empty.close();
        QVERIFY(renameOver(next, rom.path()));
        break;
    }
    case Copy::RemovedAndWrittenAnew:
        // The first piece makes the new file.
        rom.replaceOnDisk(RomFixture::Replacement::Removed);
        break;
    }
}

// Why this system cannot begin a copy so while the image is open; null when it can.
const char* cannotStart(Copy copy)
{
    // The replacement asked about must be the one startCopy makes for the same value. InPlace
    // swaps no file, so nothing can stand in its way and it falls through to null.
    switch (copy) {
    case Copy::InPlace:
        break;
    case Copy::RenamedOver:
        return RomFixture::cannotReplace(RomFixture::Replacement::RenamedOver);
    case Copy::RemovedAndWrittenAnew:
        return RomFixture::cannotReplace(RomFixture::Replacement::Removed);
    }
    return nullptr;
}

// The copy goes on up to size bytes, 64 KiB every 100 ms; after each piece a notification looks at
// once and again when the piece has settled. Each step is shorter than the wait before a failed
// refresh is told, and the whole copy far longer.
void copySlowly(const RomFixture& rom, EditorHarness& editor, qint64 from, qint64 size)
{
    constexpr qint64 kPiece = qint64{64} * 1024;
    // The last piece is cut to size. Up to F8BEB, 1018859 bytes, fifteen full pieces make 983040
    // and a sixteenth adds the remaining 35819. At 100 ms a piece that takes 1.6 s, more than
    // three times the 500 ms wait.
    for (qint64 written = from; written < size;) {
        written = std::min(written + kPiece, size);
        rom.growOnDisk(written);
        editor.checkOnceSettled();
        editor.advanceClock(50ms);
        // Checked after each piece, not at the end alone: a wait that new pieces did not start
        // over would run out after about five of them, and the size in the text tells where that
        // happened.
        QVERIFY2(editor.dialogs.messages.isEmpty(), qPrintable(QStringLiteral("told at %1 bytes").arg(written)));
    }
}

// Sprite # as another program writes it into the shown record, 16 bits.
void writeSpriteNumber(const RomFixture& rom, std::uint16_t number)
{
    // Low byte first, as the record stores it: 517 is 0x0205 and becomes 05 02. Both bytes go out
    // in one write, so the number changes as a whole.
    const char bytes[] = {static_cast<char>(number & 0xFF), static_cast<char>(number >> 8)};
    rom.overwriteOnDisk(kStart + RecordByte::SpriteLow, QByteArrayView(bytes, 2));
}

QLineEdit* moveNumberBox(const EditorHarness& editor)
{
    return editor.text(control_name::moveNumberBox);
}

QLineEdit* pointerLowBox(const EditorHarness& editor)
{
    return editor.text(control_name::textPointerLowBox);
}

RecordWatcher* watcherOf(const EditorHarness& editor)
{
    // Found through the window's object tree. Tests count its changed signal to learn how often a
    // change was noticed, which is a separate matter from whether the window then took the new
    // bytes over.
    return editor.window->findChild<RecordWatcher*>();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // WriteOnly creates the file or empties one that is there, so the path ends up with exactly
    // these bytes. The file is flushed and closed when the function returns.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void overwriteAt(const QString& path, qint64 offset, std::uint8_t value)
{
    // ReadWrite keeps the rest of the image. WriteOnly alone would empty the file first, and the
    // test would see a cut image in place of one changed byte.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(offset));
    QVERIFY(file.putChar(static_cast<char>(value)));
}

}

// Qt Test finds the tests by their slots, and a slot named after a test with _data added gives
// that test its rows, so the two names must be renamed together. The class holds no fields: each
// test builds what it needs, and none relies on another having run.
class DiskChangeTests : public QObject {
    Q_OBJECT

private slots:
    void untouchedRecordFollowsTheFile_data();
    void untouchedRecordFollowsTheFile();
    void editedRecordKeepsTheUsersTexts_data();
    void editedRecordKeepsTheUsersTexts();
    void programsOwnChangesAreNoEdits();
    void saveAsksBeforeOverwriting_data();
    void saveAsksBeforeOverwriting();
    void changeOnlyInBytesTheSaveLeaves_data();
    void changeOnlyInBytesTheSaveLeaves();
    void ownSaveIsNoChange_data();
    void ownSaveIsNoChange();
    void burstGivesOneRefresh();
    void refreshLeavesKeyboardAlone_data();
    void refreshLeavesKeyboardAlone();
    void refreshLeavesTheOffsetAlone();
    void unknownDirectionToldOncePerChange();
    void wokenWithoutTheOtherPath_data();
    void wokenWithoutTheOtherPath();
    void saveShowsTheDiskInFieldsItLeaves();
    void rewriteInPiecesEndsInARefresh();
    void slowCopyEndsInTheNewRecord_data();
    void slowCopyEndsInTheNewRecord();
    void copyEndingShortIsToldOnceItSettled();
    void nothingWhileAModalDialogIsOpen();
    void partialSelectionSurvivesARefreshOfAnotherField();
    void refreshKeepsTheSelectionForTheNextKey_data();
    void refreshKeepsTheSelectionForTheNextKey();
    void focusStaysWhenARefreshClosesItsBox();
    void defaultTimings();
    void fifoAtThePathIsToldNotOpened();
    void streamOfWritesIsShownWhileItGoesOn();
    void followsThroughFoldersAndLinks_data();
    void followsThroughFoldersAndLinks();
};

void DiskChangeTests::untouchedRecordFollowsTheFile_data()
{
    addChangeRows();
}

void DiskChangeTests::untouchedRecordFollowsTheFile()
{
    QFETCH(OtherProgramChange, change);
    // Where a deleted file keeps its name for as long as the editor holds it open, no new file can
    // be put at the path, so the change cannot be made at all.
    if (change == OtherProgramChange::RemovedAndWrittenAnew && deletedNamesStayWhileOpen())
        QSKIP(kDeletedNamesStay);
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    const QStringList before = editor.shownTexts();

    makeOtherProgramChange(rom, kRecord, change);
    editor.checkOnceSettled();

    if (change == OtherProgramChange::CutShort) {
        // Bytes 0 to 8 can still be read, Move # among them, but the boxes take over nothing from
        // a record that is not there in full.
        QCOMPARE(editor.shownTexts(), before);
        // Told once the file has had time to settle, as it is then.
        QVERIFY(editor.dialogs.messages.isEmpty());
        editor.advanceClock(kRefreshFailureWait);
        QCOMPARE(editor.dialogs.messages.size(), 1);
        QCOMPARE(editor.dialogs.messages[0].text,
                 QStringLiteral("Record F8BEB cannot be shown: offset F8BF4 (byte 9 of record F8BEB) lies past the "
                                "end of the file."));
    } else {
        // Move # is shown in decimal and the pointer bytes in hexadecimal. Before the change byte
        // 4 held 0x20 + 4, shown as 36, and byte 9 held 0x20 + 9, shown as 29.
        QCOMPARE(moveNumberBox(editor)->text(), QStringLiteral("70"));
        QCOMPARE(pointerLowBox(editor)->text(), QStringLiteral("06"));
        QVERIFY(editor.dialogs.messages.isEmpty());
        // Exactly what a pick shows.
        const QStringList refreshed = editor.shownTexts();
        editor.pickRecord(kRecord);
        QCOMPARE(editor.shownTexts(), refreshed);
    }
    // Told once: later looks find nothing new.
    const qsizetype told = editor.dialogs.messages.size();
    editor.checkOnceSettled();
    QCOMPARE(editor.dialogs.messages.size(), told);
}

void DiskChangeTests::editedRecordKeepsTheUsersTexts_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("typed into Move #") << "Move #";
    QTest::newRow("typed into a Text Pointer box") << "Text Pointer";
    QTest::newRow("Type picked") << "Type";
    QTest::newRow("Dir? picked") << "Dir?";
}

void DiskChangeTests::editedRecordKeepsTheUsersTexts()
{
    QFETCH(QString, edit);
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    if (edit == QLatin1String("Move #"))
        typeInto(moveNumberBox(editor), QStringLiteral("77"));
    else if (edit == QLatin1String("Text Pointer"))
        typeInto(editor.text(control_name::textPointerHighBox), QStringLiteral("A"));
    else
        editor.pick(edit == QLatin1String("Type") ? control_name::typeSelector : control_name::directionSelector, 2);
    // Taken after the edit and before the change on disk. It covers the boxes the user left alone
    // too: a single edit holds back the refresh of the whole record, so the window does not mix
    // two states of the file.
    const QStringList edited = editor.shownTexts();

    makeOtherProgramChange(rom, kRecord, OtherProgramChange::InPlace);
    editor.checkOnceSettled();

    QCOMPARE(editor.shownTexts(), edited);
    QVERIFY(editor.dialogs.messages.isEmpty());
}

void DiskChangeTests::programsOwnChangesAreNoEdits()
{
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    // Switching the lock and selecting a record both make the program itself update controls. If
    // either counted as an edit, the change below would be held back and Move # would stay at 36.
    editor.trigger(control_name::safetyLockAction);
    editor.window->selectRecord(kRecord);

    makeOtherProgramChange(rom, kRecord, OtherProgramChange::InPlace);
    editor.checkOnceSettled();

    QCOMPARE(moveNumberBox(editor)->text(), QStringLiteral("70"));
}

void DiskChangeTests::saveAsksBeforeOverwriting_data()
{
    addChangeRows();
}

void DiskChangeTests::saveAsksBeforeOverwriting()
{
    QFETCH(OtherProgramChange, change);
    if (change == OtherProgramChange::RemovedAndWrittenAnew && deletedNamesStayWhileOpen())
        QSKIP(kDeletedNamesStay);
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    const QByteArray shown = rom.recordOnDisk(kRecord);
    // A second name for the file that is open now, taken before another can replace it. The last
    // check reads through it: after a change in place it shows the saved bytes, so it is the same
    // file, and after a replacement it shows the old ones.
    const QString shownFile = rom.keepFileOnDisk();
    typeInto(moveNumberBox(editor), QStringLiteral("77"));
    makeOtherProgramChange(rom, kRecord, change);
    editor.checkOnceSettled();
    QCOMPARE(moveNumberBox(editor)->text(), QStringLiteral("77"));
    // The disk now holds 06 here. The box keeps 29 because the typed Move # holds the refresh
    // back, and so a save from this window would undo the other program's pointer change.
    QCOMPARE(pointerLowBox(editor)->text(), QStringLiteral("29"));
    const QByteArray changed = rom.fileBytes();

    editor.click(control_name::saveButton);

    if (change == OtherProgramChange::CutShort) {
        // The save cannot read the record whole, so there is nothing to compare with and no
        // question to ask. It reports the failure and must leave the shortened file byte for byte
        // as it was.
        QVERIFY(editor.dialogs.confirmations.isEmpty());
        QCOMPARE(editor.dialogs.messages.size(), 1);
        QCOMPARE(editor.dialogs.messages[0].text,
                 QStringLiteral("Record F8BEB could not be saved to %1: offset F8BF4 (byte 9 of record F8BEB) lies "
                                "past the end of the file.\n\nNothing was saved.")
                     .arg(QDir::toNativeSeparators(rom.path())));
        QCOMPARE(rom.fileBytes(), changed);
        return;
    }
    QCOMPARE(editor.dialogs.confirmations.size(), 1);
    const FakeUserDialogs::Confirmation& asked = editor.dialogs.confirmations[0];
    QCOMPARE(asked.caption, applicationTitle());
    QCOMPARE(asked.text, QStringLiteral("Record F8BEB in %1 was changed on disk by another program since it was "
                                        "shown here (\"Text Pointer, byte 9\", \"Move #\").\n\nOverwrite it with "
                                        "the values in this window? The other program's change to those fields "
                                        "will be lost.")
                             .arg(QDir::toNativeSeparators(rom.path())));
    QCOMPARE(asked.goAhead, QStringLiteral("Overwrite"));
    // Cancel: nothing written, the user's texts kept.
    QCOMPARE(rom.fileBytes(), changed);
    QCOMPARE(moveNumberBox(editor)->text(), QStringLiteral("77"));
    QVERIFY(editor.dialogs.messages.isEmpty());

    // Cancelling did not make the other program's bytes the ones to compare with, so the same
    // click asks a second time. This time the answer is to go ahead.
    editor.dialogs.goAhead = true;
    editor.click(control_name::saveButton);

    QCOMPARE(editor.dialogs.confirmations.size(), 2);
    // The expected record is the one first shown with the user's 77 in it. The pointer's low byte
    // therefore goes back from 06 to 29, which is the loss the question warned of.
    QByteArray saved = shown;
    saved[RecordByte::MoveNumber] = 77;
    QCOMPARE(rom.recordOnDisk(kRecord), saved);
    QVERIFY(editor.dialogs.messages.isEmpty());
    // A replaced image's new file is the one written; the old one is left as it was.
    QCOMPARE(RomFixture::recordOf(fileBytesAt(shownFile), kRecord), change == OtherProgramChange::InPlace ? saved : shown);
}

void DiskChangeTests::changeOnlyInBytesTheSaveLeaves_data()
{
    QTest::addColumn<int>("recordByte");
    QTest::newRow("byte 5, never written") << 5;
    QTest::newRow("byte 8, never written") << 8;
    QTest::newRow("byte 12, never written") << 12;
    QTest::newRow("Item # of a Person, lock on") << int(RecordByte::ItemNumber);
    QTest::newRow("Event Flag of a Person, lock on") << int(RecordByte::EventFlagFirst);
    QTest::newRow("Other Item Data of a Person, lock on") << int(RecordByte::OtherItemDataFirst);
}

void DiskChangeTests::changeOnlyInBytesTheSaveLeaves()
{
    QFETCH(int, recordByte);
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    typeInto(moveNumberBox(editor), QStringLiteral("77"));
    rom.overwriteOnDisk(kStart + recordByte, 0xEE);

    // No look at the disk comes between the change and this click, so the save has to read the
    // record itself. It must find that the changed byte is not among those it writes, and so ask
    // nothing.
    editor.click(control_name::saveButton);

    QVERIFY(editor.dialogs.confirmations.isEmpty());
    QVERIFY(editor.dialogs.messages.isEmpty());
    const QByteArray record = rom.recordOnDisk(kRecord);
    QCOMPARE(int(uchar(record[RecordByte::MoveNumber])), 77);
    // The save must not write back the value it once read for this byte. A save that wrote the
    // whole record from memory would lose the other program's 0xEE here.
    QCOMPARE(int(uchar(record[recordByte])), 0xEE);
}

void DiskChangeTests::ownSaveIsNoChange_data()
{
    QTest::addColumn<bool>("lockOn");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("written");

    // The last column says whether a save puts the field on disk. In the second row the lock is
    // off so that the box can be typed into, but the save still leaves the field out, and the
    // typed text remains an edit.
    QTest::newRow("Move # typed and written") << true << int(TypeCode::Person) << control_name::moveNumberBox << true;
    QTest::newRow("Other Item Data typed on an Item, never written")
        << false << int(TypeCode::Item) << control_name::otherItemDataFirstBox << false;
}

void DiskChangeTests::ownSaveIsNoChange()
{
    QFETCH(bool, lockOn);
    QFETCH(int, type);
    QFETCH(QString, field);
    QFETCH(bool, written);
    ShownRecord fixture(static_cast<std::uint8_t>(type), 0);
    auto& [rom, editor] = fixture;
    if (!lockOn)
        editor.trigger(control_name::safetyLockAction);
    QLineEdit* box = editor.window->findChild<QLineEdit*>(field);
    QSignalSpy refreshes(watcherOf(editor), &RecordWatcher::changed);

    typeInto(box, QStringLiteral("7"));
    editor.click(control_name::saveButton);
    editor.checkOnceSettled();
    // The second round shows that the first save moved the bytes to compare with. Had they stayed
    // as loaded, the first row's own 7 would now look like another program's change and bring up
    // the question.
    typeInto(box, QStringLiteral("8"));
    editor.click(control_name::saveButton);
    editor.checkOnceSettled();

    // The save's own writes are no change, and the bytes written are what the next save compares
    // with.
    QCOMPARE(refreshes.count(), 0);
    QVERIFY(editor.dialogs.confirmations.isEmpty());
    QVERIFY(editor.dialogs.messages.isEmpty());
    // Another program's change after that is shown, unless a field holds what no save wrote.
    makeOtherProgramChange(rom, kRecord, OtherProgramChange::InPlace);
    editor.checkOnceSettled();
    // The signal comes in both rows, since the watcher reports what changed on disk without regard
    // to edits. Whether the window takes it over is checked next.
    QCOMPARE(refreshes.count(), 1);
    // After a written field nothing is left unsaved, so the pointer follows the disk to 06. After
    // the unwritten one the 8 in the box still counts as an edit, and the pointer stays at 29.
    QCOMPARE(pointerLowBox(editor)->text(), written ? QStringLiteral("06") : QStringLiteral("29"));
    QCOMPARE(box->text(), written ? editor.text(field.toLatin1().constData())->text() : QStringLiteral("8"));
}

void DiskChangeTests::burstGivesOneRefresh()
{
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    QSignalSpy refreshes(watcherOf(editor), &RecordWatcher::changed);
    RecordBytes next{};
    for (int byte = 0; byte < kRecordSize; ++byte)
        next[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(0x40 + byte);
    // Type gets a code whose name is looked for below, and Direction one that brings no message,
    // unlike the 9 in unknownDirectionToldOncePerChange. The plain pattern would not give such
    // known codes.
    next[RecordByte::Type] = TypeCode::Object;
    next[RecordByte::Direction] = 6;

    // A tool that writes the record byte by byte, each write 10 ms after the one before; after
    // every write a notification looks at once and the timed check 5 ms later.
    for (int byte = 0; byte < kRecordSize; ++byte) {
        rom.overwriteOnDisk(kStart + byte, next[static_cast<std::size_t>(byte)]);
        editor.checkDisk();
        editor.advanceClock(5ms);
        editor.checkDisk();
        editor.advanceClock(5ms);
        // Seventeen writes 10 ms apart take 170 ms. With the default timings each gap is shorter
        // than the 50 ms settle and the whole burst shorter than the 400 ms longest wait, so no
        // half-written record may be shown yet.
        QCOMPARE(moveNumberBox(editor)->text(), QStringLiteral("36"));
    }
    editor.checkOnceSettled();

    QCOMPARE(refreshes.count(), 1);
    // Byte 4 of the pattern is 0x40 + 4, which is 68 in decimal.
    QCOMPARE(moveNumberBox(editor)->text(), QStringLiteral("68"));
    QCOMPARE(editor.combo(control_name::typeSelector)->currentText(), QStringLiteral("Object"));
    QVERIFY(editor.dialogs.messages.isEmpty());
}

void DiskChangeTests::refreshLeavesKeyboardAlone_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("wholeSelected");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursorAfter");

    // The cursor stays where it was as long as the new text reaches that far. In the Sprite # row
    // it stands at 3, the new text 5 has one character, and so it ends at 1.
    QTest::newRow("cursor inside a box whose text changes") << control_name::moveNumberBox << false << 1 << "70" << 1;
    QTest::newRow("whole text selected, as Tab leaves it") << control_name::moveNumberBox << true << 2 << "70" << 2;
    QTest::newRow("cursor past the end of the shorter text") << control_name::spriteNumberBox << false << 3 << "5" << 1;
    QTest::newRow("cursor in a box that keeps its text") << control_name::textPointerHighBox << false << 1 << "2B" << 1;
}

void DiskChangeTests::refreshLeavesKeyboardAlone()
{
    QFETCH(QString, field);
    QFETCH(bool, wholeSelected);
    QFETCH(int, cursor);
    QFETCH(QString, text);
    QFETCH(int, cursorAfter);
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    editor.window->show();
    // QApplication::focusWidget gives null while no window of the program is active, so the focus
    // check below needs an active window first.
    QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
    QLineEdit* box = editor.window->findChild<QLineEdit*>(field);
    box->setFocus();
    if (wholeSelected)
        box->selectAll();
    else
        box->setCursorPosition(cursor);

    rom.overwriteOnDisk(kStart + RecordByte::MoveNumber, kChangedMoveNumber);
    // The length is given because the second byte is zero: taken as an ordinary C string, the text
    // would end after the 05 and leave the old high byte on disk.
    rom.overwriteOnDisk(kStart + RecordByte::SpriteLow, QByteArrayView("\x05\x00", 2));
    editor.checkOnceSettled();

    QCOMPARE(box->text(), text);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->cursorPosition(), cursorAfter);
    QCOMPARE(box->selectedText(), wholeSelected ? text : QString());
}

// The key stays, so the box is not set again: a new text would be told to assistive tools as the
// key removed and typed anew.
void DiskChangeTests::refreshLeavesTheOffsetAlone()
{
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    QLineEdit* offset = editor.text(control_name::offsetBox);
    // A place inside the five-character key. setText moves the cursor to the end, so a cursor
    // still at 2 after the refresh shows that the box was not set again, even to the same text.
    offset->setCursorPosition(2);

    rom.overwriteOnDisk(kStart + RecordByte::MoveNumber, kChangedMoveNumber);
    editor.checkOnceSettled();

    QCOMPARE(moveNumberBox(editor)->text(), QString::number(kChangedMoveNumber));
    QCOMPARE(offset->text(), QString::fromStdString(recordKey(kRecord)));
    QCOMPARE(offset->cursorPosition(), 2);
}

void DiskChangeTests::unknownDirectionToldOncePerChange()
{
    ShownRecord fixture(TypeCode::Person, 0);
    RomFixture& rom = fixture.rom;
    EditorHarness& editor = fixture.editor;
    const auto messages = [&] { return editor.dialogs.messages.size(); };

    rom.overwriteOnDisk(kStart + RecordByte::Direction, 9);
    editor.checkOnceSettled();
    QCOMPARE(messages(), 1);
    QCOMPARE(editor.dialogs.messages[0].text, QStringLiteral("Direction is screwed!"));
    QCOMPARE(editor.combo(control_name::directionSelector)->currentIndex(), -1);

    // Two looks that must stay silent: one with nothing new on disk, and one where Move # changes
    // while the direction is still the 9 already told of.
    editor.checkOnceSettled();
    rom.overwriteOnDisk(kStart + RecordByte::MoveNumber, kChangedMoveNumber);
    editor.checkOnceSettled();
    QCOMPARE(moveNumberBox(editor)->text(), QStringLiteral("70"));
    QCOMPARE(messages(), 1);

    // Another unknown value is news again, even though the selector showed no entry before and
    // shows none now. The message goes by the byte, not by what the box displays.
    rom.overwriteOnDisk(kStart + RecordByte::Direction, 10);
    editor.checkOnceSettled();
    QCOMPARE(messages(), 2);

    // A pick says it every time.
    editor.pickRecord(kRecord);
    QCOMPARE(messages(), 3);
}

void DiskChangeTests::wokenWithoutTheOtherPath_data()
{
    QTest::addColumn<bool>("timedCheck");
    QTest::addColumn<bool>("notifications");
    QTest::newRow("timed check alone, notifications off") << true << false;
    QTest::newRow("notifications alone, no timed check") << false << true;
}

void DiskChangeTests::wokenWithoutTheOtherPath()
{
    QFETCH(bool, timedCheck);
    QFETCH(bool, notifications);
    RomFixture rom;
    rom.setTellingRecord(kRecord, TypeCode::Person, 0);
    rom.save();
    // The interval of 24 hours keeps the timed check from coming during the test, which leaves the
    // notifications alone to wake the watcher. In the other row they are off and a check every 20
    // ms has to find the change.
    EditorHarness editor(WatchTiming{timedCheck ? 20ms : 24h, 10ms, notifications});
    editor.load(rom.path());
    editor.pickRecord(kRecord);

    // Renamed over first, so that the notifications must follow the new file for the write after it.
    makeOtherProgramChange(rom, kRecord, OtherProgramChange::RenamedOver);
    QTRY_COMPARE(moveNumberBox(editor)->text(), QStringLiteral("70"));
    rom.overwriteOnDisk(kStart + RecordByte::MoveNumber, 71);
    QTRY_COMPARE(moveNumberBox(editor)->text(), QStringLiteral("71"));
    QVERIFY(editor.dialogs.messages.isEmpty());
}

void DiskChangeTests::saveShowsTheDiskInFieldsItLeaves()
{
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    typeInto(editor.text(control_name::spriteNumberBox), QStringLiteral("302"));
    rom.overwriteOnDisk(kStart + RecordByte::EventFlagFirst, 0x44);

    // The lock on: a Person's Event Flag is not written, and its box then shows the disk.
    editor.click(control_name::saveButton);
    QCOMPARE(editor.text(control_name::eventFlagFirstBox)->text(), QStringLiteral("44"));
    // So a save that writes it writes what the other program wrote, without a question.
    editor.trigger(control_name::safetyLockAction);
    typeInto(moveNumberBox(editor), QStringLiteral("34"));
    editor.click(control_name::saveButton);

    QVERIFY(editor.dialogs.confirmations.isEmpty());
    QVERIFY(editor.dialogs.messages.isEmpty());
    const QByteArray record = rom.recordOnDisk(kRecord);
    QCOMPARE(int(uchar(record[RecordByte::EventFlagFirst])), 0x44);
    QCOMPARE(int(uchar(record[RecordByte::MoveNumber])), 34);
    // Sprite # 302 is 0x012E, so its low byte is 0x2E, or 46. It was written by the first save,
    // and the second must not have undone it.
    QCOMPARE(int(uchar(record[RecordByte::SpriteLow])), 302 % 256);
}

void DiskChangeTests::rewriteInPiecesEndsInARefresh()
{
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    // Looked up by object name, so the name set in the window and this one must stay the same. The
    // wait is the time between a refresh that failed and the message about it.
    auto* wait = editor.window->findChild<ClockedWait*>(QStringLiteral("refreshFailureWait"));
    QVERIFY(wait);

    // As cp does: the file cut to nothing, then written anew in pieces.
    rom.cutShortOnDisk(0);
    editor.checkOnceSettled();
    // With the file empty the look has failed and the wait is running, but nothing is told yet.
    // This also proves that the later check for a stopped wait is not met by one that never
    // started.
    QVERIFY(wait->isActive());
    rom.setRecord(kRecord, {{RecordByte::MoveNumber, kChangedMoveNumber}});
    rom.save();
    editor.checkOnceSettled();

    QCOMPARE(moveNumberBox(editor)->text(), QStringLiteral("70"));
    // A refresh that succeeds has to stop the wait. Left running, it would end later and tell of a
    // failure that is already over.
    QVERIFY(!wait->isActive());
    QVERIFY(editor.dialogs.messages.isEmpty());
}

void DiskChangeTests::slowCopyEndsInTheNewRecord_data()
{
    QTest::addColumn<Copy>("copy");
    QTest::newRow("cut to nothing and written anew, as cp does") << Copy::InPlace;
    QTest::newRow("an empty file renamed over it, then written") << Copy::RenamedOver;
    QTest::newRow("removed and written anew") << Copy::RemovedAndWrittenAnew;
}

void DiskChangeTests::slowCopyEndsInTheNewRecord()
{
    QFETCH(Copy, copy);
    if (const char* why = cannotStart(copy))
        QSKIP(why);
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    // Changes the fixture's own bytes, not the file: the pieces of the copy are what bring 70 to
    // the disk. It has to come before startCopy, and the size below has to be read before the file
    // is emptied.
    rom.setRecord(kRecord, {{RecordByte::MoveNumber, kChangedMoveNumber}});
    const qint64 size = rom.fileBytes().size();

    startCopy(rom, copy);
    editor.checkOnceSettled();
    copySlowly(rom, editor, 0, size);

    QCOMPARE(moveNumberBox(editor)->text(), QStringLiteral("70"));
    QVERIFY(editor.dialogs.messages.isEmpty());
    // A wait left over from one of the failed looks during the copy would run out within this time
    // and show its message now.
    editor.advanceClock(kRefreshFailureWait);
    QVERIFY(editor.dialogs.messages.isEmpty());
}

void DiskChangeTests::copyEndingShortIsToldOnceItSettled()
{
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    const QStringList before = editor.shownTexts();

    startCopy(rom, Copy::InPlace);
    editor.checkOnceSettled();
    // Stops right before the record's first byte, so the looks during the copy fail while the file
    // is still growing, and the piece that follows decides what is told.
    copySlowly(rom, editor, 0, kStart);
    // Its last piece, which ends inside the record, comes just before the wait ends, with no look
    // between.
    rom.growOnDisk(kStart + RecordByte::TextPointerLow);
    editor.advanceClock(kRefreshFailureWait);

    QCOMPARE(editor.shownTexts(), before);
    QCOMPARE(editor.dialogs.messages.size(), 1);
    // The file now ends after byte 8, so the first byte that cannot be read is byte 9. The message
    // must name the place as it is when the wait ends: at the last look even byte 0 was still past
    // the end.
    QCOMPARE(editor.dialogs.messages[0].text,
             QStringLiteral("Record F8BEB cannot be shown: offset F8BF4 (byte 9 of record F8BEB) lies past the "
                            "end of the file."));
    // What it told of is no change to tell of again.
    editor.checkOnceSettled();
    editor.advanceClock(kRefreshFailureWait);
    QCOMPARE(editor.dialogs.messages.size(), 1);
}

void DiskChangeTests::nothingWhileAModalDialogIsOpen()
{
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    editor.window->show();
    QDialog question(editor.window.get());
    question.setModal(true);
    question.show();
    QTRY_COMPARE(QApplication::activeModalWidget(), &question);

    makeOtherProgramChange(rom, kRecord, OtherProgramChange::InPlace);
    // An unknown direction on top of the other change, so that a refresh behind the dialog would
    // give itself away twice: by a new Move # and by a message.
    rom.overwriteOnDisk(kStart + RecordByte::Direction, 9);
    editor.checkOnceSettled();
    QCOMPARE(moveNumberBox(editor)->text(), QStringLiteral("36"));
    QVERIFY(editor.dialogs.messages.isEmpty());

    question.close();
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    // Nothing has been written since the dialog opened, so this look finds the change only if the
    // earlier one did not mark it as seen. The single message is the one about the direction.
    editor.checkOnceSettled();
    QCOMPARE(moveNumberBox(editor)->text(), QStringLiteral("70"));
    QCOMPARE(editor.dialogs.messages.size(), 1);
}

void DiskChangeTests::partialSelectionSurvivesARefreshOfAnotherField()
{
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    editor.window->show();
    QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
    QLineEdit* box = editor.text(control_name::textPointerHighBox);
    box->setFocus();
    // Selects the B of 2B. Setting a QLineEdit's text drops its selection, so a refresh has to
    // leave alone a box whose field did not change.
    box->setSelection(1, 1);

    rom.overwriteOnDisk(kStart + RecordByte::MoveNumber, kChangedMoveNumber);
    editor.checkOnceSettled();

    QCOMPARE(moveNumberBox(editor)->text(), QStringLiteral("70"));
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->selectionStart(), 1);
    QCOMPARE(box->selectedText(), QStringLiteral("B"));
}

void DiskChangeTests::refreshKeepsTheSelectionForTheNextKey_data()
{
    // Sprite #, whose box takes three typed digits, and the selection as setSelection takes it: a
    // negative length selects to the left of start, leaving the cursor at the selection's start.
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("written");
    QTest::addColumn<QString>("selectedAfter");
    QTest::addColumn<int>("cursorAfter");
    QTest::addColumn<QString>("typedAfter"); // the text once 4 is typed

    // The selection is kept by position. In 517 the last digit is selected; in 777 the same place
    // is selected again, and typing 4 there gives 774. In the next two rows the new text is
    // shorter, so the selection is cut at its end or vanishes.
    QTest::newRow("a selection inside the new text") << 517 << 2 << 1 << 777 << "7" << 3 << "774";
    QTest::newRow("a selection partly past the new text's end") << 517 << 1 << 2 << 77 << "7" << 2 << "74";
    QTest::newRow("a selection wholly past the new text's end") << 517 << 2 << 1 << 5 << "" << 1 << "54";
    QTest::newRow("the whole text selected") << 517 << 0 << 3 << 777 << "777" << 3 << "4";
    // Starting at 3 and going two to the left selects 17 with the cursor at 1. The cursor has to
    // stay on that side, since a later Shift and arrow key moves the end where the cursor is.
    QTest::newRow("selected from the right, the cursor at its start") << 517 << 3 << -2 << 770 << "70" << 1 << "74";
    QTest::newRow("the cursor alone") << 51 << 1 << 0 << 77 << "" << 1 << "747";
    // Here the new text already has the three digits the box takes, so with a bare cursor the next
    // key would be refused. The refresh selects the whole text instead, and typing 4 replaces it.
    QTest::newRow("the cursor alone, in a new text that fills the box") << 51 << 2 << 0 << 777 << "777" << 3 << "4";
}

void DiskChangeTests::refreshKeepsTheSelectionForTheNextKey()
{
    QFETCH(int, shown);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, written);
    QFETCH(QString, selectedAfter);
    QFETCH(int, cursorAfter);
    QFETCH(QString, typedAfter);
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    writeSpriteNumber(rom, static_cast<std::uint16_t>(shown));
    // The pick reads the starting number from the disk. It also makes it the state that the second
    // write is a change from, so the refresh below is the only thing that alters the box.
    editor.pickRecord(kRecord);
    editor.window->show();
    QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
    QLineEdit* box = editor.text(control_name::spriteNumberBox);
    box->setFocus();
    box->setSelection(start, length);

    writeSpriteNumber(rom, static_cast<std::uint16_t>(written));
    editor.checkOnceSettled();

    QCOMPARE(box->text(), QString::number(written));
    QCOMPARE(box->selectedText(), selectedAfter);
    QCOMPARE(box->cursorPosition(), cursorAfter);
    QTest::keyClick(box, Qt::Key_4);
    QCOMPARE(box->text(), typedAfter);
}

void DiskChangeTests::focusStaysWhenARefreshClosesItsBox()
{
    ShownRecord fixture(TypeCode::Item, 0);
    auto& [rom, editor] = fixture;
    editor.window->show();
    QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
    QLineEdit* itemNumber = editor.text(control_name::itemNumberBox);
    QVERIFY(itemNumber->isEnabled());
    itemNumber->setFocus();

    // A Person's Item # is closed while the lock is on.
    rom.overwriteOnDisk(kStart + RecordByte::Type, TypeCode::Person);
    editor.checkOnceSettled();

    QCOMPARE(editor.combo(control_name::typeSelector)->currentText(), QStringLiteral("Person"));
    // Qt moves the focus away from a widget that is disabled while it has it, and the user's next
    // keys would land in another field. The box is therefore made read-only for as long as it
    // keeps the focus.
    QCOMPARE(QApplication::focusWidget(), itemNumber);
    QVERIFY(itemNumber->isReadOnly());
    // Closed as soon as the keyboard leaves it.
    moveNumberBox(editor)->setFocus();
    // Leaving the box swaps the temporary state for the real one: disabled, and with read-only
    // taken back, so that it can be typed into when it is next enabled.
    QVERIFY(!itemNumber->isEnabled());
    QVERIFY(!itemNumber->isReadOnly());
}

void DiskChangeTests::defaultTimings()
{
    // Other times are chosen to fit these: kRefreshFailureWait is ten settles of 50 ms, and the
    // steps in burstGivesOneRefresh and copySlowly are measured against them. Changing a default
    // means checking those too.
    const WatchTiming timing;
    QCOMPARE(timing.checkInterval, 250ms);
    QCOMPARE(timing.settle, 50ms);
    QVERIFY(timing.notifications);
    QCOMPARE(timing.longestWait, 400ms);
}

void DiskChangeTests::fifoAtThePathIsToldNotOpened()
{
    if (const char* why = RomFixture::cannotReplace(RomFixture::Replacement::Fifo))
        QSKIP(why);
    ShownRecord fixture(TypeCode::Person, 0);
    auto& [rom, editor] = fixture;
    const QStringList before = editor.shownTexts();
    QVERIFY(QFile::remove(rom.path()));
    // Opening a FIFO to write blocks until someone opens it to read. The writer thus serves as a
    // detector: if the editor opened the path, the writer would come out of its wait.
    const BlockedFifoOpener writer(rom.path(), BlockedFifoOpener::End::Writer);
    QTRY_VERIFY(writer.waitsInOpen());

    editor.checkOnceSettled();

    QCOMPARE(editor.shownTexts(), before);
    // Told once the file has had time to settle, and the writer still waits.
    editor.advanceClock(kRefreshFailureWait);
    QCOMPARE(editor.dialogs.messages.size(), 1);
    QVERIFY(writer.waitsInOpen());
    QCOMPARE(editor.dialogs.messages[0].text,
             QStringLiteral("Record F8BEB cannot be shown: %1 was replaced or removed, and now it is not a regular "
                            "file.")
                 .arg(QDir::toNativeSeparators(rom.path())));
}

void DiskChangeTests::streamOfWritesIsShownWhileItGoesOn()
{
    RomFixture rom;
    rom.setTellingRecord(kRecord, TypeCode::Person, 0);
    rom.save();
    EditorHarness editor{WatchTiming{}};
    editor.load(rom.path());
    editor.pickRecord(kRecord);
    QSignalSpy refreshes(watcherOf(editor), &RecordWatcher::changed);

    // Another program writes Move # in a tight loop, 100 to 199 over and over, while the editor's
    // event loop runs. Bounded by the writes, not by time: a watch that waits for the stream to end
    // would see all of them and refresh never.
    constexpr int kMostWrites = 1'000'000;
    int writes = 0;
    // Two refreshes are asked for because one could come from the start of the stream alone. The
    // second shows that the watcher goes on reporting while the writes continue.
    while (refreshes.count() < 2 && writes < kMostWrites) {
        rom.overwriteOnDisk(kStart + RecordByte::MoveNumber, static_cast<std::uint8_t>(100 + writes % 100));
        ++writes;
        QCoreApplication::processEvents();
    }

    QCOMPARE(refreshes.count(), 2);
    const int shown = moveNumberBox(editor)->text().toInt();
    // The record began with 36, so a number from 100 to 199 must come from the stream. Which one
    // it is depends on when the look fell, and so it is not checked.
    QVERIFY2(shown >= 100 && shown < 200, qPrintable(moveNumberBox(editor)->text()));
    QVERIFY(editor.dialogs.messages.isEmpty());
}

void DiskChangeTests::followsThroughFoldersAndLinks_data()
{
    QTest::addColumn<PathChange>("change");
    QTest::newRow("the image renamed away, then another put at its path") << PathChange::ImageRenamedAway;
    QTest::newRow("its folder renamed away, then a new folder with an image") << PathChange::FolderRenamedAway;
    QTest::newRow("its folder removed, then made anew with an image") << PathChange::FolderRemoved;
    QTest::newRow("a link's target in another folder removed, then written anew")
        << PathChange::LinkTargetRemovedAndWrittenAnew;
    QTest::newRow("a link turned to an image in a third folder that is not there yet") << PathChange::LinkRetargeted;
}

void DiskChangeTests::followsThroughFoldersAndLinks()
{
    QFETCH(PathChange, change);
    const bool throughLink =
        change == PathChange::LinkTargetRemovedAndWrittenAnew || change == PathChange::LinkRetargeted;
#ifdef _WIN32
    if (throughLink)
        QSKIP("links are not followed on Windows");
#endif
    if (change == PathChange::FolderRemoved && deletedNamesStayWhileOpen())
        QSKIP(kDeletedNamesStay);
    RomFixture rom;
    rom.setTellingRecord(kRecord, TypeCode::Person, 0);
    rom.save();
    // Not saved, so there is no file at its path yet. A link turned to it leads nowhere until the
    // second step writes an image there.
    const RomFixture third;
    const QTemporaryDir base;
    const QString folder = base.filePath(QStringLiteral("roms"));
    const QString image = folder + QStringLiteral("/game.smc");
    QVERIFY(QDir().mkpath(folder));
    if (throughLink)
        QVERIFY(QFile::link(rom.path(), image));
    else
        writeFile(image, rom.fileBytes());
    // The file system's own notifications, on the real clock.
    EditorHarness editor{WatchTiming{}};
    editor.load(image);
    editor.pickRecord(kRecord);
    // Followed by its notifications from now on: the look that comes after they are set is past.
    overwriteAt(image, kStart + RecordByte::MoveNumber, 37);
    QTRY_COMPARE_WITH_TIMEOUT(moveNumberBox(editor)->text(), QStringLiteral("37"), kNotifiedWithinMs);

    switch (change) {
    case PathChange::ImageRenamedAway:
        QVERIFY(QFile::rename(image, base.filePath(QStringLiteral("away.smc"))));
        break;
    case PathChange::FolderRenamedAway:
        QVERIFY(QDir().rename(folder, base.filePath(QStringLiteral("away"))));
        break;
    case PathChange::FolderRemoved:
        QVERIFY(QDir(folder).removeRecursively());
        break;
    case PathChange::LinkTargetRemovedAndWrittenAnew:
        QVERIFY(QFile::remove(rom.path()));
        break;
    case PathChange::LinkRetargeted: {
        // The new link is made beside the old one and renamed over it, so the path changes from
        // one link to the other without a moment in between when no link is there.
        const QString next = folder + QStringLiteral("/next.smc");
        QVERIFY(QFile::link(third.path(), next));
        QVERIFY(renameOver(next, image));
        break;
    }
    }
    // While nothing is at the path, the window says so once the file has had time to come back, as
    // for any image that is gone.
    QTRY_COMPARE_WITH_TIMEOUT(editor.dialogs.messages.size(), 1, kNotifiedWithinMs);
    const bool folderGone = change == PathChange::FolderRenamedAway || change == PathChange::FolderRemoved;
    // The reason depends on how much of the path is gone: with the folder missing the system may
    // give another one than with just the file or the link's target missing.
    QCOMPARE(editor.dialogs.messages[0].text,
             QStringLiteral("Record F8BEB cannot be shown: %1 was replaced or removed, and now it cannot be "
                            "opened: %2.")
                 .arg(QDir::toNativeSeparators(image), folderGone ? noFolderThereReason() : nothingThereReason()));
    // While nothing can be read, the window goes on showing the last record it had instead of
    // emptying its boxes.
    QCOMPARE(moveNumberBox(editor)->text(), QStringLiteral("37"));

    rom.setRecord(kRecord, {{RecordByte::MoveNumber, kChangedMoveNumber}});
    switch (change) {
    case PathChange::ImageRenamedAway:
    case PathChange::FolderRenamedAway:
    case PathChange::FolderRemoved:
        // Saved first because fileBytes reads the fixture's file, and this brings the new 70 into
        // it. mkpath also succeeds when the folder is still there, as it is when the image alone
        // was renamed away.
        rom.save();
        QVERIFY(QDir().mkpath(folder));
        writeFile(image, rom.fileBytes());
        break;
    case PathChange::LinkTargetRemovedAndWrittenAnew:
        // Writing the target again is enough: the link was not touched and leads to an image once
        // more. The editor has to notice this although nothing changed in the folder it loaded
        // from.
        rom.save();
        break;
    case PathChange::LinkRetargeted:
        rom.save();
        writeFile(third.path(), rom.fileBytes());
        break;
    }
    QTRY_COMPARE_WITH_TIMEOUT(moveNumberBox(editor)->text(), QStringLiteral("70"), kNotifiedWithinMs);
    // The new file is followed too.
    overwriteAt(image, kStart + RecordByte::MoveNumber, 71);
    QTRY_COMPARE_WITH_TIMEOUT(moveNumberBox(editor)->text(), QStringLiteral("71"), kNotifiedWithinMs);
    // Still the one message from the time when the path led nowhere. The image's return shows in
    // the boxes and is not announced by a dialog.
    QCOMPARE(editor.dialogs.messages.size(), 1);
}

// The test class is declared in a source file, so the code that moc generates for its Q_OBJECT has
// to be included here, below the class.
QTEST_MAIN(DiskChangeTests)
#include "disk_change_tests.moc"
