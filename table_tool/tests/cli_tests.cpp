// The built program as scripts run it: only data on standard output, messages on standard
// error, the exit codes, standard input and output in place of files, and outputs of every kind.
#include "fifo_reader.h"
#include "record_table.h"
#include "rom_fixture.h"
#include "system_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

using namespace mordwick;

namespace {

// Both streams are kept apart, so that a test can tell data written to standard output from
// messages written to standard error.
struct Finished {
    int code;
    QByteArray out;
    QByteArray err;
};

// The program run in folder (the test's own when empty) with input on its standard input, which
// then ends; stopped if it has not ended within a minute.
Finished runProgram(const QStringList& arguments, const QByteArray& input = {}, const QString& folder = {})
{
    QProcess program;
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(TABLE_TOOL), arguments);
    program.write(input);
    // The channel closes once the buffered input has gone out, so the program reads all of it and
    // then meets the end. Left open, a command that reads - would wait until the minute is over.
    program.closeWriteChannel();
    // waitForFinished also returns false for a program that could not be started. The exit status
    // sets apart one ended by a signal or a crash, whose exit code means nothing.
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit) {
        qWarning("mordwick-table did not end by itself");
        program.kill();
        program.waitForFinished();
    }
    // QProcess collects both streams while it waits, so a long table cannot block the program on a
    // full pipe, and reading after the end gets the whole of each.
    return {program.exitCode(), program.readAllStandardOutput(), program.readAllStandardError()};
}

// What an output is before the program writes to it.
enum class OutputPlace {
    NewFile,
    RegularFile,
    LinkToFile,
    // The link is there but the file it names is not: the program has to make that file and keep
    // the link.
    DanglingLink,
    ReadFifo,
    LinkToReadFifo,
    UnreadFifo,
    NullDevice,
    // /dev/full opens like other devices, but a write to it fails for want of space.
    FullDevice,
    Folder,
};

// For these places "out" becomes a symbolic link to "named"; a new kind of link has to be added
// here, or the test makes no link for it.
bool isLink(OutputPlace place)
{
    return place == OutputPlace::LinkToFile || place == OutputPlace::DanglingLink || place == OutputPlace::LinkToReadFifo;
}

// The link to a FIFO counts too, because fs::is_fifo follows links and so holds for the link's own
// path.
bool isFifo(OutputPlace place)
{
    return place == OutputPlace::ReadFifo || place == OutputPlace::LinkToReadFifo || place == OutputPlace::UnreadFifo;
}

// The old contents are 12 bytes; sizeof counts the closing zero as well, hence the - 1 where they
// are written.
constexpr char kOldBytes[] = "the old file";

}

// Lets a data row carry an OutputPlace to QFETCH. The macro has to stand outside any namespace, so
// it comes after the unnamed one has closed.
Q_DECLARE_METATYPE(OutputPlace)

class CliTests : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before the tests and runs none of them if it fails, so they may count on
    // a.smc, b.smc, table_ and bps_.
    void initTestCase();
    void standardOutputHoldsOnlyData();
    void exitCodes_data();
    void exitCodes();
    void standardInputAndOutput_data();
    void standardInputAndOutput();
    void outputsOfEveryKind_data();
    void outputsOfEveryKind();
    void importsStartedTogetherLeaveOneTable();
    void fileSizeLimitLeavesTheTableWhole();
    void fileSizeLimitKeepsTheOldOutput_data();
    void fileSizeLimitKeepsTheOldOutput();

private:
    // Shared by the tests and removed with the object. a.smc and b.smc have to stay as
    // initTestCase wrote them, so a test that writes into an image takes a copy or a name of its
    // own.
    QTemporaryDir dir_;
    QString image(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // What each output option writes for a.smc (and b.smc): export's table, the IPS and BPS patches.
    QByteArray writtenBy(const QString& option) const;
    // This and bps_ come from the program's own runs in initTestCase. Comparing with them shows
    // that an output arrived whole and unchanged, not that its contents are right; the IPS patch
    // in writtenBy is spelled out by hand.
    QByteArray table_;
    QByteArray bps_;
};

