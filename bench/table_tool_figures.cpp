/*
 * Times the table tool's commands and the steps under them, each in turn with a floor that does
 * the bare minimum of the same work. ImportFiles first prepares two tables that differ in every
 * byte, with their exports and two writable copies of the image; the figures then share them. The
 * two writing figures change the same copy one after the other. Results are checked after the
 * timing, and a wrong one ends the bench, so that no row shows the time of work that was not done.
 * Peak memory is taken in child processes.
 */
#include "table_tool_figures.h"

#include "child_figures.h"
#include "commands.h"
#include "file_reads.h"
#include "floors.h"
#include "image_table.h"
#include "peak_memory.h"
#include "table_import.h"
#include "table_writers.h"
#include "timing.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace mordwick {

namespace {

constexpr int kRounds = 31;

// The companion's command run in the bench's process, its output kept in memory; it must end with
// the exit code given.
double commandMilliseconds(const std::vector<std::string>& arguments, const QString& programFolder,
                           std::string* output = nullptr, int expected = kExitDone)
{
    std::ostringstream out;
    std::ostringstream err;
    const CommandContext context{out, err, programFolder.toStdString()};
    const CommandLine line = parseCommandLine(arguments);
    // Starts as a failure, to be replaced by the command's own code.
    int code = kExitFailure;
    // Only the run is timed; parsing the command line is done before.
    const double milliseconds = millisecondsOf([&] { code = runCommand(line, context); });
    // A command that ends otherwise than expected did other work, so its time would mean nothing.
    if (code != expected)
        qFatal("mordwick-table %s ended with %d: %s", arguments.front().c_str(), code, err.str().c_str());
    if (output)
        *output = out.str();
    return milliseconds;
}

// Uses the tool's own export, so the file is in the form that its import reads.
void exportTo(const std::string& imagePath, const std::string& tablePath, const QString& programFolder)
{
    std::string exported;
    commandMilliseconds({"export", imagePath}, programFolder, &exported);
    std::ofstream(tablePath, std::ios::binary) << exported;
}

double exportFloor(const std::string& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    return millisecondsOf([&] {
        const std::vector<std::uint8_t> table = OpenRom(path).table();
        std::string text;
        // Three characters for each byte: two hex digits and a tab or line end. 0x5C becomes 5, C
        // and a tab, and the last byte of each record, at index 16 for 17 bytes, gets the line
        // end.
        text.reserve(table.size() * 3);
        for (std::size_t at = 0; at < table.size(); ++at) {
            text += kHex[table[at] >> 4];
            text += kHex[table[at] & 0xF];
            text += (at + 1) % kRecordSize == 0 ? '\n' : '\t';
        }
        std::ostringstream out;
        out << text;
    });
}

// Expects the image to hold the wanted bytes still. The count is kept outside the timed part and
// checked after it, so the compares have a use.
double importFloor(const std::string& path, const std::vector<std::uint8_t>& wanted)
{
    std::size_t differing = 0;
    const double milliseconds = millisecondsOf([&] { differing = differingBytes(OpenRom(path).table(), wanted); });
    if (differing != 0)
        qFatal("the image changed under the bench");
    return milliseconds;
}

// The files of the import that writes: the image's table and one with every byte changed, as
// images and as their exports, and the copies that the import and its floor write.
struct ImportFiles {
    ImportFiles(const QString& romPath, const QString& programFolder);

