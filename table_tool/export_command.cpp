/*
 * Reads an image's record table, adds the sprite names and writes the whole as one text.
 */
#include "command_output.h"
#include "commands.h"
#include "file_reads.h"
#include "table_writers.h"

namespace mordwick {

int exportCommand(const CommandLine& line, const CommandContext& context)
{
    const std::string& path = line.operands[0];
    const std::string output = line.value("output").value_or(std::string(kStandardStream));
    // Refuses an output that is the image itself before anything is read or written.
    requireOtherFile(output, {path});
    const auto records = orFail("read", inputName(path), [&] { return readInputTable(path); });
    const auto names = spriteNames(records, line, context);
    // Without --format the value is empty and unequal to "json", so TSV is written.
    const std::string text = line.value("format") == "json" ? jsonTable(records, names) : tsvTable(records, names);
    orFail("write", outputName(output), [&] { writeOutput(output, text, context.out); });
    return kExitDone;
}

}