void CliTests::initTestCase()
{
    QVERIFY(dir_.isValid());
    // The shortest image that holds the whole table: it ends with the table's last byte.
    QByteArray bytes(kTableEnd, '\0');
    for (const char* name : {"a.smc", "b.smc"}) {
        QFile file(image(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        // Done after a file is written, so a.smc is all zeros and b.smc differs from it in record
        // 0's Move # alone, 0 against 1.
        bytes[qsizetype{kTableStart} + RecordByte::MoveNumber] = 1;
    }
    table_ = runProgram({"export", image("a.smc")}).out;
    // Without this check a failed export would leave table_ empty, and later comparisons would be
    // made against nothing.
    QVERIFY(table_.startsWith("offset\t"));
    QCOMPARE(runProgram({"patch", image("a.smc"), image("b.smc"), "--bps", image("a-to-b.bps")}).code, 0);
    bps_ = fileBytesAt(image("a-to-b.bps"));
    QVERIFY(bps_.startsWith("BPS1"));
}

// Any option other than --output and --bps gets the IPS patch. Its 14 bytes are 5 of PATCH, 3 of
// offset, 2 of length, the byte 01 and 3 of EOF. The length is passed because the text holds a
// zero byte, and the literal is split because the E after \x01 would be read as another hex digit.
QByteArray CliTests::writtenBy(const QString& option) const
{
    if (option == "--output")
        return table_;
    if (option == "--bps")
        return bps_;
    // The one byte in which b.smc differs, at F8B9A: one record of one byte.
    return QByteArray("PATCH\x0F\x8B\x9A\x00\x01\x01" "EOF", 14);
}

// Exports a.smc twice in each format, to standard output and to a file, and wants the same bytes
// both ways; with --output the program has to be silent on both streams.
void CliTests::standardOutputHoldsOnlyData()
{
    for (const char* format : {"tsv", "json"}) {
        const Finished shown = runProgram({"export", image("a.smc"), "--format", format});
        QCOMPARE(shown.code, 0);
        QVERIFY(shown.err.isEmpty());
        const QString written = dir_.filePath(QStringLiteral("table.") + format);
        const Finished toFile = runProgram({"export", image("a.smc"), "--format", format, "--output", written});
        QCOMPARE(toFile.code, 0);
        QVERIFY(toFile.out.isEmpty() && toFile.err.isEmpty());
        QFile file(written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(shown.out, file.readAll());
        // The written file is read back as a table: a.smc's Move # 0 differs from b.smc's 1, so
        // the dry run answers 1. Being a dry run, it leaves b.smc as the later tests need it.
        QCOMPARE(runProgram({"import", image("b.smc"), written, "--dry-run"}).code, 1);
    }
}

void CliTests::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    // For out and err a row gives how the stream starts; an empty value demands that the stream is
    // empty.
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << QByteArray("Usage: mordwick-table") << QByteArray();
    QTest::newRow("diff, the same") << QStringList{"diff", image("a.smc"), image("a.smc")} << 0 << QByteArray() << QByteArray();
    // The three bytes E2 86 92 are the arrow in UTF-8, so this also pins the encoding that a
    // script reads.
    QTest::newRow("diff, different") << QStringList{"diff", image("a.smc"), image("b.smc")} << 1
                                     << QByteArray("F8B96 Nobody: Move # 0 \xE2\x86\x92 1\n") << QByteArray();
    QTest::newRow("no command") << QStringList{} << 2 << QByteArray()
                                << QByteArray("mordwick-table: no command given\nTry 'mordwick-table --help'");
    // No test makes c.smc. The row stops at the path, because what follows it is the reason for
    // the failure.
    QTest::newRow("an image that is not there") << QStringList{"info", image("c.smc")} << 2 << QByteArray()
                                                << QByteArray("mordwick-table: cannot read " + image("c.smc").toUtf8());
}

void CliTests::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const Finished run = runProgram(arguments);
    QCOMPARE(run.code, code);
    // Emptiness is tested apart, since startsWith is true of any text when the expected start is
    // empty.
    QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(out), run.out.constData());
    QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.startsWith(err), run.err.constData());
}

