#include "command_output.h"
#include "commands.h"
#include "change_apply.h"
#include "file_reads.h"
#include "messages.h"
#include "snes_header.h"
#include "record_table.h"
#include "text_forms.h"

#include <array>

namespace mordwick {

int checksumCommand(const CommandLine& line, const CommandContext& context)
{
    const std::string& path = line.operands[0];
    OpenImage opened;
    opened.path = path;
    const auto file = orFail("read", path, [&] {
        opened.reader = ImageReader::open(path);
        return readWholeFile(opened.reader, kLargestImage);
    });
    const SnesImage image = readSnesImage(file);
    if (!image.header)
        throw CommandFailure("cannot check the checksum of " + path + ": it has no internal header at ROM offset 7FC0, FFC0 or 40FFC0");
    const InternalHeader& header = *image.header;
    const auto word = [](std::uint16_t value) { return plainHex(value); };
    context.out << "stored checksum " << word(header.checksum) << ", complement " << word(header.complement)
                << "; computed checksum " << word(image.computedChecksum) << (image.checksumHolds() ? ": right\n" : ": wrong\n")
                << std::flush;
    if (image.checksumHolds())
        return kExitDone;
    if (!line.has("fix"))
        return kExitDifferent;

    // The complement and then the checksum, each low byte first.
    const std::uint16_t complement = ~image.computedChecksum;
    const std::int64_t start = image.romStart + header.complementOffset();
    const std::array<std::uint8_t, 4> after{static_cast<std::uint8_t>(complement), static_cast<std::uint8_t>(complement >> 8),
                                            static_cast<std::uint8_t>(image.computedChecksum),
                                            static_cast<std::uint8_t>(image.computedChecksum >> 8)};
    ChangeSet set("checksum --fix");
    set.add(start, std::span(file).subspan(static_cast<std::size_t>(start), after.size()), after);
    const WriteOutcome outcome = applyChanges(opened, opened.reader.identity(), set);
    const std::string failed = "cannot fix the checksum of " + path + ": ";
    if (!outcome.changedOnDisk.empty()) {
        std::vector<std::string> changes;
        for (const ByteChange& found : outcome.changedOnDisk)
            changes.push_back(message::changedOnDisk(placeOf(found.offset), twoDigitHex(found.after),
                                                     twoDigitHex(found.before), "the image"));
        throw CommandFailure(failed + message::refusedForChanges(changes));
    }
    if (!outcome.failure.empty())
        throw CommandFailure(failed + outcome.failure + "; " + message::writeFailure(outcome));
    context.out << "written: checksum " << word(image.computedChecksum) << ", complement " << word(complement) << '\n'
                << std::flush;
    return kExitDone;
}

}
