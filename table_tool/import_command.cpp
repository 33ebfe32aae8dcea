/*
 * Carries an import of a table into an image through its stages: plan it, report on the plan, then
 * either list the changes or write them. The plan holds the records before and after along with
 * the warnings and problems, and the later stages read it without changing it. Messages for people
 * go to the error stream and the dry run's list to standard output. A refused or failed import
 * leaves as a CommandFailure, whose text runCommand prints.
 */
#include "command_output.h"
#include "commands.h"
#include "file_reads.h"
#include "image_table.h"
#include "messages.h"
#include "table_changes.h"
#include "table_import.h"
#include "table_problems.h"

namespace mordwick {

namespace {

// What an import that wrote every byte says on the error stream, which tells people, so that
// standard output stays the data that scripts read.
std::string whatWasWritten(const ImportPlan& plan, const std::string& imagePath)
{
    const std::vector<CellDifference> cells = differencesOf(plan.before.records, plan.after);
    if (cells.empty())
        return "nothing to write: " + imagePath + " already holds every value of the table";
    std::size_t records = 0;
    // A record is counted where its number differs from the cell before, so cells of one record
    // must be neighbours: cells in records 4, 4 and 7 count as 2 records.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (i == 0 || cells[i].record != cells[i - 1].record)
            ++records;
    return "wrote " + counted(cells.size(), "field", "fields") + " in " + counted(records, "record", "records") + " of "
           + imagePath;
}

}

int importCommand(const CommandLine& line, const CommandContext& context)
{
    const std::string& imagePath = line.operands[0];
    const std::string& tablePath = line.operands[1];
    const ImportPlan plan = planImport(imagePath, tablePath);
    const std::string tableName = inputName(tablePath);
    const std::string failed = "cannot import " + tableName + " into " + imagePath + ": ";
    const std::string aboutTable = "mordwick-table: " + tableName + ": ";
    for (const std::string& warning : plan.warnings)
        context.err << aboutTable << warning << '\n';
    // A plan with problems goes no further, so a dry run of a bad table fails too and applyImport
    // is reached only without problems.
    if (!plan.problems.empty()) {
        const TableProblems& problems = plan.problems;
        for (const std::string& problem : problems.told())
            context.err << aboutTable << problem << '\n';
        // count() includes the problems that told() leaves out: 30 counted and 20 told gives 10
        // more.
        if (const std::size_t untold = problems.count() - problems.told().size(); untold > 0)
            context.err << aboutTable << "and " << counted(untold, "more problem", "more problems")
                        << (problems.stoppedAt().empty() ? "" : "; reading stopped at " + problems.stoppedAt()) << '\n';
        throw CommandFailure(failed + counted(problems.count(), "problem", "problems") + " above; nothing was written");
    }
    if (line.has("dry-run")) {
        const auto& before = plan.before.records;
        for (const std::string& change : tableChanges(before, plan.after, spriteNames(before, line, context)))
            context.out << change << '\n';
        context.out << std::flush;
        // The exit code tells a script whether an import would write, without its reading the
        // list.
        return plan.changes.writesNothing() ? kExitDone : kExitDifferent;
    }
    const WriteOutcome outcome = applyImport(plan);
    // Looked at before the failure text, so that this refusal can list the values that changed on
    // disk.
    if (!outcome.changedOnDisk.empty()) {
        const auto& before = plan.before.records;
        const std::vector<std::string> changes =
            tableChangedOnDisk(before, plan.before.romStart, outcome.changedOnDisk, spriteNamesIfAny(before, line, context));
        throw CommandFailure(failed + message::refusedForChanges(changes, changes.size()));
    }
    if (!outcome.failure.empty())
        throw CommandFailure(failed + outcome.failure + "; " + message::writeFailure(outcome, plan.before.romStart));
    context.err << "mordwick-table: " << whatWasWritten(plan, imagePath) << '\n' << std::flush;
    return kExitDone;
}

}
