#include "command_output.h"
#include "commands.h"
#include "file_reads.h"
#include "messages.h"
#include "table_changes.h"
#include "table_import.h"

namespace mordwick {

int importCommand(const CommandLine& line, const CommandContext& context)
{
    const std::string& imagePath = line.operands[0];
    const std::string& tablePath = line.operands[1];
    const ImportPlan plan = planImport(imagePath, tablePath);
    const std::string tableName = inputName(tablePath);
    const std::string failed = "cannot import " + tableName + " into " + imagePath + ": ";
    if (!plan.problems.empty()) {
        for (const std::string& problem : plan.problems)
            context.err << "mordwick-table: " << tableName << ": " << problem << '\n';
        throw CommandFailure(failed + std::to_string(plan.problems.size())
                             + (plan.problems.size() == 1 ? " problem" : " problems") + " above; nothing was written");
    }
    if (line.has("dry-run")) {
        const auto& before = plan.before.records;
        for (const std::string& change : tableChanges(before, plan.after, spriteNames(before, line, context)))
            context.out << change << '\n';
        context.out << std::flush;
        return plan.changes.writesNothing() ? kExitDone : kExitDifferent;
    }
    const WriteOutcome outcome = applyImport(plan);
    if (!outcome.changedOnDisk.empty()) {
        const auto& before = plan.before.records;
        const std::vector<std::string> changes =
            tableChangedOnDisk(before, outcome.changedOnDisk, spriteNamesIfAny(before, line, context));
        throw CommandFailure(failed + message::refusedForChanges(changes, changes.size()));
    }
    if (!outcome.failure.empty())
        throw CommandFailure(failed + outcome.failure + "; " + message::writeFailure(outcome));
    return kExitDone;
}

}
