// The command line, and the commands that compare, patch and read the internal header.
#include "change_apply.h"
#include "command_line.h"
#include "open_image.h"
#include "patch_appliers.h"
#include "snes_header.h"
#include "system_files.h"
#include "tool_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <filesystem>

using namespace mordwick;

Q_DECLARE_METATYPE(std::string)

namespace {

// 100000 in hex, a little more than the table's end at FF4A4, so an image of this size holds the
// whole table.
constexpr qint64 kMebibyte = 0x100000;

// The characters may be signed; turned into std::uint8_t they keep their bits, so '\xED' becomes
// ED.
std::vector<std::uint8_t> bytesOf(const QByteArray& bytes)
{
    return {bytes.begin(), bytes.end()};
}

std::vector<std::string> argumentsOf(const QStringList& arguments)
{
    std::vector<std::string> given;
    for (const QString& argument : arguments)
        given.push_back(argument.toStdString());
    return given;
}

// A LoROM image with a whole internal header whose checksum is wrong, after count bytes of copier
// header.
QByteArray loRomImage(qint64 copier)
{
    // The filler is 11 and not 0, so the records' Type and Dir? hold codes the editor has no names
    // for; info counts 0 of 1582 for this image.
    QByteArray image(copier + kMebibyte, '\x11');
    // The header lies at 7FC0 of the ROM, so 512 bytes of copier header move it to 81C0 in the
    // file.
    const qsizetype header = copier + 0x7FC0;
    // The title field is 21 bytes, padded with spaces; a shorter text here would make the image
    // shorter and move what follows.
    image.replace(header, 21, "A GAME               ");
    image[header + 0x15] = 0x20;
    // The complement comes first, then the checksum, low byte first: CB ED is EDCB and 34 12 is
    // 1234. They add up to FFFF, so the pair is well formed though the sum is wrong.
    image.replace(header + 0x1C, 4, QByteArray::fromHex("CBED3412"));
    // The high byte of the reset vector at 7FFC. With the filler as low byte the vector is 8011,
    // in the half of the bank where a LoROM has its ROM, as a real header's would be.
    image[header + 0x3D] = '\x80';
    return image;
}

// An image of size bytes, zero but for the copier header's 512 bytes of 0x5A when the size has
// one, whose every record is a Person facing Up where the editor reads the table.
QByteArray tableOfPersons(qint64 size)
{
    QByteArray image(size, '\0');
    // A size that leaves 512 over a whole number of kilobytes marks a copier header, and the
    // records then start 512 bytes later; for other sizes they are counted from the file's start.
    const qint64 romStart = size % 1024 == 512 ? 512 : 0;
    image.replace(0, romStart, QByteArray(romStart, '\x5A'));
    // Records that start past the end of a short image are left out. Only Type has to be written,
    // since a Dir? of 0 already means Up.
    for (int record = 0; record < kRecordCount; ++record)
        if (romStart + recordStart(record) < size)
            image[romStart + recordStart(record) + RecordByte::Type] = TypeCode::Person;
    return image;
}

}

// Tests that run a command make a ToolFolder of their own, so none depends on files another left.
// The slots whose names end in _data fill the rows for the test of the same name.
class CommandTests : public QObject {
    Q_OBJECT

private slots:
    void commandLines_data();
    void commandLines();
    void refusedCommandLines_data();
    void refusedCommandLines();
    void helpTellsEveryCommand();
    void diffNamesRecordsAndFields();
    void namesAreLeftEmptyWithoutTheList_data();
    void namesAreLeftEmptyWithoutTheList();
    void exportWithoutTheListHasEmptyNames();
    void importSaysWhatItWrote_data();
    void importSaysWhatItWrote();
    void patchesGiveTheEditedImage();
    void patchesDescribeTheRomWithoutCopierHeader_data();
    void patchesDescribeTheRomWithoutCopierHeader();
    void outputNeverReplacesAnInput();
    void outputsRefusedBeforeAnyWrite_data();
    void outputsRefusedBeforeAnyWrite();
    void infoTellsTheHeaders_data();
    void infoTellsTheHeaders();
    void checksumFixWritesOnlyItsFourBytes_data();
    void checksumFixWritesOnlyItsFourBytes();
    void checksumFixHoldsWhatItSummed();
    void checksumInFourDigits();
};

void CommandTests::commandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("operands");
    QTest::addColumn<QString>("options"); // name=value, comma-separated
    QTest::newRow("export alone") << QStringList{"export", "a.smc"} << "export" << QStringList{"a.smc"} << "";
    QTest::newRow("values apart and after =")
        << QStringList{"export", "--format", "json", "a.smc", "--output=t.json"} << "export" << QStringList{"a.smc"}
        << "format=json,output=t.json";
    // A flag has no value, so it is expected as its name with nothing after the equals sign.
    QTest::newRow("a flag") << QStringList{"import", "a.smc", "t.tsv", "--dry-run"} << "import" << QStringList{"a.smc", "t.tsv"}
                            << "dry-run=";
    // After -- a word that starts with dashes is a file's name, so such a file can still be
    // compared.
    QTest::newRow("-- ends the options") << QStringList{"diff", "--", "--a.smc", "b.smc"} << "diff"
                                         << QStringList{"--a.smc", "b.smc"} << "";
    // --ips is given first but bps is expected first: the parsed options come in the order of
    // their names, not of the command line.
    QTest::newRow("both patches") << QStringList{"patch", "c", "e", "--ips", "p.ips", "--bps", "p.bps"} << "patch"
                                  << QStringList{"c", "e"} << "bps=p.bps,ips=p.ips";
    // --help wins over an option that does not exist, and the operands are dropped, so help can be
    // had from a wrong command line.
    QTest::newRow("--help anywhere") << QStringList{"export", "--bogus", "--help"} << "help" << QStringList{} << "";
    QTest::newRow("help") << QStringList{"help"} << "help" << QStringList{} << "";
}

