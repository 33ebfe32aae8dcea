/*
 * Plans an import and applies it in two separate steps. planImport reads the image before the
 * table file, and makes a change set only when the table file has no problems; applyImport then
 * hands on the plan's image, file bytes and changes.
 */
#include "table_import.h"

#include "change_apply.h"
#include "command_output.h"
#include "file_reads.h"
#include "table_records.h"

namespace mordwick {

ImportPlan planImport(const std::string& imagePath, const std::string& tablePath)
{
    ImportPlan plan;
    orFail("read", inputName(imagePath), [&] {
        plan.image = openTableImage(imagePath);
        plan.before = readImageTable(plan.image);
    });
    const std::string tableName = inputName(tablePath);
    const auto text = orFail("read", tableName, [&] { return readWholeInput(tablePath, kLargestTable); });
    RecordsRead read = readRecords(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    plan.problems = std::move(read.problems);
    plan.warnings = std::move(read.warnings);
    // With a problem, read.records may hold slots that no row filled, so no change set is made
    // from them.
    if (plan.problems.empty()) {
        plan.after = std::move(read.records);
        plan.changes = tableChangeSet("import " + tableName, plan.before.romStart, plan.before.records, plan.after);
    }
    return plan;
}

WriteOutcome applyImport(const ImportPlan& plan)
{
    return applyChanges(plan.image, plan.before.file, plan.changes);
}

}
