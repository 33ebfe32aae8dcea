/*
 * Drives the whole editor through its load command and checks what the user then sees: the
 * selector, the boxes, the enabled controls and the messages. Each test saves one or more ROM
 * fixtures, starts an EditorHarness with its own program folder, and calls load() with the path
 * that the file dialog is to answer. A load either replaces everything shown or, on a cancel or a
 * failure, leaves the editor as it was. Counting descriptors shows which image the editor still
 * holds open. Changes to the name list must come before the load that is meant to read them.
 */
#include "combo_entries.h"
#include "editor_harness.h"
#include "shown_record.h"

#include "app_identity.h"
#include "control_names.h"
#include "record_table.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace mordwick;

namespace {

class LoadTests : public QObject {
    Q_OBJECT

private slots:
    void loadFillsSelectorAndShowsRecordZero();
    void entriesTakeLineSpriteNumberPlusTwo();
    void nameListComesFromProgramFolder();
    void cancelChangesNothing();
    void failures_data();
    void failures();
    void secondLoadReplacesFirst();
    void specialFilesAreRefusedAtOnce_data();
    void specialFilesAreRefusedAtOnce();
};

void LoadTests::loadFillsSelectorAndShowsRecordZero()
{
    ShownRecord fixture;
    // These names refer to the fixture's own members. Its image is already loaded by now, which is
    // why one file dialog has been counted.
    auto& [rom, editor] = fixture;

    QCOMPARE(editor.dialogs.fileDialogs, 1);
    QCOMPARE(editor.dialogs.lastFileDialogTitle, QStringLiteral("Open ROM"));
    QCOMPARE(editor.dialogs.lastFileDialogFilter, QStringLiteral("SNES ROM (*.smc)"));
    QVERIFY(editor.dialogs.messages.isEmpty());

    QCOMPARE(editor.combo(control_name::spriteNameSelector)->count(), 1582);
    QCOMPARE(editor.combo(control_name::spriteNameSelector)->currentIndex(), 0);
    QCOMPARE(editor.text(control_name::offsetBox)->text(), QStringLiteral("F8B96"));
    QCOMPARE(editor.window->offsetKeys().size(), std::size_t{1582});
    QCOMPARE(editor.window->offsetKeys()[1581], std::string("FF493"));

    for (const char* name :
         {control_name::spriteNumberBox, control_name::textPointerHighBox, control_name::textPointerMiddleBox,
          control_name::textPointerLowBox, control_name::moveNumberBox, control_name::saveButton,
          control_name::spriteNameSelector, control_name::typeSelector, control_name::directionSelector,
          control_name::randomOffsetButton})
        QVERIFY2(editor.window->findChild<QWidget*>(QLatin1String(name))->isEnabled(), name);
    // The offset box stays disabled even with a record shown, unlike the boxes above.
    QVERIFY(!editor.text(control_name::offsetBox)->isEnabled());
    QVERIFY(editor.action(control_name::gotoAction)->isEnabled());
    QVERIFY(editor.action(control_name::safetyLockAction)->isEnabled());
    QVERIFY(editor.action(control_name::safetyLockAction)->isChecked());
    QCOMPARE(openDescriptorsTo(rom.path()), 1);
    QCOMPARE(openDescriptorsTo(editor.programFolder() + "/outside.txt"), 0);
}

void LoadTests::entriesTakeLineSpriteNumberPlusTwo()
{
    RomFixture rom;
    rom.setSpriteNumber(0, 0);
    rom.setSpriteNumber(1, 926);
    rom.setSpriteNumber(2, 926);
    rom.setSpriteNumber(3, 927);
    // 40000 is above 32767, so it would turn negative if the number were read as signed 16-bit; it
    // must simply find no line.
    rom.setSpriteNumber(4, 40000);
    // 261 is 0105 in hexadecimal, so both bytes count: the low byte alone would give Name 5.
    rom.setSpriteNumber(5, 261);
    rom.save();
    EditorHarness editor;
    editor.load(rom.path());

    const QStringList shown = comboEntries(*editor.combo(control_name::spriteNameSelector));
    QCOMPARE(shown[0], QStringLiteral("Name 0"));
    QCOMPARE(shown[1], QStringLiteral("Name 926"));
    QCOMPARE(shown[2], QStringLiteral("Name 926")); // a duplicate still stands for its own record
    QCOMPARE(shown[3], QString());                  // no line names sprite 927
    QCOMPARE(shown[4], QString());
    QCOMPARE(shown[5], QStringLiteral("Name 261"));
    QVERIFY(!shown.contains(QStringLiteral("Sprite names"))); // line 1 is never shown
    QVERIFY(editor.dialogs.messages.isEmpty());

    // Records 1 and 2 show the same text, so only the position can tell them apart. Record 2 lies
    // 2 * 17 = 34 bytes, or 22 hexadecimal, after F8B96, which gives F8BB8.
    editor.pickRecord(2);
    QCOMPARE(editor.text(control_name::offsetBox)->text(), QStringLiteral("F8BB8"));
}

void LoadTests::nameListComesFromProgramFolder()
{
    RomFixture rom;
    rom.save();
    EditorHarness editor;
    // Lists beside the image and in the current folder are not the program's.
    writeNameList(rom.folder(), "H\r\nBeside the image\r\n");
    // The current folder belongs to the whole process, so it is put back before the comparison,
    // which may return early.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(rom.folder()));
    editor.load(rom.path());
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(editor.combo(control_name::spriteNameSelector)->itemText(0), QStringLiteral("Name 0"));
}

void LoadTests::cancelChangesNothing()
{
    RomFixture rom;
    rom.save();
    EditorHarness editor;
    // An empty path is what a file dialog gives when it is cancelled.
    editor.load(QString());
    QCOMPARE(editor.dialogs.fileDialogs, 1);
    QVERIFY(editor.dialogs.messages.isEmpty());
    QCOMPARE(openDescriptorsTo(rom.path()), 0);
    QVERIFY(!editor.combo(control_name::spriteNameSelector)->isEnabled());

    editor.load(rom.path());
    // A cancel after a good load must keep that image open and its entries in the selector.
    editor.load(QString());
    QVERIFY(editor.dialogs.messages.isEmpty());
    QCOMPARE(openDescriptorsTo(rom.path()), 1);
    QCOMPARE(editor.combo(control_name::spriteNameSelector)->count(), 1582);
}

enum class Failure { MissingImage, FolderAsImage, ShortImage, MissingNameList, LongNameList };

void LoadTests::failures_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<bool>("afterEarlierLoad");
    QTest::addColumn<QString>("reason");