void CommandTests::commandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, command);
    QFETCH(QStringList, operands);
    QFETCH(QString, options);
    const CommandLine line = parseCommandLine(argumentsOf(arguments));
    QCOMPARE(QString::fromStdString(line.command), command);
    QStringList gotOperands;
    for (const std::string& operand : line.operands)
        gotOperands << QString::fromStdString(operand);
    QCOMPARE(gotOperands, operands);
    QStringList gotOptions;
    // Joined to one text, so that an option too many, one missing or a wrong value shows in a
    // single comparison.
    for (const auto& [name, value] : line.options)
        gotOptions << QString::fromStdString(name) + "=" + QString::fromStdString(value);
    QCOMPARE(gotOptions.join(','), options);
}

void CommandTests::refusedCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    QTest::newRow("nothing") << QStringList{} << "no command given";
    QTest::newRow("an unknown command") << QStringList{"show", "a"} << "\"show\" is not a command";
    // The number is checked against the command's own list of operands, and the wording follows
    // it: "2 operands" here, "1 operand" in the next row.
    QTest::newRow("an operand too few") << QStringList{"import", "a"} << "import takes IMAGE TABLE, 2 operands (1 given)";
    QTest::newRow("an operand too many") << QStringList{"info", "a", "b"} << "info takes IMAGE, 1 operand (2 given)";
    // --fix exists, but for checksum; an option is refused unless it belongs to the command given.
    QTest::newRow("another command's option") << QStringList{"diff", "a", "b", "--fix"} << "diff takes no option --fix";
    QTest::newRow("a value not taken") << QStringList{"export", "a", "--format", "csv"} << "--format takes tsv or json, not \"csv\"";
    QTest::newRow("no value") << QStringList{"export", "a", "--output"} << "--output needs a value";
    QTest::newRow("a value for a flag") << QStringList{"checksum", "a", "--fix=yes"} << "--fix takes no value";
    QTest::newRow("an option twice") << QStringList{"patch", "c", "e", "--ips", "1", "--ips", "2"} << "--ips is given twice";
    QTest::newRow("a patch of no kind") << QStringList{"patch", "c", "e"} << "patch needs --ips or --bps";
}

void CommandTests::refusedCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    try {
        // Must throw; if it returns, the next line fails the row. Only UsageError is caught, so
        // another kind of exception fails it as well.
        parseCommandLine(argumentsOf(arguments));
        QFAIL("taken");
    } catch (const UsageError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), reason);
    }
}

void CommandTests::helpTellsEveryCommand()
{
    const ToolFolder folder;
    const ToolRun run = folder.run({"--help"});
    // The braces turn the constant into an int, since QCOMPARE wants the same type on both sides.
    QCOMPARE(run.code, int{kExitDone});
    // Built from the table of commands, so pinned whole, to the byte.
    QCOMPARE(QString::fromStdString(run.out),
             QString(
                 "Usage: mordwick-table COMMAND ARGUMENTS\n"
                 "\n"
                 "The sprite record table of a SNES ROM image as text, patches of an image, and\n"
                 "its internal header.\n"
                 "\n"
                 "  export IMAGE [--format tsv|json] [--output FILE] [--names FILE]\n"
                 "      All 1582 records, one row each: offset, index, sprite name, every field\n"
                 "      as the editor shows it, and bytes 5, 8 and 12 in hex. TSV on standard\n"
                 "      output by default.\n"
                 "  import IMAGE TABLE [--dry-run] [--names FILE]\n"
                 "      Makes the image's table what TABLE (TSV or JSON) says, writing only the\n"
                 "      bytes that differ, all or none. --dry-run prints the changes and writes\n"
                 "      nothing.\n"
                 "  diff A B [--names FILE]\n"
                 "      The records and fields in which the tables of two images differ.\n"
                 "  patch CLEAN EDITED --ips FILE | --bps FILE\n"
                 "      A patch that turns CLEAN into EDITED, byte for byte (--ips, --bps or\n"
                 "      both). It describes their ROMs without a copier header, as patchers\n"
                 "      expect, also when only one of the two has one.\n"
                 "  info IMAGE\n"
                 "      Size, copier header, internal header, checksums, and where the table\n"
                 "      lies.\n"
                 "  checksum IMAGE [--fix]\n"
                 "      The stored and the computed checksum; --fix writes the computed one and\n"
                 "      its complement, the only bytes it writes.\n"
                 "\n"
                 "Sprite names come from outside.txt in the program's folder, or from\n"
                 "--names FILE.\n"
                 "\n"
                 "A file that is only read (TABLE; IMAGE of export and info; A, B, CLEAN,\n"
                 "EDITED) may be -, standard input; FILE of --output, --ips and --bps may be -,\n"
                 "standard output. A FIFO or a device is written into, a FIFO only while a\n"
                 "program reads it; a regular file is replaced by the new one only once that is\n"
                 "whole.\n"
                 "\n"
                 "Exit status: 0 done (or the same), 1 different (diff, a dry run that would\n"
                 "write, a wrong checksum), 2 failure (the reason on standard error).\n"));
    // An 80-column console (Windows' among them) breaks a line of 80 characters before its line end.
    for (const QString& shown : QString::fromStdString(run.out).split('\n'))
        QVERIFY2(shown.size() < 80, qPrintable(shown));
    QVERIFY(run.err.empty());
}