void CliTests::standardInputAndOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err"); // what it holds; empty: nothing
    // Filled in for the rows that do not name target.smc too, so that a command that touched it by
    // mistake would be noticed.
    QTest::addColumn<QByteArray>("target"); // target.smc afterwards; b.smc before each row
    const QString a = image("a.smc");
    const QString b = image("b.smc");
    const QString target = image("target.smc");
    const QByteArray aBytes = fileBytesAt(a);
    const QByteArray bBytes = fileBytesAt(b);
    const QByteArray ips = writtenBy("--ips");
    QTest::newRow("--output - is standard output") << QStringList{"export", a, "--output", "-"} << QByteArray() << 0 << table_
                                                   << QByteArray() << bBytes;
    QTest::newRow("a patch to standard output") << QStringList{"patch", a, b, "--ips", "-"} << QByteArray() << 0 << ips
                                                << QByteArray() << bBytes;
    QTest::newRow("a patch of standard input") << QStringList{"patch", "-", b, "--ips", "-"} << aBytes << 0 << ips
                                               << QByteArray() << bBytes;
    QTest::newRow("an export of standard input") << QStringList{"export", "-"} << aBytes << 0 << table_ << QByteArray() << bBytes;
    // A diff that finds a difference answers 1 although nothing failed, and its standard error
    // stays empty.
    QTest::newRow("a diff of standard input") << QStringList{"diff", "-", b} << aBytes << 1
                                              << QByteArray("F8B96 Nobody: Move # 0 \xE2\x86\x92 1\n") << QByteArray() << bBytes;
    // target.smc starts as b.smc and table_ is a.smc's table, so one field goes from 1 back to 0
    // and the file ends equal to a.smc.
    QTest::newRow("a table imported from standard input")
        << QStringList{"import", target, "-"} << table_ << 0 << QByteArray()
        << ("mordwick-table: wrote 1 field in 1 record of " + QFile::encodeName(target)) << aBytes;
    // The heading lacks a column, so the table is refused as a whole and target.smc keeps b.smc's
    // bytes. The message has to say "standard input" where a file's path would stand.
    QTest::newRow("a refused table on standard input is named so")
        << QStringList{"import", target, "-"} << QByteArray("offset\tindex\n") << 2 << QByteArray()
        << QByteArray("mordwick-table: standard input: line 1: the column sprite_number is missing\n") << bBytes;
    QTest::newRow("the refusal names it too")
        << QStringList{"import", target, "-"} << QByteArray("offset\tindex\n") << 2 << QByteArray()
        << QByteArray("mordwick-table: cannot import standard input into " + target.toUtf8() + ": ") << bBytes;
    // A stream can be read once, so the second - would find it at its end; the command refuses
    // instead of comparing an image with nothing.
    QTest::newRow("standard input named twice") << QStringList{"diff", "-", "-"} << aBytes << 2 << QByteArray()
        << QByteArray("mordwick-table: cannot read standard input: it is named twice, and it can be read only once\n") << bBytes;
    // import writes into its IMAGE, which a stream does not allow, so - is refused there though it
    // is taken for TABLE.
    QTest::newRow("an image to write into is no standard input") << QStringList{"import", "-", image("table.tsv")} << aBytes << 2
        << QByteArray() << QByteArray("mordwick-table: cannot read standard input: this command takes the image's file itself") << bBytes;
    // Two patches in one stream could not be told apart, so the second use of - is refused and
    // standard output stays empty.
    QTest::newRow("both patches to standard output") << QStringList{"patch", a, b, "--ips", "-", "--bps", "-"} << QByteArray() << 2
        << QByteArray() << QByteArray("mordwick-table: cannot write standard output: it is standard output, which --ips writes too") << bBytes;
    if (systemHasPosixSpecialFiles()) {
        QTest::newRow("--output /dev/stdout into a pipe") << QStringList{"export", a, "--output", "/dev/stdout"} << QByteArray() << 0
                                                          << table_ << QByteArray() << bBytes;
        // Here the second output is a path, not -, so the program has to find out that the path
        // leads to its own standard output.
        QTest::newRow("/dev/stdout is standard output") << QStringList{"patch", a, b, "--ips", "-", "--bps", "/dev/stdout"}
            << QByteArray() << 2 << QByteArray()
            << QByteArray("mordwick-table: cannot write /dev/stdout: it is standard output, which --ips writes too; nothing was written\n")
            << bBytes;
    }
}