    const struct {
        const char* name;
        Failure failure;
        const char* reason;
    } table[] = {
        {"image cannot be opened", Failure::MissingImage, "cannot be opened"},
        {"image is a folder", Failure::FolderAsImage, "not a regular file"},
        {"image too short for the table", Failure::ShortImage, "too short"},
        {"name list missing", Failure::MissingNameList, "missing from the program's folder"},
        {"name list of 929 lines", Failure::LongNameList, "more than 928 lines"},
    };
    // Each fault is tried on a fresh editor and again over a loaded image, so the five table lines
    // give ten rows. The reason is only a part of the message, which also holds the path.
    for (const auto& row : table)
        for (bool later : {false, true})
            QTest::addRow("%s, %s", row.name, later ? "later load" : "first load")
                << row.failure << later << QString::fromLatin1(row.reason);
}

void LoadTests::failures()
{
    QFETCH(Failure, failure);
    QFETCH(bool, afterEarlierLoad);
    QFETCH(QString, reason);

    RomFixture earlier;
    // Sprite number 7 marks the earlier image: its first entry is Name 7, while the other
    // fixture's record 0 would give Name 0.
    earlier.setSpriteNumber(0, 7);
    earlier.save();
    RomFixture bad(failure == Failure::ShortImage ? kTableEnd - 1 : 0);
    // In these two cases nothing is saved: one needs a path without a file, the other uses the
    // fixture's folder itself as the image.
    if (failure != Failure::MissingImage && failure != Failure::FolderAsImage)
        bad.save();
    const QString badPath = failure == Failure::FolderAsImage ? bad.folder() : bad.path();

    EditorHarness editor;
    if (afterEarlierLoad) {
        editor.load(earlier.path());
        // An edit that has not been saved, to show that a failed load does not refresh the boxes.
        editor.text(control_name::moveNumberBox)->setText(QStringLiteral("99"));
    }
    // The list is spoiled only after the earlier load, which needs a usable one.
    if (failure == Failure::MissingNameList)
        QVERIFY(QFile::remove(editor.programFolder() + "/outside.txt"));
    if (failure == Failure::LongNameList)
        editor.setNameList(numberedNameList(929));

    editor.load(badPath);

    QCOMPARE(editor.dialogs.messages.size(), 1);
    const auto& message = editor.dialogs.messages[0];
    QCOMPARE(message.caption, applicationTitle());
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(badPath)), qPrintable(message.text));
    QVERIFY2(message.text.contains(reason), qPrintable(message.text));
    // Looks at bad.path() even when the folder was the path given; in that case no file was saved
    // there, so the count is 0 anyway.
    QCOMPARE(openDescriptorsTo(bad.path()), 0);

    if (afterEarlierLoad) {
        QCOMPARE(openDescriptorsTo(earlier.path()), 1);
        QCOMPARE(editor.combo(control_name::spriteNameSelector)->count(), 1582);
        QCOMPARE(editor.combo(control_name::spriteNameSelector)->itemText(0), QStringLiteral("Name 7"));
        QCOMPARE(editor.text(control_name::moveNumberBox)->text(), QStringLiteral("99"));
        // Picking a record must still give the earlier image's data, so the failed load may not
        // have swapped the image behind the selector.
        editor.pickRecord(0);
        QCOMPARE(editor.text(control_name::spriteNumberBox)->text(), QStringLiteral("7"));
    } else {
        // With no earlier load, the editor must look as it does at the start: no keys, no entries,
        // controls disabled.
        QVERIFY(editor.window->offsetKeys().empty());
        QCOMPARE(editor.combo(control_name::spriteNameSelector)->count(), 0);
        for (const char* name :
             {control_name::spriteNumberBox, control_name::spriteNameSelector, control_name::typeSelector,
              control_name::randomOffsetButton, control_name::saveButton})
            QVERIFY2(!editor.window->findChild<QWidget*>(QLatin1String(name))->isEnabled(), name);
        QVERIFY(!editor.action(control_name::gotoAction)->isEnabled());
        QVERIFY(!editor.action(control_name::safetyLockAction)->isEnabled());
        QVERIFY(editor.text(control_name::offsetBox)->text().isEmpty());
    }
}