void CommandTests::diffNamesRecordsAndFields()
{
    const ToolFolder folder;
    // The first line is a heading, so the first name belongs to sprite 0; sprite 1 has none in
    // this list.
    folder.write("names.txt", "heading\nMother Beggar\n");
    QByteArray a(kTableEnd, '\0');
    a[qsizetype{recordStart(0)} + RecordByte::MoveNumber] = 80;
    // Gives record 1 a sprite without a name, so its line below goes from the offset straight to
    // the colon. Left at 0 it would be called Mother Beggar too.
    a[qsizetype{recordStart(1)} + RecordByte::SpriteLow] = 1;
    QByteArray b = a;
    b[qsizetype{recordStart(0)} + RecordByte::MoveNumber] = 81;
    // The value 9 has no name as a direction and is shown as 09 in hex, while the 0 it replaces is
    // shown as Up.
    b[qsizetype{recordStart(0)} + RecordByte::Direction] = 9;
    // Byte 5 is no named field, so the diff calls it by its place in the record and shows both
    // values in hex.
    b[qsizetype{recordStart(1)} + 5] = 0x5A;
    folder.write("a.smc", a);
    folder.write("b.smc", b);
    const ToolRun run = folder.run({"diff", folder.file("a.smc"), folder.file("b.smc"), "--names", folder.file("names.txt")});
    QCOMPARE(run.code, int{kExitDifferent});
    // The lines follow the records, and within a record the fields. A record is 17 bytes long, so
    // record 1 starts at F8B96 + 11 = F8BA7 in hex.
    QCOMPARE(QString::fromStdString(run.out), QString("F8B96 Mother Beggar: Move # 80 \u2192 81\n"
                                                      "F8B96 Mother Beggar: Dir? Up \u2192 09\n"
                                                      "F8BA7: byte 5 00 \u2192 5A\n"));
    QVERIFY(run.err.empty());
    // The same image twice gives 0 and no output, which lets a script test for equality by the
    // exit code alone.
    const ToolRun same = folder.run({"diff", folder.file("a.smc"), folder.file("a.smc")});
    QCOMPARE(same.code, int{kExitDone});
    QVERIFY(same.out.empty());
    // A file that cannot be read gives 2 and not 1, so a script does not take a failure for a
    // difference.
    const ToolRun failed = folder.run({"diff", folder.file("a.smc"), folder.file("none.smc")});
    QCOMPARE(failed.code, int{kExitFailure});
    QVERIFY(failed.out.empty());
    QVERIFY(QString::fromStdString(failed.err).startsWith("mordwick-table: cannot read " + folder.path("none.smc") + ": it cannot be opened: "));
}

void CommandTests::namesAreLeftEmptyWithoutTheList_data()
{
    // a.smc and b.smc, and b.tsv the export of b.smc, differ in record 0's Move #; an import that
    // writes reads no names.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");

    QTest::newRow("diff") << QStringList{"diff", "a.smc", "b.smc"} << int{kExitDifferent}
                          << QString("F8B96: Move # 80 \u2192 81\n");
    // A dry run prints its changes in the form diff uses and answers 1 when it would write, so
    // both rows expect the same line.
    QTest::newRow("import, a dry run") << QStringList{"import", "a.smc", "b.tsv", "--dry-run"} << int{kExitDifferent}
                                       << QString("F8B96: Move # 80 \u2192 81\n");
}

void CommandTests::namesAreLeftEmptyWithoutTheList()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, out);
    const ToolFolder folder;
    QByteArray a(kTableEnd, '\0');
    a[qsizetype{recordStart(0)} + RecordByte::MoveNumber] = 80;
    QByteArray b = a;
    b[qsizetype{recordStart(0)} + RecordByte::MoveNumber] = 81;
    folder.write("a.smc", a);
    folder.write("b.smc", b);
    // The table is exported while the list is still there; the list goes afterwards, so only the
    // run under test does without it.
    QCOMPARE(folder.run({"export", folder.file("b.smc"), "--output", folder.file("b.tsv")}).code, int{kExitDone});
    QVERIFY(QFile::remove(folder.path("outside.txt")));
    std::vector<std::string> given;
    // The rows name files without a folder, since the folder is made anew for each; words that end
    // in .smc or .tsv get its path, the others pass as they are.
    for (const QString& argument : arguments)
        given.push_back(argument.endsWith(".smc") || argument.endsWith(".tsv") ? folder.file(argument) : argument.toStdString());

    const ToolRun run = folder.run(given);

    QCOMPARE(run.code, code);
    QCOMPARE(QString::fromStdString(run.out), out);
    const QString told = QString::fromStdString(run.err);
    // The missing list is told on standard error, but the command goes on and its exit code still
    // speaks of the comparison.
    QVERIFY2(told.startsWith("mordwick-table: no sprite names, so they are left empty: cannot use the sprite name list "
                             + folder.path("outside.txt") + ": "),
             qPrintable(told));
    // One line for the whole run, not one for each image or record.
    QCOMPARE(told.count('\n'), 1);
    // The image is as it was after both rows: diff only reads, and a dry run writes nothing.
    QCOMPARE(folder.read("a.smc"), a);
}