    // Must stay first: members are made in the order of their declaration, and the paths and
    // copies below are built from this folder. For the same reason table stands before changed,
    // which starts as its copy.
    QTemporaryDir dir;
    std::vector<std::uint8_t> table;
    std::vector<std::uint8_t> changed;
    std::string tablePath;
    std::string changedPath;
    std::string imported; // a copy of the image, for the import
    std::string written;  // another, for its floor

private:
    std::string copyOfImage(const QString& romPath, const QString& name);
};

ImportFiles::ImportFiles(const QString& romPath, const QString& programFolder)
    : table(OpenRom(romPath.toStdString()).table()),
      changed(table),
      tablePath(dir.filePath(QStringLiteral("table.tsv")).toStdString()),
      changedPath(dir.filePath(QStringLiteral("changed.tsv")).toStdString()),
      imported(copyOfImage(romPath, QStringLiteral("imported.smc"))),
      written(copyOfImage(romPath, QStringLiteral("written.smc")))
{
    if (!dir.isValid())
        qFatal("cannot make a temporary folder: %s", qPrintable(dir.errorString()));
    // Flipping all bits makes each byte differ from the original whatever it was: 0x3A becomes
    // 0xC5.
    for (std::uint8_t& byte : changed)
        byte = static_cast<std::uint8_t>(~byte);
    exportTo(romPath.toStdString(), tablePath, programFolder);
    // This third copy only serves to make the export of the changed table; imported and written
    // still hold the original one.
    const std::string changedImage = copyOfImage(romPath, QStringLiteral("changed.smc"));
    tableWriteFloor(changedImage, changed); // the floor's write, untimed here
    exportTo(changedImage, changedPath, programFolder);
}

std::string ImportFiles::copyOfImage(const QString& romPath, const QString& name)
{
    const QString copy = dir.filePath(name);
    // QFile::copy takes over the source's permissions, so the copy of a read-only image could not
    // be written without the second call.
    if (!QFile::copy(romPath, copy) || !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner))
        qFatal("cannot copy the image to %s", qPrintable(copy));
    return copy.toStdString();
}

Figure readFigure(const std::string& rom, const std::vector<std::uint8_t>& table)
{
    // Both are opened once, before the rounds, so the opening is in neither time.
    const OpenImage image = openTableImage(rom);
    const OpenRom bare(rom);
    ImageTable read;
    const Timed reads = timeInTurn(kRounds, [&] { return millisecondsOf([&] { read = readImageTable(image); }); },
                                   [&] { return tableReadFloor(bare); });
    const auto* readBytes = read.records.front().data();
    // Compares the records as one run of bytes, which needs them to lie end to end. With both ends
    // given, std::equal also refuses a table of another length.
    if (!std::equal(table.begin(), table.end(), readBytes, readBytes + read.records.size() * kRecordSize))
        qFatal("the table read is not the image's");
    return {"the whole table read into the model", reads.program, reads.floor, "ms"};
}

// Takes the worst case for the comparison, since no byte of the two tables is equal.
Figure differencesFigure(const ImportFiles& files)
{
    const std::vector<RecordBytes> before = recordsOf(files.table);
    const std::vector<RecordBytes> after = recordsOf(files.changed);
    std::vector<CellDifference> differences;
    const Timed compares =
        timeInTurn(kRounds, [&] { return millisecondsOf([&] { differences = differencesOf(before, after); }); },
                   [&] { return compareFloor(files.table, files.changed); });
    // Looks at the result of the last round. The test for empty must come first, as front and back
    // need an element.
    if (differences.empty() || differences.front().record != 0 || differences.back().record != kLastRecord)
        qFatal("the two tables do not differ from their first record to their last");
    return {"the differences of two tables, all records", compares.program, compares.floor, "ms"};
}

// Each round imports the other table, so that every import writes all of it.
Figure changingImportFigure(const ImportFiles& files, const QString& programFolder)
{
    // The counts choose the table for each round. The first import writes the changed one, since
    // the copy starts with the original, the second puts the original back, and so on; the floor
    // does the same on its own copy.
    int imports = 0;
    int writes = 0;
    const Timed timed = timeInTurn(
        kRounds,
        [&] {
            const std::string& next = imports++ % 2 == 0 ? files.changedPath : files.tablePath;
            return commandMilliseconds({"import", files.imported, next}, programFolder);
        },
        [&] { return tableWriteFloor(files.written, writes++ % 2 == 0 ? files.changed : files.table); });
    // After an odd number of imports the copy must hold the changed table, after an even number
    // the original.
    if (OpenRom(files.imported).table() != (imports % 2 == 0 ? files.table : files.changed))
        qFatal("the import did not write the table it was given");
    return {"mordwick-table import changing all 1582 records", timed.program, timed.floor, "ms"};
}