void CliTests::standardInputAndOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(QByteArray, target);
    // QFile::copy does not overwrite, so the target left by the row before has to go first.
    QFile::remove(image("target.smc"));
    QVERIFY(QFile::copy(image("b.smc"), image("target.smc")));
    const Finished run = runProgram(arguments, input);
    // Checked before the exit code, so that a failing row shows the program's own message and not
    // just a wrong number.
    QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.contains(err), run.err.constData());
    QCOMPARE(run.code, code);
    QCOMPARE(run.out, out);
    // Holds for refused commands as well: they have to leave the target as it was copied from
    // b.smc.
    QCOMPARE(fileBytesAt(image("target.smc")), target);
}

void CliTests::outputsOfEveryKind_data()
{
    QTest::addColumn<OutputPlace>("place");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("code");
    // An expected text is the end of the message, since its start names a path that differs from
    // run to run.
    QTest::addColumn<QByteArray>("err"); // what it holds; empty: nothing
    using enum OutputPlace;
    QTest::newRow("a new file") << NewFile << "--output" << 0 << QByteArray();
    QTest::newRow("a regular file is replaced") << RegularFile << "--ips" << 0 << QByteArray();
    QTest::newRow("a link's file is replaced, the link kept") << LinkToFile << "--bps" << 0 << QByteArray();
    QTest::newRow("a dangling link's file is made") << DanglingLink << "--output" << 0 << QByteArray();
    // The table of 1582 records is more than the FIFO holds at once, so the program has to go on
    // writing while the reader empties it.
    QTest::newRow("a FIFO with a reader, more than its buffer") << ReadFifo << "--output" << 0 << QByteArray();
    QTest::newRow("a FIFO with a reader, a patch") << ReadFifo << "--ips" << 0 << QByteArray();
    QTest::newRow("a link to a FIFO with a reader") << LinkToReadFifo << "--bps" << 0 << QByteArray();
    // Opening a FIFO for writing would normally wait for a reader; the program has to refuse with
    // 2 instead of hanging until runProgram stops it.
    QTest::newRow("a FIFO that nobody reads") << UnreadFifo << "--output" << 2
        << QByteArray(": no program has it open for reading, and a FIFO is written only while one does; nothing was written\n");
    QTest::newRow("the null device") << NullDevice << "--output" << 0 << QByteArray();
    QTest::newRow("the null device, a patch") << NullDevice << "--bps" << 0 << QByteArray();
    // A patch of 14 bytes may fit in a write buffer, so the device's refusal can come as late as
    // the flush or the close; it still has to end in exit code 2.
    QTest::newRow("a full device") << FullDevice << "--ips" << 2 << QByteArray(": it cannot be written: No space left on device\n");
    QTest::newRow("a folder") << Folder << "--output" << 2 << QByteArray(": it is a folder\n");
}