void CommandTests::exportWithoutTheListHasEmptyNames()
{
    const ToolFolder folder;
    folder.write("a.smc", QByteArray(kTableEnd, '\0'));
    QVERIFY(QFile::remove(folder.path("outside.txt")));

    const ToolRun run = folder.run({"export", folder.file("a.smc")});

    QCOMPARE(run.code, int{kExitDone});
    const QStringList rows = QString::fromStdString(run.out).split('\n');
    // 1582 records make 1584 pieces when the text is split at its line ends.
    QCOMPARE(rows.size(), kRecordCount + 2); // the heading, the records, the empty text after the last line end
    // Row 0 is the heading, so this is record 0. Columns count from 0, so column 2 is the sprite
    // name: it is empty, but its tab is still there and the later columns keep their places.
    QCOMPARE(rows[1].section('\t', 2, 2), QString());
    QCOMPARE(QString::fromStdString(run.err).count('\n'), 1);
    // A list the command line names is needed: without it, nothing is exported.
    const ToolRun named = folder.run({"export", folder.file("a.smc"), "--names", folder.file("none.txt")});
    // The default list may be absent, but one asked for by name may not: the command fails before
    // a row is printed.
    QCOMPARE(named.code, int{kExitFailure});
    QVERIFY(named.out.empty());
    QVERIFY(QString::fromStdString(named.err).startsWith("mordwick-table: cannot use the sprite name list "
                                                          + folder.path("none.txt") + ": "));
}

void CommandTests::importSaysWhatItWrote_data()
{
    // The test sets each of these bytes to 1 in an image of zeros, so each is a change that the
    // import has to write.
    QTest::addColumn<QList<int>>("changed"); // file offsets whose byte the table changes
    QTest::addColumn<QString>("told");

    const int moveNumber = int{recordStart(0)} + RecordByte::MoveNumber;
    QTest::newRow("one field") << QList<int>{moveNumber} << "wrote 1 field in 1 record of ";
    // Four bytes change but three fields are counted: Move # and byte 5 in record 0, and in record
    // 7 the low and high byte of one sprite number.
    QTest::newRow("fields in two records, one of two bytes")
        << QList<int>{moveNumber, int{recordStart(0)} + 5, int{recordStart(7)} + RecordByte::SpriteLow,
                      int{recordStart(7)} + RecordByte::SpriteHigh}
        << "wrote 3 fields in 2 records of ";
}

void CommandTests::importSaysWhatItWrote()
{
    QFETCH(QList<int>, changed);
    QFETCH(QString, told);
    const ToolFolder folder;
    const QByteArray image(kTableEnd, '\0');
    QByteArray edited = image;
    for (const int offset : changed)
        edited[offset] = 1;
    folder.write("game.smc", image);
    folder.write("edited.smc", edited);
    // The table comes from the edited image, so importing it into the untouched one has to bring
    // about exactly the listed changes.
    QCOMPARE(folder.run({"export", folder.file("edited.smc"), "--output", folder.file("edited.tsv")}).code, int{kExitDone});

    const ToolRun run = folder.run({"import", folder.file("game.smc"), folder.file("edited.tsv")});

    QCOMPARE(run.code, int{kExitDone});
    // What was written is a message, not data, so it goes to standard error and standard output
    // stays empty.
    QVERIFY(run.out.empty());
    QCOMPARE(QString::fromStdString(run.err), "mordwick-table: " + told + folder.path("game.smc") + "\n");
    // The count in the message could be right with a wrong byte written; comparing the whole file
    // rules that out.
    QCOMPARE(folder.read("game.smc"), edited);
}