void LoadTests::secondLoadReplacesFirst()
{
    RomFixture first;
    first.setSpriteNumber(0, 1);
    first.save();
    RomFixture second;
    second.setSpriteNumber(0, 2);
    // Move number 42 shows that the boxes, and not just the selector, come from the second image.
    second.setRecord(0, {{RecordByte::MoveNumber, 42}});
    second.save();
    EditorHarness editor;
    editor.load(first.path());
    editor.trigger(control_name::safetyLockAction); // the lock keeps its state across loads
    // Rewritten between the loads, so the second load has to read the list afresh. A, B and C are
    // sprites 0, 1 and 2: record 0 holds 2 and shows C, record 1 holds 0 and shows A.
    editor.setNameList("Other list\r\nA\r\nB\r\nC\r\n");

    editor.load(second.path());

    QCOMPARE(editor.combo(control_name::spriteNameSelector)->count(), 1582);
    QCOMPARE(editor.combo(control_name::spriteNameSelector)->itemText(0), QStringLiteral("C"));
    QCOMPARE(editor.combo(control_name::spriteNameSelector)->itemText(1), QStringLiteral("A"));
    QCOMPARE(editor.text(control_name::moveNumberBox)->text(), QStringLiteral("42"));
    QCOMPARE(openDescriptorsTo(first.path()), 0);
    QCOMPARE(openDescriptorsTo(second.path()), 1);
    QVERIFY(!editor.action(control_name::safetyLockAction)->isChecked());
    // This field is enabled only with the lock off, so it shows that the lock's state was also
    // applied to the new record.
    QVERIFY(editor.text(control_name::otherItemDataThirdBox)->isEnabled());
}