void CliTests::outputsOfEveryKind()
{
    QFETCH(OutputPlace, place);
    QFETCH(QString, option);
    QFETCH(int, code);
    QFETCH(QByteArray, err);
    namespace fs = std::filesystem;
    // Windows' named pipes stand for FIFOs, NUL for the null device; it has no full device.
    if ((place == OutputPlace::FullDevice || place == OutputPlace::LinkToReadFifo) && !systemHasPosixSpecialFiles())
        QSKIP(kNoPosixSpecialFiles);
    // A new folder for each row, so that its list of names before and after the run tells exactly
    // what the program left there.
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString out = folder.filePath("out");
    const QString named = folder.filePath("named"); // the file or FIFO that a link names
    const QString fifo = fifoPath(folder.path(), "fifo");
    // Declared after folder, so it is destroyed first and lets go of a FIFO inside the folder
    // before the folder is removed.
    std::unique_ptr<FifoReader> reader;
    // Stays "out" for plain files, links and the folder; the FIFOs and devices below put their own
    // path here.
    QString output = out;
    if (place == OutputPlace::RegularFile || place == OutputPlace::LinkToFile) {
        const QString file = place == OutputPlace::RegularFile ? out : named;
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write(kOldBytes), qint64{sizeof kOldBytes - 1});
        // Closing puts the old bytes on the disk before the second name is made and the program
        // runs.
        old.close();
        // A second name of the old file: a file replaced leaves it as it was, one written into would not.
        QVERIFY(addHardLink(file, folder.filePath("old")));
    }
    // The reader has to be there before the program starts, because a FIFO is written only while a
    // program has it open for reading.
    if (place == OutputPlace::ReadFifo || place == OutputPlace::LinkToReadFifo)
        reader = std::make_unique<FifoReader>(place == OutputPlace::ReadFifo ? fifo : named);
    if (place == OutputPlace::ReadFifo || place == OutputPlace::UnreadFifo)
        output = fifo;
    // Made by hand only for the FIFO without a reader. Where there are no POSIX special files
    // nothing is made, and the path names a pipe that nobody serves.
    if (place == OutputPlace::UnreadFifo && systemHasPosixSpecialFiles())
        makeFifo(fifo);
    // Comes after the file or FIFO called "named" has been set up; for the dangling link nothing
    // has been, and create_symlink does not ask for its target to exist.
    if (isLink(place)) {
        // With an error code the call reports a refusal instead of throwing, so a system that does
        // not allow links skips the row.
        std::error_code failed;
        fs::create_symlink(named.toStdString(), out.toStdString(), failed);
        if (failed)
            QSKIP("no symbolic links here");
    }
    if (place == OutputPlace::NullDevice)
        output = systemHasPosixSpecialFiles() ? "/dev/null" : "NUL";
    if (place == OutputPlace::FullDevice)
        output = "/dev/full";
    if (place == OutputPlace::Folder)
        QVERIFY(QDir().mkdir(out));
    // Taken after the setup and before the run. Hidden and System bring in dot files, FIFOs and
    // dangling links, which a plain listing leaves out.
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

    const QStringList arguments = option == "--output" ? QStringList{"export", image("a.smc"), option, output}
                                                       : QStringList{"patch", image("a.smc"), image("b.smc"), option, output};
    // Run inside the folder, so that a file made under a relative name, such as NUL, turns up in
    // the listing below.
    const Finished run = runProgram(arguments, {}, folder.path());

    QCOMPARE(run.code, code);
    QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.endsWith(err), run.err.constData());
    QVERIFY(run.out.isEmpty());
    const QByteArray written = writtenBy(option);
    switch (place) {
    case OutputPlace::NewFile:
    case OutputPlace::RegularFile:
        QCOMPARE(fileBytesAt(out), written);
        break;
    case OutputPlace::LinkToFile:
    case OutputPlace::DanglingLink:
        // is_symlink looks at the link itself. Had the program replaced the link by a file, the
        // bytes read through "out" could be right and this would still fail.
        QVERIFY(fs::is_symlink(out.toStdString()));
        QCOMPARE(fileBytesAt(named), written);
        break;
    case OutputPlace::ReadFifo:
    case OutputPlace::LinkToReadFifo:
        QCOMPARE(reader->takeAll(), written);
        break;
    // Nothing can be read back from these; the exit code, the message and the check of the kind of
    // file further down have to do.
    case OutputPlace::UnreadFifo:
    case OutputPlace::NullDevice:
    case OutputPlace::FullDevice:
        break;
    case OutputPlace::Folder:
        QVERIFY(QDir(out).isEmpty());
        break;
    }
    // "old" shares its data with the file replaced. Old bytes here show that a new file took the
    // name; writing into the old one would have changed both.
    if (place == OutputPlace::RegularFile || place == OutputPlace::LinkToFile)
        QCOMPARE(fileBytesAt(folder.filePath("old")), QByteArray(kOldBytes));
    if (systemHasPosixSpecialFiles()) {
        // The special file has to be still there: a program that replaced it as it does a regular
        // file would leave a plain file under the FIFO's or device's name.
        if (isFifo(place))
            QVERIFY(fs::is_fifo(output.toStdString()));
        if (place == OutputPlace::NullDevice || place == OutputPlace::FullDevice)
            QVERIFY(fs::is_character_file(output.toStdString()));
    }
    // Nothing left beside it, and no file made in the place of a device (NUL on Windows).
    QStringList after = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // These two places gain one name by design. It is taken out of the list, so that any other new
    // name, such as a temporary file, makes the comparison fail.
    if (place == OutputPlace::NewFile || place == OutputPlace::DanglingLink)
        after.removeOne(place == OutputPlace::NewFile ? "out" : "named");
    QCOMPARE(after, before);
}

