/*
 * Answers help and version itself and passes other commands to the handler that commandNamed
 * finds. A CommandFailure or a lack of memory becomes a line on the error stream and kExitFailure;
 * other exceptions, such as a UsageError, go on to the caller.
 */
#include "command_output.h"
#include "command_table.h"
#include "commands.h"

#include <new>

namespace mordwick {

int runCommand(const CommandLine& line, const CommandContext& context)
{
    if (line.command == "help") {
        context.out << usageText() << std::flush;
        return kExitDone;
    }
    if (line.command == "version") {
        context.out << "mordwick-table " << MORDWICK_VERSION << '\n' << std::flush;
        return kExitDone;
    }
    try {
        return commandNamed(line.command).handler(line, context);
    } catch (const CommandFailure& failure) {
        context.err << "mordwick-table: " << failure.what() << '\n';
    } catch (const std::bad_alloc&) {
        context.err << "mordwick-table: there is not enough memory for " << line.command << '\n';
    }
    return kExitFailure;
}

}
