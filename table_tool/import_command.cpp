/*
 * Brings a table file into an image, or with --dry-run prints what that would change. planImport
 * comes first and gives the problems, the old bytes and the writes; applyImport is reached only
 * when there are no problems and the run is not dry.
 */
#include "command_output.h"
#include "commands.h"
#include "table_changes.h"
#include "table_import.h"

namespace mordwick {

int importCommand(const CommandLine& line, const CommandContext& context)
{
    const std::string& imagePath = line.operands[0];
    const std::string& tablePath = line.operands[1];
    const ImportPlan plan = planImport(imagePath, tablePath);
    if (!plan.problems.empty()) {
        // Each problem gets its own line before the exception, whose message counts them and
        // refers to them as above.
        for (const std::string& problem : plan.problems)
            context.err << "mordwick-table: " << tablePath << ": " << problem << '\n';
        throw CommandFailure("cannot import " + tablePath + " into " + imagePath + ": "
                             + std::to_string(plan.problems.size()) + (plan.problems.size() == 1 ? " problem" : " problems")
                             + " above; nothing was written");
    }
    if (line.has("dry-run")) {
        const auto before = recordsOf(plan.before);
        for (const std::string& change : tableChanges(before, plan.after, spriteNames(before, line, context)))
            context.out << change << '\n';
        context.out << std::flush;
        // The exit code follows the planned byte writes, not the number of lines printed.
        return plan.differences.writes.empty() ? kExitDone : kExitDifferent;
    }
    const RecordWriteOutcome outcome = applyImport(plan);
    // The outcome's byte numbers count from the table's first byte, so kTableStart turns them into
    // file offsets for the message.
    if (!outcome.failure.empty())
        throw CommandFailure("cannot import " + tablePath + " into " + imagePath + ": " + outcome.failure + "; "
                             + writeFailure(outcome, kTableStart));
    return kExitDone;
}

}
