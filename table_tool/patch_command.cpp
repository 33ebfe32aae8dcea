#include "bps_patch.h"
#include "command_output.h"
#include "commands.h"
#include "file_reads.h"
#include "ips_patch.h"
#include "record_table.h"

namespace mordwick {

int patchCommand(const CommandLine& line, const CommandContext& /*context*/)
{
    const auto imageAt = [](const std::string& path) {
        return orFail("read", path, [&] { return readWholeFile(ImageReader::open(path), kLargestImage); });
    };
    const auto cleanFile = imageAt(line.operands[0]);
    const auto editedFile = imageAt(line.operands[1]);
    // Patchers take a patch to describe the ROM alone, so a copier header, on either side, is no
    // part of it.
    const auto romOf = [](const std::vector<std::uint8_t>& file) {
        return std::span(file).subspan(static_cast<std::size_t>(romStartOf(static_cast<std::int64_t>(file.size()))));
    };
    const auto clean = romOf(cleanFile);
    const auto edited = romOf(editedFile);
    const auto write = [&](const std::string& path, const std::vector<std::uint8_t>& patch) {
        requireOtherFile(path, {line.operands[0], line.operands[1]});
        orFail("write", path, [&] {
            writeOutputFile(path, std::span(reinterpret_cast<const char*>(patch.data()), patch.size()));
        });
    };
    if (const auto ips = line.value("ips"))
        write(*ips, orFail("make an IPS patch of", line.operands[1], [&] { return makeIpsPatch(clean, edited); }));
    if (const auto bps = line.value("bps"))
        write(*bps, makeBpsPatch(clean, edited));
    return kExitDone;
}

}