void CommandTests::patchesGiveTheEditedImage()
{
    const ToolFolder folder;
    RandomImages images(7);
    // 460000 in hex is long enough to reach the offset 454F46, which is changed below.
    const QByteArray clean = images.next(0x460000);
    QByteArray edited = clean;
    // As three bytes the offset 454F46 spells EOF, the mark that ends an IPS patch. A record that
    // started there would be taken for the end, so the patch has to cover this byte with a record
    // that starts elsewhere.
    edited[0x454F46] = static_cast<char>(~edited[0x454F46]);
    // The last byte of the image, so that a patch that stops one short is caught.
    edited[edited.size() - 1] = static_cast<char>(~edited.back());
    folder.write("clean.smc", clean);
    folder.write("edited.smc", edited);
    const ToolRun run = folder.run({"patch", folder.file("clean.smc"), folder.file("edited.smc"), "--ips",
                                    folder.file("p.ips"), "--bps", folder.file("p.bps")});
    QCOMPARE(run.code, int{kExitDone});
    QVERIFY(run.out.empty() && run.err.empty());
    // The patch is judged by applying it and not by its bytes, so the way it splits the changes
    // into records stays open.
    const IpsApplied ips = applyIps(bytesOf(clean), bytesOf(folder.read("p.ips")));
    QVERIFY2(ips.error.empty(), ips.error.c_str());
    QVERIFY(ips.result == bytesOf(edited));
    const BpsApplied bps = applyBps(bytesOf(clean), bytesOf(folder.read("p.bps")));
    QVERIFY2(bps.error.empty(), bps.error.c_str());
    QVERIFY(bps.result == bytesOf(edited));
    // Nothing half made is left where a patch cannot be written.
    const ToolRun failed = folder.run({"patch", folder.file("clean.smc"), folder.file("edited.smc"), "--ips",
                                       folder.file("no/such/folder/p.ips")});
    // The folder in the path does not exist, so the output cannot be made; the command has to fail
    // with a message.
    QCOMPARE(failed.code, int{kExitFailure});
    QVERIFY(QString::fromStdString(failed.err).startsWith("mordwick-table: cannot write "));
}

void CommandTests::patchesDescribeTheRomWithoutCopierHeader_data()
{
    QTest::addColumn<bool>("cleanHeadered");
    QTest::addColumn<bool>("editedHeadered");
    QTest::newRow("neither") << false << false;
    QTest::newRow("both") << true << true;
    // Only one of the two files has a header, so the files differ in length by 512 bytes while the
    // ROMs in them are equally long.
    QTest::newRow("CLEAN alone") << true << false;
    QTest::newRow("EDITED alone") << false << true;
}

void CommandTests::patchesDescribeTheRomWithoutCopierHeader()
{
    QFETCH(bool, cleanHeadered);
    QFETCH(bool, editedHeadered);
    const ToolFolder folder;
    RandomImages images(11);
    // A mebibyte is a whole number of kilobytes, so 512 bytes put before it are recognized as a
    // copier header.
    const QByteArray clean = images.next(kMebibyte);
    QByteArray edited = clean;
    // A change near the start shows a shift at once: with the header counted in, its offset would
    // be 210 and not 10 in hex.
    edited[0x10] = static_cast<char>(~edited[0x10]);
    edited[qsizetype{recordStart(3)} + RecordByte::MoveNumber] = static_cast<char>(~edited[qsizetype{recordStart(3)} + RecordByte::MoveNumber]);
    // Headers that differ: a patch that took them in would write them.
    folder.write("clean.smc", (cleanHeadered ? QByteArray(512, '\x01') : QByteArray()) + clean);
    // The fillers 01 and 02 differ in all 512 bytes, so headers that got into the comparison would
    // add records to the patch.
    folder.write("edited.smc", (editedHeadered ? QByteArray(512, '\x02') : QByteArray()) + edited);
    const ToolRun run = folder.run({"patch", folder.file("clean.smc"), folder.file("edited.smc"), "--ips",
                                    folder.file("p.ips"), "--bps", folder.file("p.bps")});
    QCOMPARE(run.code, int{kExitDone});
    QVERIFY(run.out.empty() && run.err.empty());

    // Applied to the ROM without a header, whichever files had one: all four rows have to give a
    // patch for the same bytes.
    const IpsApplied ips = applyIps(bytesOf(clean), bytesOf(folder.read("p.ips")));
    QCOMPARE(ips.error, std::string());
    QVERIFY(ips.result == bytesOf(edited));
    // Exactly the two changed bytes, each in a record of its own; a third record would mean that
    // something besides the ROM was compared.
    QCOMPARE(ips.records.size(), std::size_t{2});
    QCOMPARE(ips.records[0].offset, qint64{0x10});
    QCOMPARE(ips.records[1].offset, recordStart(3) + RecordByte::MoveNumber);
    const BpsApplied bps = applyBps(bytesOf(clean), bytesOf(folder.read("p.bps")));
    QCOMPARE(bps.error, std::string());
    QVERIFY(bps.result == bytesOf(edited));
}

void CommandTests::outputNeverReplacesAnInput()
{
    const ToolFolder folder;
    const QByteArray image(kTableEnd, '\x01');
    folder.write("game.smc", image);
    // Different bytes from game.smc, so a patch of the two would have contents that could
    // overwrite the input.
    folder.write("other.smc", QByteArray(kTableEnd, '\x02'));
    // The path sub/../game.smc leads somewhere only if sub exists.
    QVERIFY(QDir().mkdir(folder.path("sub")));
    const std::string game = folder.file("game.smc");
    // Covers the image export reads, the edited image of a patch, and the clean one under another
    // spelling, so comparing the paths as text would not be enough.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"export", game, "--output", game},
             {"patch", folder.file("other.smc"), game, "--bps", game},
             {"patch", game, folder.file("other.smc"), "--ips", folder.path("sub/../game.smc").toStdString()}}) {
        const ToolRun run = folder.run(arguments);
        QCOMPARE(run.code, int{kExitFailure});
        QVERIFY2(QString::fromStdString(run.err).contains(" itself\n"), run.err.c_str());
        // Checked after each run, since a refusal that came once the output had been opened could
        // already have emptied the file.
        QCOMPARE(folder.read("game.smc"), image);
    }
}