// The same import's writes alone: its plan (the image's table read, the table file parsed and
// checked) made untimed, then the one apply step, which compares the whole table and writes it.
Figure changingApplyFigure(const ImportFiles& files)
{
    int writes = 0;
    bool holdsTable = true;
    const Timed timed = timeInTurn(
        kRounds,
        [&] {
            // Asks the copy what it holds instead of counting, because the figure before this one
            // may have left either table in it. The other table is then planned, so there is a
            // full table to write in each round.
            holdsTable = OpenRom(files.imported).table() == files.table;
            // Made anew in each round, as the one before has changed the copy that the plan was
            // made from.
            const ImportPlan plan = planImport(files.imported, holdsTable ? files.changedPath : files.tablePath);
            WriteOutcome outcome;
            const double milliseconds = millisecondsOf([&] { outcome = applyImport(plan); });
            if (!outcome.succeeded())
                qFatal("the import's writes failed: %s", outcome.failure.c_str());
            return milliseconds;
        },
        [&] { return tableWriteFloor(files.written, writes++ % 2 == 0 ? files.changed : files.table); });
    // holdsTable tells what the copy held before the last round, so it must hold the other table
    // now.
    if (OpenRom(files.imported).table() != (holdsTable ? files.changed : files.table))
        qFatal("the import did not write the table it was given");
    return {"its writes: the apply step, all 1582 records", timed.program, timed.floor, "ms"};
}

// Tables of one byte less than the largest that an import reads, each of what costs a reader
// most: many cells, many lines, long ones, many problems, deep nesting, one long string.
std::vector<std::string> hostileTables(const QTemporaryDir& dir)
{
    constexpr auto kSize = static_cast<std::size_t>(kLargestTable - 1);
    // A table without records, the start of the two tables below whose bad part follows the
    // heading.
    const std::string header = tsvTable({}, {});
    // Adds whole pieces until the size is reached, then cuts to exactly kSize, so the last piece
    // may be incomplete.
    const auto filled = [&](std::string start, const std::string& piece) {
        while (start.size() < kSize)
            start += piece;
        start.resize(kSize);
        return start;
    };
    // In the last table the final four bytes are replaced by the closing quote and brackets, which
    // keeps the size and makes it complete JSON with one very long string. The nested one is left
    // with its brackets open.
    const std::vector<std::pair<QString, std::string>> tables{
        {"tabs.tsv", filled("", "\t")},
        {"line-ends.tsv", filled("", "\n")},
        {"one-line.tsv", filled(header, "A")},
        {"short-lines.tsv", filled(header, "x\n")},
        {"nested.json", filled(R"({"records": [)", "[")},
        {"string.json", filled(R"({"records": [{"sprite_name": ")", "x").replace(kSize - 4, 4, R"("}]})")}};
    std::vector<std::string> paths;
    for (const auto& [name, text] : tables) {
        paths.push_back(dir.filePath(name).toStdString());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before its path is used.
        std::ofstream(paths.back(), std::ios::binary) << text;
    }
    return paths;
}

double tableReadFloor(const std::string& path)
{
    return millisecondsOf([&] { readWholeFile(ImageReader::open(path), kLargestTable); });
}

