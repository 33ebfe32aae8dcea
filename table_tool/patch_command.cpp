#include "bps_patch.h"
#include "command_output.h"
#include "commands.h"
#include "file_reads.h"
#include "ips_patch.h"
#include "record_table.h"

namespace mordwick {

int patchCommand(const CommandLine& line, const CommandContext& context)
{
    const std::string& cleanPath = line.operands[0];
    const std::string& editedPath = line.operands[1];
    const auto ips = line.value("ips");
    const auto bps = line.value("bps");
    for (const auto& output : {ips, bps})
        if (output)
            requireOtherFile(*output, {cleanPath, editedPath});
    if (ips && bps)
        requireOtherOutput(*bps, *ips, "--ips");
    orFail("read", inputName(kStandardStream), [&] { requireStandardInputOnce({cleanPath, editedPath}); });

    const auto imageAt = [](const std::string& path) {
        return orFail("read", inputName(path), [&] { return readWholeInput(path, kLargestImage); });
    };
    const auto cleanFile = imageAt(cleanPath);
    const auto editedFile = imageAt(editedPath);
    // Patchers take a patch to describe the ROM alone, so a copier header, on either side, is no
    // part of it.
    const auto romOf = [](const std::vector<std::uint8_t>& file) {
        return std::span(file).subspan(static_cast<std::size_t>(romStartOf(static_cast<std::int64_t>(file.size()))));
    };
    const auto clean = romOf(cleanFile);
    const auto edited = romOf(editedFile);
    // Both made before either is written, so that a patch that cannot be made leaves both unwritten.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> patches;
    if (ips)
        patches.emplace_back(*ips, orFail("make an IPS patch of", inputName(editedPath), [&] { return makeIpsPatch(clean, edited); }));
    if (bps)
        patches.emplace_back(*bps, makeBpsPatch(clean, edited));
    for (const auto& made : patches) {
        const auto& bytes = made.second;
        orFail("write", outputName(made.first), [&] {
            writeOutput(made.first, std::span(reinterpret_cast<const char*>(bytes.data()), bytes.size()), context.out);
        });
    }
    return kExitDone;
}

}
