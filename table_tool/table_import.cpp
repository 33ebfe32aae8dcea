/*
 * Prepares an import as a plan and writes it in a second step. The image's table is read first,
 * then the table file is read and checked; applyImport passes on the differences together with the
 * old bytes and the identity noted at reading.
 */
#include "table_import.h"

#include "command_output.h"
#include "table_records.h"

namespace mordwick {

ImportPlan planImport(const std::string& imagePath, const std::string& tablePath)
{
    ImportPlan plan;
    orFail("read", imagePath, [&] {
        plan.image = openTableImage(imagePath);
        plan.readFrom = plan.image.reader.identity();
        plan.before = readTable(plan.image);
    });
    const auto text = orFail("read", tablePath, [&] { return readWholeFile(ImageReader::open(tablePath), kLargestTable); });
    RecordsRead read = readRecords(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    plan.problems = std::move(read.problems);
    // With any problem, after and differences stay empty, so a plan that must not be applied
    // carries nothing to write.
    if (plan.problems.empty()) {
        plan.after = std::move(read.records);
        plan.differences = differencesOf(plan.before, tableOf(plan.after));
    }
    return plan;
}

RecordWriteOutcome applyImport(const ImportPlan& plan)
{
    return writeDifferences(plan.image, kTableStart, plan.before, plan.differences.writes, plan.readFrom);
}

}