void CommandTests::outputsRefusedBeforeAnyWrite_data()
{
    // %F stands for the folder; its files: clean.smc, edited.smc, p (an earlier patch), hard (a
    // second name of p), link (a link to p), sub (a folder) and image-link (a link to clean.smc).
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");
    const QStringList patch{"patch", "%F/clean.smc", "%F/edited.smc"};
    // The message names the second output as it was typed and then the first as it was typed, so
    // the user sees which two arguments clash.
    const QString both = ", which --ips writes too; nothing was written\n";
    QTest::newRow("one path for both patches") << patch + QStringList{"--ips", "%F/p", "--bps", "%F/p"}
                                               << "cannot write %F/p: it is %F/p" + both;
    QTest::newRow("p and ./p") << patch + QStringList{"--ips", "%F/p", "--bps", "%F/./p"} << "cannot write %F/./p: it is %F/p" + both;
    QTest::newRow("into a folder and out") << patch + QStringList{"--ips", "%F/sub/../p", "--bps", "%F/p"}
                                           << "cannot write %F/p: it is %F/sub/../p" + both;
    // There is no file yet whose identity could be compared, so the two spellings have to be
    // recognized from the path and its folder.
    QTest::newRow("a file not made yet, spelled two ways") << patch + QStringList{"--ips", "%F/new", "--bps", "%F/sub/../new"}
                                                           << "cannot write %F/sub/../new: it is %F/new" + both;
#ifdef _WIN32
    // Windows takes names that differ only in case for the same file.
    QTest::newRow("a file not made yet, in other case") << patch + QStringList{"--ips", "%F/new", "--bps", "%F/NEW"}
                                                        << "cannot write %F/NEW: it is %F/new" + both;
    // Windows drops a dot at the end of a name, so both arguments would make the same file.
    QTest::newRow("a file not made yet, with a trailing dot") << patch + QStringList{"--ips", "%F/new", "--bps", "%F/new."}
                                                              << "cannot write %F/new.: it is %F/new" + both;
#endif
    // Two hard links have different names and neither points to the other; only the file's
    // identity on the disk tells that they are one.
    QTest::newRow("a hard link") << patch + QStringList{"--ips", "%F/hard", "--bps", "%F/p"} << "cannot write %F/p: it is %F/hard" + both;
    QTest::newRow("a symbolic link") << patch + QStringList{"--ips", "%F/p", "--bps", "%F/link"}
                                     << "cannot write %F/link: it is %F/p" + both;
    // Standard output has no path, so the message calls it by what it is on both sides.
    QTest::newRow("standard output twice") << patch + QStringList{"--ips", "-", "--bps", "-"}
                                           << "cannot write standard output: it is standard output" + both;
    // An input is guarded through a link too. The ending "itself" sets this refusal apart from
    // that of two outputs that are one.
    QTest::newRow("a link to the image read") << QStringList{"export", "%F/clean.smc", "--output", "%F/image-link"}
                                              << "cannot write %F/image-link: it is %F/clean.smc itself\n";
    QTest::newRow("a folder") << QStringList{"export", "%F/clean.smc", "--output", "%F/sub"} << "cannot write %F/sub: it is a folder\n";
}

void CommandTests::outputsRefusedBeforeAnyWrite()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    const ToolFolder folder;
    QByteArray edited(kTableEnd, '\0');
    folder.write("clean.smc", edited);
    // One byte differs, so a patch has something to hold and would be written if the refusal did
    // not come first.
    edited[qsizetype{kTableStart}] = 1;
    folder.write("edited.smc", edited);
    folder.write("p", "an earlier patch");
    QVERIFY(addHardLink(folder.path("p"), folder.path("hard")));
    QVERIFY(QDir().mkdir(folder.path("sub")));
    // Reported through the error code, not thrown, because a system may refuse symbolic links to
    // an ordinary user.
    std::error_code failed;
    std::filesystem::create_symlink(folder.file("p"), folder.file("link"), failed);
    if (!failed)
        std::filesystem::create_symlink(folder.file("clean.smc"), folder.file("image-link"), failed);
    // Only the rows that use a link are skipped; the others do not need it and still run.
    if (failed && arguments.join(' ').contains("link"))
        QSKIP("no symbolic links here");
    // This spelling of the folder replaces %F in the arguments and in the expected message alike,
    // so the two agree to the letter.
    const QString at = QFileInfo(folder.path("p")).path();
    // Every name in the folder and its bytes.
    const auto contents = [&] {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(at).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            files[name] = folder.read(name);
        return files;
    };
    const auto before = contents();

    // Everything the rows refer to is in place by now, and the listing before it has been taken,
    // so a change found later is the command's doing.
    const ToolRun run = folder.run(argumentsOf(arguments.replaceInStrings("%F", at)));

    QCOMPARE(run.code, int{kExitFailure});
    QCOMPARE(QString::fromStdString(run.err), "mordwick-table: " + QString(err).replace("%F", at));
    QVERIFY(run.out.empty());
    // Equal names and equal bytes: neither output was begun, the earlier patch in p is intact, and
    // no temporary file is left.
    QVERIFY(contents() == before);
}