// The hostile table whose import takes longest, and the most memory that the import of any takes,
// each against its floor.
std::vector<Figure> hostileTableFigures(const QString& romPath, const QString& programFolder)
{
    constexpr int kHostileRounds = 5;
    const QTemporaryDir dir;
    const std::vector<std::string> tables = hostileTables(dir);
    Timed worst{0, 0};
    std::vector<QStringList> imports;
    for (const std::string& table : tables) {
        // Expects the failure code: a table that the import accepts ends the bench.
        const Timed timed = timeInTurn(
            kHostileRounds,
            [&] { return commandMilliseconds({"import", romPath.toStdString(), table}, programFolder, nullptr, kExitFailure); },
            [&] { return tableReadFloor(table); });
        // Program and floor are kept as a pair, so the row's ratio belongs to one table and is not
        // mixed from two.
        worst = timed.program > worst.program ? timed : worst;
        imports.push_back({QStringLiteral("--peak-table-import"), romPath, QString::fromStdString(table)});
    }
    // One process for each table, because a process's peak does not fall again and would carry
    // over from one import to the next.
    const std::vector<double> peaks = figuresOfChildren(imports);
    const auto most = std::max_element(peaks.begin(), peaks.end());
    // The peaks stand in the order of imports, and word 2 of a list is the table's path: if
    // peaks[3] is the largest, imports[3][2] is the table to read for the floor.
    const double floorPeak =
        figuresOfChildren({{QStringLiteral("--peak-table-read"), imports[static_cast<std::size_t>(most - peaks.begin())][2]}}).front();
    constexpr double kKiBPerMiB = 1024.0;
    // Here the figures are also a test: above 1000 ms, or above 100 MiB (102,400 KiB), the bench
    // ends without a table.
    if (worst.program > 1000 || *most / kKiBPerMiB > 100)
        qFatal("a hostile table took %.0f ms or %.0f MiB, beyond 1 s and 100 MiB", worst.program, *most / kKiBPerMiB);
    return {{"mordwick-table import, worst refused 16 MiB table", worst.program, worst.floor, "ms"},
            {"peak memory of such an import, in process", *most / kKiBPerMiB, floorPeak / kKiBPerMiB, "MiB"}};
}

}

// main sets up Qt in the same way for this and for peakOfTableRead, so what Qt needs is in both
// peaks.
double peakOfTableImport(const QString& romPath, const QString& tablePath)
{
    commandMilliseconds({"import", romPath.toStdString(), tablePath.toStdString()}, QString(), nullptr, kExitFailure);
    return static_cast<double>(peakResidentKiB());
}

double peakOfTableRead(const QString& tablePath)
{
    // The time is not used; the call is made for the memory that it takes.
    tableReadFloor(tablePath.toStdString());
    return static_cast<double>(peakResidentKiB());
}

std::vector<Figure> tableToolFigures(const QString& romPath, const QString& programFolder)
{
    const std::string rom = romPath.toStdString();
    // Must outlive the figures below, since its destructor removes the folder with their files.
    const ImportFiles files(romPath, programFolder);

    const Timed exports = timeInTurn(kRounds, [&] { return commandMilliseconds({"export", rom}, programFolder); },
                                     [&] { return exportFloor(rom); });
    // The table file is this image's own export, so the import finds no difference and leaves the
    // image as it is.
    const Timed imports = timeInTurn(kRounds, [&] { return commandMilliseconds({"import", rom, files.tablePath}, programFolder); },
                                     [&] { return importFloor(rom, files.table); });
    // The elements of a braced list are evaluated from left to right, so the import figure is done
    // with the shared copy before the apply figure starts on it.
    std::vector<Figure> figures{{"mordwick-table export, whole table (TSV)", exports.program, exports.floor, "ms"},
                                {"mordwick-table import of it, nothing to write", imports.program, imports.floor, "ms"},
                                readFigure(rom, files.table),
                                differencesFigure(files),
                                changingImportFigure(files, programFolder),
                                changingApplyFigure(files)};
    for (Figure& figure : hostileTableFigures(romPath, programFolder))
        figures.push_back(std::move(figure));
    return figures;
}

}