// Files that could stall a reader or feed it without end: opening a FIFO to read normally waits
// for a writer, and /dev/zero never reaches an end.
enum class SpecialFile { FifoImage, FifoNameList, NameListLinkedToDevZero, SparseNameList };

void LoadTests::specialFilesAreRefusedAtOnce_data()
{
    QTest::addColumn<SpecialFile>("special");
    QTest::addColumn<QString>("reason");

    QTest::newRow("FIFO as the image") << SpecialFile::FifoImage << "it is not a regular file.";
    QTest::newRow("FIFO as the name list") << SpecialFile::FifoNameList << "it is not a regular file.";
    QTest::newRow("name list linked to /dev/zero") << SpecialFile::NameListLinkedToDevZero
                                                   << "it is not a regular file.";
    // The limit of 262144 bytes leaves about 282 bytes for each of 928 lines; 64 MiB is 67108864
    // bytes.
    QTest::newRow("sparse name list of 64 MiB")
        << SpecialFile::SparseNameList << "it is larger than 262144 bytes, more than any list of 928 names needs.";
}

void LoadTests::specialFilesAreRefusedAtOnce()
{
    QFETCH(SpecialFile, special);
    QFETCH(QString, reason);
    // The sparse list needs only a resize, so that row also runs on systems without FIFOs and
    // /dev/zero.
    if (special != SpecialFile::SparseNameList && !systemHasPosixSpecialFiles())
        QSKIP(kNoPosixSpecialFiles);
    RomFixture rom;
    // The FIFO takes the image's own path, so the fixture must not save a regular file there.
    if (special == SpecialFile::FifoImage)
        makeFifo(rom.path());
    else
        rom.save();
    EditorHarness editor;
    const QString list = editor.programFolder() + "/outside.txt";
    // The usual list has to go first, since neither a FIFO nor a link can be made at a path
    // already in use.
    if (special == SpecialFile::FifoNameList || special == SpecialFile::NameListLinkedToDevZero)
        QVERIFY(QFile::remove(list));
    if (special == SpecialFile::FifoNameList)
        makeFifo(list);
    if (special == SpecialFile::NameListLinkedToDevZero)
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), list));
    // Resizing extends the list without writing the added bytes, so the row stays quick in spite
    // of the size.
    if (special == SpecialFile::SparseNameList)
        QVERIFY(QFile::resize(list, qint64{64} << 20));

    editor.load(rom.path());

    QCOMPARE(editor.dialogs.messages.size(), 1);
    const QString message = editor.dialogs.messages[0].text;
    // A fault in the image names one path, a fault in the list names both. Passing the texts in a
    // single arg() call keeps a %1 or %2 inside a path from being taken for a marker.
    const QString expected = special == SpecialFile::FifoImage
                                 ? QStringLiteral("Cannot load %1: %2").arg(QDir::toNativeSeparators(rom.path()), reason)
                                 : QStringLiteral("Cannot load %1: the sprite name list %2 cannot be used: %3")
                                       .arg(QDir::toNativeSeparators(rom.path()), QDir::toNativeSeparators(list), reason);
    QCOMPARE(message, expected);
    QCOMPARE(openDescriptorsTo(rom.path()), 0);
    QVERIFY(!editor.combo(control_name::spriteNameSelector)->isEnabled());
    QCOMPARE(editor.combo(control_name::spriteNameSelector)->count(), 0);
}

}

// The editor's window is made of widgets, so these tests need a full QApplication.
QTEST_MAIN(LoadTests)

#include "load_tests.moc"