void CommandTests::infoTellsTheHeaders_data()
{
    QTest::addColumn<QByteArray>("image");
    // Whole lines that must be among those printed; a row names only the lines it is about.
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("LoROM") << loRomImage(0)
        << QStringList{"size: 1048576 bytes", "copier header: none", "internal header: LoROM, at ROM offset 7FC0 (file offset 7FC0)",
                       "title: A GAME", "map mode: 20 (LoROM)", "stored checksum: 1234, complement EDCB (they add up to FFFF)",
                       "record table: file offsets F8B96 to FF4A3, where the editor reads it: whole in the file; 0 of the 1582 records have a Type and a Dir? that the editor names"};
    // 1048576 + 512 = 1049088 bytes. The ROM offset stays 7FC0, while the file offset becomes 7FC0
    // + 200 = 81C0 in hex.
    QTest::newRow("LoROM after a copier header") << loRomImage(512)
        << QStringList{"size: 1049088 bytes", "copier header: 512 bytes (the size in kilobytes leaves 512 over)",
                       "internal header: LoROM, at ROM offset 7FC0 (file offset 81C0)"};
    // The image is all zeros, so no internal header is found at any of the three places, and it is
    // 5 bytes too short for the table.
    QTest::newRow("too short for the table") << QByteArray(kTableEnd - 5, '\0')
        << QStringList{"copier header: none (the size is no whole number of kilobytes)",
                       "internal header: none found at ROM offset 7FC0, FFC0 or 40FFC0",
                       "record table: file offsets F8B96 to FF4A3, where the editor reads it: the file ends 5 bytes before its end, so the editor refuses it"};
    const QString whole = ", where the editor reads it: whole in the file; 1582 of the 1582 records have a Type and a Dir? that the editor names";
    // Ends with the table's last byte, the shortest file without a copier header that is whole;
    // the next row takes one byte away.
    QTest::newRow("ending at the table's end") << tableOfPersons(kTableEnd)
        << QStringList{"record table: file offsets F8B96 to FF4A3" + whole};
    QTest::newRow("one byte short of the table's end") << tableOfPersons(kTableEnd - 1)
        << QStringList{"record table: file offsets F8B96 to FF4A3, where the editor reads it: the file ends 1 bytes before its end, so the editor refuses it"};
    // 512 + FF4A4 bytes is no size of a copier header's (it leaves 676 over): the table is read at F8B96.
    QTest::newRow("512 bytes and the table's end") << tableOfPersons(512 + kTableEnd)
        << QStringList{"copier header: none (the size is no whole number of kilobytes)",
                       "record table: file offsets F8B96 to FF4A3" + whole};
    // The table's end at FF4A4 needs 1045668 bytes of ROM. 1021 kilobytes are 1045504, 164 too
    // few, so 1022 is the smallest whole number that will do; the offsets in the file are 200 in
    // hex higher than in the ROM.
    QTest::newRow("a copier header, the smallest such image that holds the table") << tableOfPersons(1022 * 1024 + 512)
        << QStringList{"copier header: 512 bytes (the size in kilobytes leaves 512 over)",
                       "record table: file offsets F8D96 to FF6A3 (ROM offsets F8B96 to FF4A3, after the copier header)" + whole};
    // One kilobyte less than in the row above: the table would end at 1045668 + 512 = 1046180, and
    // the file has 1046016 bytes, hence the 164 in the message.
    QTest::newRow("a copier header, the largest such image too short") << tableOfPersons(1021 * 1024 + 512)
        << QStringList{"record table: file offsets F8D96 to FF6A3 (ROM offsets F8B96 to FF4A3, after the copier header), where the editor reads it: the file ends 164 bytes before its end, so the editor refuses it"};
}

void CommandTests::infoTellsTheHeaders()
{
    QFETCH(QByteArray, image);
    QFETCH(QStringList, lines);
    const ToolFolder folder;
    folder.write("game.smc", image);
    const ToolRun run = folder.run({"info", folder.file("game.smc")});
    // An image too short for the table is no failure to info: it reports that and still ends with
    // 0.
    QCOMPARE(run.code, int{kExitDone});
    const QStringList told = QString::fromStdString(run.out).split('\n');
    // The list is searched for equal lines, not for parts of lines, so a word added at either end
    // of one fails the row.
    for (const QString& line : lines)
        QVERIFY2(told.contains(line), qPrintable(line + " not in:\n" + told.join('\n')));
}

void CommandTests::checksumFixWritesOnlyItsFourBytes_data()
{
    QTest::addColumn<qint64>("copier");
    QTest::newRow("no copier header") << qint64{0};
    QTest::newRow("a copier header") << qint64{512};
}

