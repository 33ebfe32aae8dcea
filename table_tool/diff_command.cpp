/*
 * Reads the tables of two images, prints a line for each change and tells by the exit code whether
 * there were any.
 */
#include "command_output.h"
#include "commands.h"
#include "file_reads.h"
#include "table_changes.h"

namespace mordwick {

int diffCommand(const CommandLine& line, const CommandContext& context)
{
    // Checked before either read, since a second read of standard input would find it already used
    // up.
    orFail("read", inputName(kStandardStream), [&] { requireStandardInputOnce({line.operands[0], line.operands[1]}); });
    const auto recordsAt = [](const std::string& path) {
        return orFail("read", inputName(path), [&] { return readInputTable(path); });
    };
    const auto before = recordsAt(line.operands[0]);
    const auto after = recordsAt(line.operands[1]);
    const auto changes = tableChanges(before, after, spriteNames(before, line, context));
    for (const std::string& change : changes)
        context.out << change << '\n';
    context.out << std::flush;
    return changes.empty() ? kExitDone : kExitDifferent;
}

}
