// An import makes the image's table what the file says and changes nothing else, writes only
// into the file it read, all or none, and a dry run only tells.
#include "messages.h"
#include "rom_fixture.h"
#include "rom_error.h"
#include "table_changes.h"
#include "table_import.h"
#include "tool_run.h"

#include <QFile>
#include <QTest>

using namespace mordwick;

// Runs the tool's import on made-up ROM images, then compares the bytes on disk, the exit codes
// and the messages. Some tests run the whole command through ToolFolder::run; those that need the
// file to change in between call planImport, alter the file, then hand the plan to applyImport.
// The table file has to exist before the plan, and the plan before the disturbance. Many of the
// tables come from tableWith, which exports a changed copy of an image. The declaration here lets
// a replacement kind be fetched from a test data row.
Q_DECLARE_METATYPE(RomFixture::Replacement)

namespace {

// The exported table of an image with the given bytes changed, each {offset, value}.
QByteArray tableWith(const ToolFolder& folder, QByteArray image, std::initializer_list<std::pair<qint64, int>> changes)
{
    // The image came by value, so the caller keeps its own bytes. Values are given as int and
    // narrowed to one byte.
    for (const auto& [offset, value] : changes)
        image[static_cast<qsizetype>(offset)] = static_cast<char>(value);
    // A call overwrites changed.smc in the folder and leaves it there; fifoRefusedUnwaited later
    // uses it as an import target.
    folder.write("changed.smc", image);
    return QByteArray::fromStdString(folder.run({"export", folder.file("changed.smc")}).out);
}

// How many bytes the plan's change set writes.
int bytesWritten(const ImportPlan& plan)
{
    // Entries for which writes() is false are not counted, so the result can be smaller than the
    // size of the list.
    const std::vector<ByteChange> changes = plan.changes.changes();
    return static_cast<int>(
        std::count_if(changes.begin(), changes.end(), [](const ByteChange& change) { return change.writes(); }));
}

}

// The tests build their own ToolFolder and images, so none needs files left by another. A slot
// ending in _data only supplies the rows for the slot named without that ending.
class ImportTests : public QObject {
    Q_OBJECT

private slots:
    void anotherImagesTable();
    void headeredAndPlainCopiesAgree_data();
    void headeredAndPlainCopiesAgree();
    void dryRunTellsAndWritesNothing();
    void imageReplacedAfterTheRead_data();
    void imageReplacedAfterTheRead();
    void cutShortImageIsRefusedWhole();
    void fifoRefusedUnwaited();
    void secondImportOfAnotherTableIsRefused();
    void changeMadeAfterTheReadIsNamed();
    void nothingToWriteIntoAReadOnlyImage();
};

void ImportTests::anotherImagesTable()
{
    RandomImages images(2727);
    const ToolFolder folder;
    // Each round writes nearly every byte of the table, one open each: slow under Wine.
    for (int round = 0; round < 2; ++round) {
        // The 777 bytes past the table give the last part of the check something to compare, so a
        // write beyond kTableEnd would show.
        const QByteArray mine = images.next(kTableEnd + 777);
        const QByteArray other = images.next(kTableEnd);
        folder.write("mine.smc", mine);
        folder.write("other.smc", other);
        folder.write("other.tsv", QByteArray::fromStdString(folder.run({"export", folder.file("other.smc")}).out));
        const ToolRun run = folder.run({"import", folder.file("mine.smc"), folder.file("other.tsv")});
        QCOMPARE(run.code, int{kExitDone});
        QVERIFY(run.out.empty());
        // How many bytes differ depends on the images, so only the text around the count is
        // checked.
        QVERIFY2(run.err.starts_with("mordwick-table: wrote ") && run.err.ends_with(" of " + folder.file("mine.smc") + "\n"),
                 run.err.c_str());
        const QByteArray now = folder.read("mine.smc");
        QCOMPARE(now.size(), mine.size());
        QVERIFY(tableBytes(now) == tableBytes(other));
        QVERIFY(now.first(kTableStart) == mine.first(kTableStart));
        QVERIFY(now.sliced(kTableEnd) == mine.sliced(kTableEnd));
        // The two files still differ in length by 777 bytes, so kExitDone here shows that diff
        // compares the tables and not the files.
        QCOMPARE(folder.run({"diff", folder.file("mine.smc"), folder.file("other.smc")}).code, int{kExitDone});
    }
}

