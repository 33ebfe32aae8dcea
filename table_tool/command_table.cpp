/*
 * Keeps one table that says of each command which operands and options it takes, what help shows
 * and which function runs it, and finds a command in it by name. A command is added as one row
 * here, its handler being declared in commands.h.
 */
#include "command_table.h"

#include "commands.h"

#include <algorithm>

namespace mordwick {

const std::vector<Command>& commandTable()
{
    // Shared by export, import and diff, and declared before the table, whose rows copy it.
    static const OptionRule names{"names", "FILE", {}};
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // "format" has choices and so takes a value, while "dry-run" has neither value nor choices and
    // is a flag.
    static const std::vector<Command> table{
        {"export",
         {"IMAGE"},
         {{"format", "", {"tsv", "json"}}, {"output", "FILE", {}}, names},
         {},
         {"All 1582 records, one row each: offset, index, sprite name, every field",
          "as the editor shows it, and bytes 5, 8 and 12 in hex. TSV on standard",
          "output by default."},
         exportCommand},
        {"import",
         {"IMAGE", "TABLE"},
         {{"dry-run", "", {}}, names},
         {},
         {"Makes the image's table what TABLE (TSV or JSON) says, writing only the",
          "bytes that differ, all or none. --dry-run prints the changes and writes",
          "nothing."},
         importCommand},
        {"diff", {"A", "B"}, {names}, {}, {"The records and fields in which the tables of two images differ."}, diffCommand},
        {"patch",
         {"CLEAN", "EDITED"},
         {{"ips", "FILE", {}}, {"bps", "FILE", {}}},
         {"ips", "bps"},
         {"A patch that turns CLEAN into EDITED, byte for byte (--ips, --bps or",
          "both). It describes their ROMs without a copier header, as patchers",
          "expect, also when only one of the two has one."},
         patchCommand},
        {"info", {"IMAGE"}, {}, {}, {"Size, copier header, internal header, checksums, and where the table", "lies."}, infoCommand},
        {"checksum",
         {"IMAGE"},
         {{"fix", "", {}}},
         {},
         {"The stored and the computed checksum; --fix writes the computed one and",
          "its complement, the only bytes it writes."},
         checksumCommand},
    };
    return table;
}

const Command& commandNamed(std::string_view name)
{
    // The match is exact, case included: "Export" finds nothing.
    const auto found = std::find_if(commandTable().begin(), commandTable().end(),
                                    [&](const Command& command) { return command.name == name; });
    if (found == commandTable().end())
        throw UsageError("\"" + std::string(name) + "\" is not a command");
    return *found;
}

}
