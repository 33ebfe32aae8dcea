/*
 * Sends a parsed command line to the function for its command and turns a failure into one line on
 * err and an exit code.
 */
#include "command_output.h"
#include "commands.h"

#include <map>
#include <new>

namespace mordwick {

int runCommand(const CommandLine& line, const CommandContext& context)
{
    using Command = int (*)(const CommandLine&, const CommandContext&);
    static const std::map<std::string, Command> commands{
        {"export", exportCommand}, {"import", importCommand}, {"diff", diffCommand},
        {"patch", patchCommand},   {"info", infoCommand},     {"checksum", checksumCommand},
    };
    // Help and version have no entry in the map, so they must be answered before the lookup.
    if (line.command == "help") {
        context.out << usageText() << std::flush;
        return kExitDone;
    }
    if (line.command == "version") {
        context.out << "mordwick-table " << MORDWICK_VERSION << '\n' << std::flush;
        return kExitDone;
    }
    try {
        // For a name not in the map, at() throws std::out_of_range, which neither handler below
        // catches; parseCommandLine has to refuse such names first.
        return commands.at(line.command)(line, context);
    } catch (const CommandFailure& failure) {
        context.err << "mordwick-table: " << failure.what() << '\n';
    } catch (const std::bad_alloc&) {
        context.err << "mordwick-table: there is not enough memory for " << line.command << '\n';
    }
    return kExitFailure;
}

}