void ImportTests::headeredAndPlainCopiesAgree_data()
{
    // Where the table lies in the file that the import writes into.
    QTest::addColumn<bool>("headered");
    QTest::addColumn<qint64>("tableInFile");
    QTest::newRow("into the copy without the header: at F8B96") << false << qint64{0xF8B96};
    // The copier header is 512 bytes, 200 in hex: F8B96 + 200 = F8D96.
    QTest::newRow("into the copy with a copier header: at F8D96") << true << qint64{0xF8D96};
}

void ImportTests::headeredAndPlainCopiesAgree()
{
    // One ROM of 1 MiB, once as it is and once after 512 bytes of copier header: the same table,
    // the same keys, each at its own place in its file.
    QFETCH(bool, headered);
    QFETCH(qint64, tableInFile);
    RandomImages images(4096);
    const QByteArray rom = images.next(0x100000);
    const QByteArray header(512, '\x5A');
    const ToolFolder folder;
    folder.write("plain.smc", rom);
    folder.write("headered.smc", header + rom);
    const ToolRun plainExport = folder.run({"export", folder.file("plain.smc")});
    // Only this export names its format, so the equality below also shows that tsv is what export
    // gives by default.
    const ToolRun headeredExport = folder.run({"export", folder.file("headered.smc"), "--format", "tsv"});
    QCOMPARE(headeredExport.code, int{kExitDone});
    QVERIFY(headeredExport.out == plainExport.out);
    // The key is the offset in the ROM without the header: F8B96 + 1581 records of 17 bytes =
    // FF493. In the headered file that record lies at FF693.
    QVERIFY(QString::fromStdString(headeredExport.out).contains("\nFF493\t1581\t"));
    QCOMPARE(folder.run({"diff", folder.file("plain.smc"), folder.file("headered.smc")}).code, int{kExitDone});

    // Another table, exported from a third image, imported into one of the two.
    const QByteArray other = images.next(kTableEnd);
    folder.write("other.smc", other);
    folder.write("other.tsv", QByteArray::fromStdString(folder.run({"export", folder.file("other.smc")}).out));
    const QString target = headered ? "headered.smc" : "plain.smc";
    const QByteArray before = folder.read(target);
    const ToolRun run = folder.run({"import", folder.file(target), folder.file("other.tsv")});
    QCOMPARE(run.code, int{kExitDone});
    QVERIFY2(run.err.starts_with("mordwick-table: wrote "), run.err.c_str());

    // The expected file is the old one with the table replaced by as many bytes, so nothing
    // shifts. Comparing whole files also catches a write into the header or past the table.
    QByteArray expected = before;
    expected.replace(tableInFile, kTableEnd - kTableStart, tableBytes(other));
    QVERIFY(folder.read(target) == expected);
    const ToolRun diff = folder.run({"diff", folder.file("other.smc"), folder.file(target)});
    QCOMPARE(diff.code, int{kExitDone});
    QVERIFY(diff.out.empty());
}

void ImportTests::dryRunTellsAndWritesNothing()
{
    const ToolFolder folder;
    QByteArray image(kTableEnd, '\0');
    // The sprite number gives the record its name in the listing, Name 7; the last record keeps 0
    // and is listed as Name 0.
    image[qsizetype{recordStart(2)} + RecordByte::SpriteLow] = 7;
    folder.write("game.smc", image);
    folder.write("table.tsv", tableWith(folder, image,
                                        {{recordStart(2) + RecordByte::MoveNumber, 81},
                                         {recordStart(2) + RecordByte::Type, 2},
                                         {recordStart(2) + 12, 0xC3},
                                         {recordStart(kLastRecord) + RecordByte::TextPointerHigh, 0xAB}}));
    const ToolRun run = folder.run({"import", folder.file("game.smc"), folder.file("table.tsv"), "--dry-run"});
    QCOMPARE(run.code, int{kExitDifferent});
    // Inside a record the lines do not follow the byte order: Type is byte 0, yet it comes after
    // Move #. A type without a name is shown as two hex digits, as in 00 before Item.
    QCOMPARE(QString::fromStdString(run.out), QString("F8BB8 Name 7: Move # 0 \u2192 81\n"
                                                      "F8BB8 Name 7: Type 00 \u2192 Item\n"
                                                      "F8BB8 Name 7: byte 12 00 \u2192 C3\n"
                                                      "FF493 Name 0: Text Pointer, byte 11 00 \u2192 AB\n"));
    QVERIFY(run.err.empty());
    QCOMPARE(folder.read("game.smc"), image);

    // tableWith writes changed.smc and not game.smc, so the exported table matches the image and
    // the dry run has nothing to list.
    folder.write("same.tsv", tableWith(folder, image, {}));
    const ToolRun same = folder.run({"import", folder.file("game.smc"), folder.file("same.tsv"), "--dry-run"});
    QCOMPARE(same.code, int{kExitDone});
    QVERIFY(same.out.empty());
}