// Two imports of different tables into one image at once: whichever way their reads and writes
// fall, the image ends with one of the two tables whole, and an import that did not write says
// why. Each round writes nearly every byte of the table.
void CliTests::importsStartedTogetherLeaveOneTable()
{
    // A fixed start gives the same images on every run, so only the timing of the two processes
    // varies.
    std::uint32_t seed = 30;
    // seed is captured by reference and moves on with each byte, so successive calls give
    // different images.
    const auto randomImage = [&] {
        QByteArray bytes(kTableEnd, '\0');
        for (char& byte : bytes) {
            // Unsigned arithmetic wraps at 32 bits, which is wanted here. The top byte is taken
            // because the low bits of such a generator repeat after short periods.
            seed = seed * 1664525u + 1013904223u;
            byte = static_cast<char>(seed >> 24);
        }
        return bytes;
    };
    // The file closes when the function returns, so a program started afterwards finds all of its
    // bytes.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    // Only the table's own bytes, F8B96 to FF4A3, 26894 of them; an import leaves the rest of the
    // target as it was, so whole images would not compare equal.
    const auto tableOf = [](const QByteArray& bytes) { return bytes.sliced(kTableStart, kTableEnd - kTableStart); };
    std::array<QByteArray, 2> tables;
    for (std::size_t table = 0; table < tables.size(); ++table) {
        const QByteArray source = randomImage();
        tables[table] = tableOf(source);
        write(QStringLiteral("source.smc"), source);
        write(QStringLiteral("table%1.tsv").arg(table), runProgram({"export", image("source.smc")}).out);
    }
    // How the two processes overlap is up to the system, so the race is tried several times.
    for (int round = 0; round < 10; ++round) {
        // New random bytes in each round give both imports nearly the whole table to write, which
        // makes a mix easy to see.
        write(QStringLiteral("target.smc"), randomImage());
        std::array<QProcess, 2> imports;
        // start returns at once, so both imports are under way before the loop below waits for
        // either.
        for (std::size_t table = 0; table < imports.size(); ++table)
            imports[table].start(QStringLiteral(TABLE_TOOL),
                                 {"import", image("target.smc"), dir_.filePath(QStringLiteral("table%1.tsv").arg(table))});
        int written = 0;
        for (QProcess& import : imports) {
            QVERIFY(import.waitForFinished(60000));
            const QByteArray err = import.readAllStandardError();
            // Both may succeed, one after the other; the image then holds the table of the later
            // one.
            if (import.exitCode() == 0) {
                ++written;
                continue;
            }
            // An import that lost has to say that the image changed under it, and that it wrote
            // nothing.
            QCOMPARE(import.exitCode(), 2);
            QVERIFY2(err.contains("when the table was read") && err.endsWith("; nothing was written\n"), err.constData());
        }
        QFile target(image("target.smc"));
        QVERIFY(target.open(QIODevice::ReadOnly));
        const QByteArray now = tableOf(target.readAll());
        // At least one has to get through: two imports that both gave way would leave the image
        // untouched.
        QVERIFY(written >= 1);
        QVERIFY2(now == tables[0] || now == tables[1], "the image holds a mix of the two tables");
    }
}

