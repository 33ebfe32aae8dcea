#include "command_output.h"
#include "commands.h"
#include "file_reads.h"
#include "image_table.h"
#include "table_writers.h"

namespace mordwick {

int exportCommand(const CommandLine& line, const CommandContext& context)
{
    const std::string& path = line.operands[0];
    const auto records = orFail("read", path, [&] { return readImageTable(openTableImage(path)).records; });
    const auto names = spriteNames(records, line, context);
    const std::string text = line.value("format") == "json" ? jsonTable(records, names) : tsvTable(records, names);
    if (const auto output = line.value("output")) {
        requireOtherFile(*output, {path});
        orFail("write", *output, [&] { writeOutputFile(*output, text); });
    }
    else
        context.out << text << std::flush;
    return kExitDone;
}

}