void ImportTests::imageReplacedAfterTheRead_data()
{
    addReplacementRows();
}

void ImportTests::imageReplacedAfterTheRead()
{
    QFETCH(RomFixture::Replacement, replacement);
    QFETCH(QString, reason);
    // A null pointer means that the replacement can be made here; otherwise the text says why the
    // row is skipped.
    if (const char* why = RomFixture::cannotReplace(replacement))
        QSKIP(why);
    RomFixture rom;
    rom.setSpriteNumber(0, 5);
    rom.save();
    const ToolFolder folder;
    folder.write("table.tsv", tableWith(folder, rom.fileBytes(), {{recordStart(0) + RecordByte::MoveNumber, 9}}));
    const ImportPlan plan = planImport(rom.path().toStdString(), folder.file("table.tsv"));
    // The plan must have a byte to write, or zero bytes written below would prove nothing.
    QCOMPARE(bytesWritten(plan), 1);
    // The file that was read has to stay reachable under another path, so that it can be checked
    // once its own path leads elsewhere.
    const QString kept = rom.keepFileOnDisk();
    const QByteArray before = rom.fileBytes();
    rom.replaceOnDisk(replacement);

    const WriteOutcome outcome = applyImport(plan);
    QCOMPARE(outcome.written, std::size_t{0});
    QCOMPARE(outcome.kind, FailureKind::Replaced);
    QCOMPARE(QString::fromStdString(outcome.failure), reason);
    QCOMPARE(fileBytesAt(kept), before);
    // A removed file has no bytes to read, and reading a FIFO would wait for a writer. In the
    // other cases the path still yields the same bytes as before, so the refusal cannot rest on a
    // difference in content.
    if (replacement != RomFixture::Replacement::Removed && replacement != RomFixture::Replacement::Fifo)
        QCOMPARE(rom.fileBytes(), before);
}

void ImportTests::cutShortImageIsRefusedWhole()
{
    RomFixture rom;
    rom.save();
    const ToolFolder folder;
    // The last change lies past the end once the file is cut short: found before the first write.
    folder.write("table.tsv", tableWith(folder, rom.fileBytes(),
                                        {{recordStart(0) + RecordByte::MoveNumber, 9},
                                         {recordStart(0) + RecordByte::ItemNumber, 10},
                                         {kTableEnd - 1, 0x11}}));
    // Planned while the file still has its full length, so it is applyImport that has to find the
    // missing byte.
    const ImportPlan plan = planImport(rom.path().toStdString(), folder.file("table.tsv"));
    QCOMPARE(bytesWritten(plan), 3);
    // The file now has FF4A3 bytes in hex, 1045667, so its last offset is FF4A2 and the table's
    // last byte, at FF4A3, is gone. The first two changes would still fit.
    rom.cutShortOnDisk(kTableEnd - 1);

    const WriteOutcome outcome = applyImport(plan);
    QCOMPARE(outcome.written, std::size_t{0});
    QCOMPARE(QString::fromStdString(outcome.failure),
             QStringLiteral("offset FF4A3 (byte 16 of record FF493) lies outside the file, which has %1 bytes")
                 .arg(kTableEnd - 1));
    // No byte was written, so there is none to put back and none left with its new value.
    QCOMPARE(outcome.putBack, std::size_t{0});
    QVERIFY(outcome.stillNew.empty());
    QCOMPARE(rom.fileBytes(), QByteArray(kTableEnd - 1, '\0'));
}

void ImportTests::fifoRefusedUnwaited()
{
    if (const char* why = RomFixture::cannotReplace(RomFixture::Replacement::Fifo))
        QSKIP(why);
    RomFixture rom;
    rom.save();
    const ToolFolder folder;
    // The table is exported while the path is still a regular file; once it is a FIFO, its bytes
    // can no longer be read this way.
    folder.write("table.tsv", tableWith(folder, rom.fileBytes(), {}));
    rom.replaceOnDisk(RomFixture::Replacement::Fifo);
    // The FIFO takes the place of the image in the first four commands and of the table in the
    // last. Nothing writes to it, so a plain blocking open for reading would hang the test.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"import", rom.path().toStdString(), folder.file("table.tsv")},
             {"export", rom.path().toStdString()},
             {"info", rom.path().toStdString()},
             {"checksum", rom.path().toStdString(), "--fix"},
             {"import", folder.file("changed.smc"), rom.path().toStdString()}}) {
        const ToolRun run = folder.run(arguments);
        QCOMPARE(run.code, int{kExitFailure});
        QVERIFY2(QString::fromStdString(run.err).endsWith(": it is not a regular file\n"), run.err.c_str());
    }
}