// A file size limit (ulimit -f) inside the table: the import's write stops there, and what it wrote
// gets its old value back, instead of the program ending with part of the table written.
void CliTests::fileSizeLimitLeavesTheTableWhole()
{
#ifdef _WIN32
    QSKIP("a file size limit is POSIX's (RLIMIT_FSIZE)");
#else
    QByteArray changed(kTableEnd, '\0');
    // The values run from 0 to 250, so only one byte in 251 equals a.smc's zero, and the import
    // has something to write on both sides of the limit.
    for (qint64 at = kTableStart; at < kTableEnd; ++at)
        changed[at] = static_cast<char>(at % 251);
    QFile source(image("limit-source.smc"));
    QVERIFY(source.open(QIODevice::WriteOnly));
    QCOMPARE(source.write(changed), changed.size());
    source.close();
    QFile table(image("limit.tsv"));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write(runProgram({"export", image("limit-source.smc")}).out);
    table.close();
    QVERIFY(QFile::copy(image("a.smc"), image("limit.smc")));
    const QByteArray before = [&] {
        QFile file(image("limit.smc"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    QProcess import;
    import.setChildProcessModifier([] {
        // FB800 lies between the table's start F8B96 and its end FF4A4, so 11370 bytes of the
        // table are below the limit and 15524 above. The limit is set in the child alone, so this
        // test can still write its files.
        const rlimit limit{0xFB800, 0xFB800};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    import.start(QStringLiteral(TABLE_TOOL), {"import", image("limit.smc"), image("limit.tsv")});
    QVERIFY(import.waitForFinished(60000));

    // A write past the limit raises SIGXFSZ, which ends a process by default. Nothing here sets it
    // aside, so a normal exit shows that the program copes with the signal itself.
    QCOMPARE(import.exitStatus(), QProcess::NormalExit);
    QCOMPARE(import.exitCode(), 2);
    const QByteArray err = import.readAllStandardError();
    // Both halves are needed: the system's reason, and the word that the bytes already written
    // were put back.
    QVERIFY2(err.contains("File too large; nothing was written (") && err.contains(" already written got the old value back)"),
             err.constData());
    QFile after(image("limit.smc"));
    QVERIFY(after.open(QIODevice::ReadOnly));
    // The whole image is compared, so a single byte not restored would show.
    QCOMPARE(after.readAll(), before);
#endif
}

void CliTests::fileSizeLimitKeepsTheOldOutput_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("export's table") << "--output";
    // This patch is 14 bytes against a limit of 8. It may not reach the file before the flush or
    // the close, and a failure there has to count as well.
    QTest::newRow("an IPS patch, smaller than a write's buffer") << "--ips";
    QTest::newRow("a BPS patch, smaller than a write's buffer") << "--bps";
}

// A file size limit (ulimit -f) shorter than the output stands for a full disk: the output is
// refused, and the file of that name keeps its old bytes, with nothing left beside it.
void CliTests::fileSizeLimitKeepsTheOldOutput()
{
#ifdef _WIN32
    QSKIP("a file size limit is POSIX's (RLIMIT_FSIZE)");
#else
    QFETCH(QString, option);
    const QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out"));
    QFile old(output);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The 12 old bytes are more than the limit of 8, but they are written by the test's own
    // process, which has no such limit.
    QCOMPARE(old.write(kOldBytes), qint64{sizeof kOldBytes - 1});
    old.close();

    QProcess program;
    program.setChildProcessModifier([] {
        // Eight bytes are fewer than any of the three outputs needs, so none of them can be
        // finished.
        const rlimit limit{8, 8};
        setrlimit(RLIMIT_FSIZE, &limit);
        // A write past the limit then fails (EFBIG) instead of ending the program.
        std::signal(SIGXFSZ, SIG_IGN);
    });
    program.start(QStringLiteral(TABLE_TOOL), option == "--output" ? QStringList{"export", image("a.smc"), option, output}
                                                                   : QStringList{"patch", image("a.smc"), image("b.smc"), option, output});
    QVERIFY(program.waitForFinished(60000));

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    const QByteArray err = program.readAllStandardError();
    QVERIFY2(err.endsWith("it cannot be written: File too large\n"), err.constData());
    QCOMPARE(fileBytesAt(output), QByteArray(kOldBytes));
    // Hidden files are listed too, so a half-written temporary file would be found even under a
    // name that starts with a dot.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"out"});
#endif
}

// Makes a main with a QCoreApplication, so the tests run without a display. The .moc is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(CliTests)
#include "cli_tests.moc"