void CommandTests::checksumFixWritesOnlyItsFourBytes()
{
    QFETCH(qint64, copier);
    const ToolFolder folder;
    const QByteArray image = loRomImage(copier);
    folder.write("game.smc", image);
    const ToolRun check = folder.run({"checksum", folder.file("game.smc")});
    // Without --fix a wrong checksum is only reported: exit code 1 and, as checked below, the file
    // unchanged.
    QCOMPARE(check.code, int{kExitDifferent});
    QVERIFY2(check.out.ends_with(": wrong\n"), check.out.c_str());
    QCOMPARE(folder.read("game.smc"), image);

    const ToolRun fix = folder.run({"checksum", folder.file("game.smc"), "--fix"});
    QCOMPARE(fix.code, int{kExitDone});
    const QByteArray fixed = folder.read("game.smc");
    // The copier header is no part of the sum, so it is cut off before the expected checksum is
    // computed.
    const auto rom = bytesOf(image.sliced(copier));
    const std::uint16_t checksum = computedChecksum(rom, findInternalHeader(rom));
    // Makes sure that the fixture's 1234 really is wrong; if it were right, the test would prove
    // nothing about the writing.
    QVERIFY(checksum != 0x1234);
    QByteArray expected = image;
    // 7FC0 + 1C, where the pair is stored, moved on by the copier header when there is one.
    const qsizetype at = copier + 0x7FDC;
    // Complement first, then checksum, low byte before high. With 1234 the complement EDCB would
    // be stored as CB ED, and the checksum as 34 12.
    expected[at] = static_cast<char>(~checksum & 0xFF);
    expected[at + 1] = static_cast<char>(~checksum >> 8);
    expected[at + 2] = static_cast<char>(checksum & 0xFF);
    expected[at + 3] = static_cast<char>(checksum >> 8);
    // Comparing the whole file shows that these four bytes, and no others, were written.
    QCOMPARE(fixed, expected);
    // The computed sum does not move when the pair is written: a checksum and its complement add
    // up to 1FE byte by byte, the old CB + ED + 34 + 12 as well as the new. So the second run
    // finds it right and changes nothing.
    const ToolRun again = folder.run({"checksum", folder.file("game.smc"), "--fix"});
    QCOMPARE(again.code, int{kExitDone});
    QVERIFY2(again.out.ends_with(": right\n"), again.out.c_str());
    QCOMPARE(folder.read("game.smc"), expected);
}

void CommandTests::checksumFixHoldsWhatItSummed()
{
    // Another program (an import) changes a byte of the table after the fix summed the image: the
    // fix would write a checksum of bytes that are no longer there, so it writes nothing.
    const ToolFolder folder;
    const QByteArray image = loRomImage(0);
    folder.write("game.smc", image);
    OpenImage opened;
    opened.path = folder.file("game.smc");
    opened.reader = ImageReader::open(opened.path);
    const auto file = bytesOf(image);
    // Computed from the bytes as they were first written, before the other program's change.
    const ChangeSet fix = checksumFix(file, readSnesImage(file));
    QByteArray changed = image;
    changed[qsizetype{recordStart(0)} + RecordByte::MoveNumber] = 0x51;
    // Changes the file after the reader has opened it and the sum has been made, but before
    // anything is applied.
    folder.write("game.smc", changed);

    const WriteOutcome outcome = applyChanges(opened, opened.reader.identity(), fix);

    // The conflict names the offset, the byte that was summed (the filler 11) and the byte found
    // now (51).
    QCOMPARE(outcome.changedOnDisk, (std::vector<ByteChange>{{recordStart(0) + RecordByte::MoveNumber, 0x11, 0x51}}));
    // The other program's byte is kept and the stored checksum is still the old one.
    QCOMPARE(folder.read("game.smc"), changed);
}

// The stored pair, the computed checksum and what --fix wrote, each in four hex digits as info
// prints them, leading zeros and all.
void CommandTests::checksumInFourDigits()
{
    const ToolFolder folder;
    QByteArray image = loRomImage(0);
    // Read low byte first this is the complement FFCB and the checksum 0034; they add up to FFFF,
    // and 0034 would lose its zeros if printed without a width.
    image.replace(0x7FDC, 4, QByteArray::fromHex("CBFF3400"));
    folder.write("game.smc", image);
    const auto rom = bytesOf(image);
    const std::uint16_t computed = computedChecksum(rom, findInternalHeader(rom));
    const auto fourDigits = [](std::uint16_t value) { return QString::asprintf("%04X", value); };

    const ToolRun fix = folder.run({"checksum", folder.file("game.smc"), "--fix"});

    // The checksum was wrong, but with --fix it has been put right, so the result is 0 and not the
    // 1 of a mere check.
    QCOMPARE(fix.code, int{kExitDone});
    // The first line tells the state before the writing and the second what was written. The cast
    // brings the complement back to 16 bits, since ~ works on an int and would give eight digits.
    QCOMPARE(QString::fromStdString(fix.out), "stored checksum 0034, complement FFCB; computed checksum " + fourDigits(computed)
                                                  + ": wrong\nwritten: checksum " + fourDigits(computed) + ", complement "
                                                  + fourDigits(static_cast<std::uint16_t>(~computed)) + "\n");
    // Reads the file again with another command, so the pair has to be on the disk and info has to
    // come to the same sum.
    const ToolRun info = folder.run({"info", folder.file("game.smc")});
    QVERIFY2(info.out.find("\ncomputed checksum: " + fourDigits(computed).toStdString() + " (the stored one)\n") != std::string::npos,
             info.out.c_str());
}

// No test needs a window, so a main with a QCoreApplication will do. The .moc has to be included
// here because the class with Q_OBJECT stands in this source file.
QTEST_GUILESS_MAIN(CommandTests)
#include "command_tests.moc"