void ImportTests::secondImportOfAnotherTableIsRefused()
{
    // Both imports read the image before either writes, as two started together do.
    const ToolFolder folder;
    QByteArray image(kTableEnd, '\0');
    folder.write("game.smc", image);
    const qint64 moveNumber = recordStart(0) + RecordByte::MoveNumber;
    folder.write("one.tsv", tableWith(folder, image, {{moveNumber, 80}, {recordStart(3), 1}}));
    folder.write("other.tsv", tableWith(folder, image, {{moveNumber, 81}, {recordStart(9), 2}}));
    const ImportPlan first = planImport(folder.file("game.smc"), folder.file("one.tsv"));
    const ImportPlan second = planImport(folder.file("game.smc"), folder.file("other.tsv"));

    QVERIFY(applyImport(first).succeeded());
    const WriteOutcome refused = applyImport(second);

    // The image holds the first table whole: nothing of the second, no mix.
    QByteArray firstTable = image;
    firstTable[moveNumber] = 80;
    firstTable[qsizetype{recordStart(3)}] = 1;
    QCOMPARE(folder.read("game.smc"), firstTable);
    QCOMPARE(refused.written, std::size_t{0});
    // Each entry is the offset, the value read and the value on disk. Record 3 is listed although
    // the second table changes only records 0 and 9: the comparison reaches beyond the bytes that
    // this import would write.
    QCOMPARE(refused.changedOnDisk,
             (std::vector<ByteChange>{{moveNumber, 0, 80}, {recordStart(3), 0, 1}}));
    const std::vector<std::string> names(kRecordCount, "");
    // Record 3 starts at F8B96 + 3 * 17 = F8BC9; its byte 0 is the type, where 1 reads as Person.
    QCOMPARE(tableChangedOnDisk(second.before.records, second.before.romStart, refused.changedOnDisk, names),
             (std::vector<std::string>{"record F8B96: Move # is 80 on disk, 0 when the table was read",
                                       "record F8BC9: Type is Person on disk, 00 when the table was read"}));
}

void ImportTests::changeMadeAfterTheReadIsNamed()
{
    // The command's own refusal, for a change that another program makes to the table after the
    // import read it: its message names the record, its sprite and both values.
    RomFixture rom;
    rom.setSpriteNumber(0, 3);
    rom.save();
    const ToolFolder folder;
    folder.write("table.tsv", tableWith(folder, rom.fileBytes(), {{recordStart(0) + RecordByte::ItemNumber, 9}}));
    const ImportPlan plan = planImport(rom.path().toStdString(), folder.file("table.tsv"));
    // The plan writes the item number and this changes the move number, so the import must refuse
    // even though the two changes do not touch the same byte.
    rom.overwriteOnDisk(recordStart(0) + RecordByte::MoveNumber, 81);
    const QByteArray changed = rom.fileBytes();

    const WriteOutcome outcome = applyImport(plan);

    QCOMPARE(rom.fileBytes(), changed);
    // One name is enough, because the only change lies in record 0.
    const std::vector<std::string> names{"Hero"};
    const std::vector<std::string> changes = tableChangedOnDisk(plan.before.records, plan.before.romStart, outcome.changedOnDisk, names);
    QCOMPARE(message::refusedForChanges(changes, changes.size()),
             std::string("record F8B96 Hero: Move # is 81 on disk, 0 when the table was read; nothing was written"));
}

void ImportTests::nothingToWriteIntoAReadOnlyImage()
{
    const ToolFolder folder;
    RandomImages images(3030);
    const QByteArray image = images.next();
    folder.write("game.smc", image);
    folder.write("own.tsv", QByteArray::fromStdString(folder.run({"export", folder.file("game.smc")}).out));
    // The table is the image's own export, so no byte differs, and the import has to succeed
    // without needing write access to the file.
    QVERIFY(QFile::setPermissions(folder.path("game.smc"), QFileDevice::ReadOwner | QFileDevice::ReadUser));

    const ToolRun run = folder.run({"import", folder.file("game.smc"), folder.file("own.tsv")});

    QCOMPARE(run.code, int{kExitDone});
    QCOMPARE(run.err, "mordwick-table: nothing to write: " + folder.file("game.smc") + " already holds every value of the table\n");
    QCOMPARE(folder.read("game.smc"), image);
}

QTEST_GUILESS_MAIN(ImportTests)
#include "import_tests.moc"
