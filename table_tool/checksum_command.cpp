/*
 * Compares the checksum stored in an image's internal header with the one computed from the image,
 * and with --fix writes the right one. The file is read whole once; the verdict and the change set
 * both come from those bytes, and the same open reader's identity goes to applyChanges(). The exit
 * status tells a right or fixed checksum from a wrong one left alone, and failures leave as
 * CommandFailure.
 */
#include "change_apply.h"
#include "command_output.h"
#include "commands.h"
#include "file_reads.h"
#include "messages.h"
#include "record_table.h"
#include "snes_header.h"
#include "text_forms.h"

#include <algorithm>

namespace mordwick {

int checksumCommand(const CommandLine& line, const CommandContext& context)
{
    const std::string& path = line.operands[0];
    OpenImage opened;
    opened.path = path;
    const auto file = orFail("read", inputName(path), [&] {
        requireImageFile(path);
        opened.reader = ImageReader::open(path);
        return readWholeFile(opened.reader, kLargestImage);
    });
    const SnesImage image = readSnesImage(file);
    if (!image.header)
        throw CommandFailure("cannot check the checksum of " + path + ": it has no internal header at ROM offset 7FC0, FFC0 or 40FFC0");
    const InternalHeader& header = *image.header;
    context.out << "stored checksum " << checksumText(header.checksum) << ", complement " << checksumText(header.complement)
                << "; computed checksum " << checksumText(image.computedChecksum) << (image.checksumHolds() ? ": right\n" : ": wrong\n")
                << std::flush;
    // A right checksum ends here even with --fix, so nothing is written.
    if (image.checksumHolds())
        return kExitDone;
    if (!line.has("fix"))
        return kExitDifferent;

    // The complement has each of the 16 bits turned over: for checksum 1234 it is EDCB.
    const std::uint16_t complement = ~image.computedChecksum;
    const ChangeSet set = checksumFix(file, image);
    const WriteOutcome outcome = applyChanges(opened, opened.reader.identity(), set);
    const std::string failed = "cannot fix the checksum of " + path + ": ";
    // The image no longer holds what was read, so the fix is refused. Only the first
    // kMostNamedChanges are put into words; the full count is passed along for the rest.
    if (!outcome.changedOnDisk.empty()) {
        std::vector<std::string> changes;
        for (std::size_t at = 0; at < std::min(outcome.changedOnDisk.size(), message::kMostNamedChanges); ++at) {
            // In a change found on disk, after is the byte that is there now and before the one
            // that was read.
            const ByteChange& found = outcome.changedOnDisk[at];
            changes.push_back(message::changedOnDisk(placeOf(found.offset, image.romStart), twoDigitHex(found.after),
                                                     twoDigitHex(found.before), "the image"));
        }
        throw CommandFailure(failed + message::refusedForChanges(changes, outcome.changedOnDisk.size()));
    }
    if (!outcome.failure.empty())
        throw CommandFailure(failed + outcome.failure + "; " + message::writeFailure(outcome, image.romStart));
    context.out << "written: checksum " << checksumText(image.computedChecksum) << ", complement " << checksumText(complement) << '\n'
                << std::flush;
    return kExitDone;
}

}
