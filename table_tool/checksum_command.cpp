/*
 * Prints the stored and the computed checksum of an image and, with --fix, writes the computed one
 * and its complement into the file. The reader opened for the first step stays in opened, because
 * the write needs it and its identity later.
 */
#include "command_output.h"
#include "commands.h"
#include "image_files.h"
#include "snes_header.h"
#include "text_forms.h"

#include <array>

namespace mordwick {

int checksumCommand(const CommandLine& line, const CommandContext& context)
{
    // parseCommandLine lets this command through with exactly one operand, so index 0 exists.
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
    // This comes before the look at --fix, so an image whose checksum holds is not written to.
    if (image.checksumHolds())
        return kExitDone;
    if (!line.has("fix"))
        return kExitDifferent;

    // The complement and then the checksum, each low byte first.
    const std::uint16_t complement = ~image.computedChecksum;
    // The header's offset counts from the start of the ROM; romStart turns it into an offset in
    // the file.
    const std::int64_t start = image.romStart + header.complementOffset();
    const auto before = std::span(file).subspan(static_cast<std::size_t>(start), 4);
    // For a computed checksum of 1234 the complement is EDCB, and the four bytes are CB ED 34 12.
    const std::array<std::uint8_t, 4> after{static_cast<std::uint8_t>(complement), static_cast<std::uint8_t>(complement >> 8),
                                            static_cast<std::uint8_t>(image.computedChecksum),
                                            static_cast<std::uint8_t>(image.computedChecksum >> 8)};
    const Differences differences = differencesOf(before, after);
    const RecordWriteOutcome outcome =
        writeDifferences(opened, start, before, differences.writes, opened.reader.identity());
    // An empty failure means that the write succeeded. Otherwise the message joins the reason with
    // writeFailure's account of the outcome.
    if (!outcome.failure.empty())
        throw CommandFailure("cannot fix the checksum of " + path + ": " + outcome.failure + "; " + writeFailure(outcome, start));
    context.out << "written: checksum " << word(image.computedChecksum) << ", complement " << word(complement) << '\n'
                << std::flush;
    return kExitDone;
}

}
