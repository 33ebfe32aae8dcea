/*
 * Measures the table tool's export and import commands within the bench's process, each beside a
 * floor that does a bare form of the same work. A first, unrecorded export becomes the input file
 * of the imports, and the table's bytes are kept for the import floor to compare with. Both pairs
 * then go through timeInTurn, whose medians become two rows of the report. A failed command or a
 * table that differs ends the bench.
 */
#include "table_tool_figures.h"

#include "commands.h"
#include "floors.h"
#include "timing.h"

#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace mordwick {

namespace {

constexpr int kRounds = 31;

// The companion's command run in the bench's process, its output kept in memory.
double commandMilliseconds(const std::vector<std::string>& arguments, const QString& programFolder, std::string* output = nullptr)
{
    std::ostringstream out;
    std::ostringstream err;
    const CommandContext context{out, err, programFolder.toStdString()};
    // Parsed before the clock starts, so the figure covers runCommand alone.
    const CommandLine line = parseCommandLine(arguments);
    int code = kExitFailure;
    const double milliseconds = millisecondsOf([&] { code = runCommand(line, context); });
    if (code != kExitDone)
        qFatal("mordwick-table %s failed: %s", arguments.front().c_str(), err.str().c_str());
    if (output)
        *output = out.str();
    return milliseconds;
}

double exportFloor(const std::string& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    return millisecondsOf([&] {
        const std::vector<std::uint8_t> table = OpenRom(path).table();
        std::string text;
        // Each byte takes three characters, two hex digits and a separator: 0x3F becomes 3F and a
        // tab, or a newline where it ends a record.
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

double importFloor(const std::string& path, const std::vector<std::uint8_t>& wanted)
{
    // The count is used after the timing, so the compiler cannot drop the compares. wanted must be
    // at least as long as the table.
    std::size_t differing = 0;
    const double milliseconds = millisecondsOf([&] {
        const std::vector<std::uint8_t> table = OpenRom(path).table();
        for (std::size_t at = 0; at < table.size(); ++at)
            differing += table[at] != wanted[at] ? 1 : 0;
    });
    if (differing != 0)
        qFatal("the image changed under the bench");
    return milliseconds;
}

}

std::vector<Figure> tableToolFigures(const QString& romPath, const QString& programFolder)
{
    const std::string rom = romPath.toStdString();
    std::string exported;
    commandMilliseconds({"export", rom}, programFolder, &exported);
    QTemporaryDir dir;
    const std::string tablePath = dir.filePath(QStringLiteral("table.tsv")).toStdString();
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // first import reads it.
    std::ofstream(tablePath, std::ios::binary) << exported;
    const std::vector<std::uint8_t> wanted = OpenRom(rom).table();

    const Timed exports = timeInTurn(kRounds, [&] { return commandMilliseconds({"export", rom}, programFolder); },
                                     [&] { return exportFloor(rom); });
    const Timed imports = timeInTurn(kRounds, [&] { return commandMilliseconds({"import", rom, tablePath}, programFolder); },
                                     [&] { return importFloor(rom, wanted); });
    return {{"mordwick-table export, whole table (TSV)", exports.program, exports.floor, "ms"},
            {"mordwick-table import of it, nothing to write", imports.program, imports.floor, "ms"}};
}

}
