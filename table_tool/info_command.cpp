/*
 * Prints a report on one image file: its size, headers, checksums and record table. The file is
 * read whole, readSnesImage finds the ROM and its internal header, and the lines are then written
 * in a fixed order. ROM offsets count from after a copier header and file offsets from the first
 * byte of the file, with image.romStart as the difference. A missing header or a table cut short
 * is a finding of the report, so the command still ends with kExitDone.
 */
#include "command_output.h"
#include "commands.h"
#include "file_reads.h"
#include "image_table.h"
#include "record_fields.h"
#include "snes_header.h"
#include "text_forms.h"

namespace mordwick {

namespace {

// How many records have a Type and a Dir? that the editor's selectors have an entry for: most
// of them in a real table, few where the bytes are something else.
int recordsWithEntries(std::span<const std::uint8_t> rom)
{
    const RecordField& type = *fieldOfByte(RecordByte::Type);
    const RecordField& direction = *fieldOfByte(RecordByte::Direction);
    int count = 0;
    // The subspan needs a ROM that reaches kTableStart; infoCommand calls this only once it knows
    // that the file holds the whole table. A record counts only when both of its codes have an
    // entry.
    for (const RecordBytes& record : recordsOf(rom.subspan(static_cast<std::size_t>(kTableStart))))
        if (entryOfCode(type, record[RecordByte::Type]) && entryOfCode(direction, record[RecordByte::Direction]))
            ++count;
    return count;
}

void tellHeader(std::ostream& out, const SnesImage& image)
{
    if (!image.header) {
        out << "internal header: none found at ROM offset 7FC0, FFC0 or 40FFC0\n";
        return;
    }
    const InternalHeader& header = *image.header;
    const std::string mapMode = mapModeName(header.mapMode);
    // The same place is given twice because the two offsets differ by romStart: behind a copier
    // header of 512 bytes, ROM offset 7FC0 is file offset 81C0.
    out << "internal header: " << layoutName(header.layout) << ", at ROM offset " << plainHex(static_cast<std::uint64_t>(header.offset))
        << " (file offset " << plainHex(static_cast<std::uint64_t>(image.romStart + header.offset)) << ")\n"
        << "title: " << header.title << '\n'
        << "map mode: " << twoDigitHex(header.mapMode) << " (" << (mapMode.empty() ? "none known" : mapMode) << ")\n"
        << "stored checksum: " << checksumText(header.checksum) << ", complement " << checksumText(header.complement)
        << ((header.checksum ^ header.complement) == 0xFFFF ? " (they add up to FFFF)\n" : " (they do not add up to FFFF)\n");
}

}

int infoCommand(const CommandLine& line, const CommandContext& context)
{
    const std::string& path = line.operands[0];
    const auto file = orFail("read", inputName(path), [&] { return readWholeInput(path, kLargestImage); });
    const auto size = static_cast<std::int64_t>(file.size());
    const SnesImage image = readSnesImage(file);
    std::ostream& out = context.out;
    out << "size: " << size << " bytes\n";
    if (image.romStart > 0)
        out << "copier header: 512 bytes (the size in kilobytes leaves 512 over)\n";
    else
        out << "copier header: none" << (size % 1024 == 0 ? "\n" : " (the size is no whole number of kilobytes)\n");
    tellHeader(out, image);
    // Without an internal header there is no stored checksum to compare with, so the line ends
    // after the number.
    out << "computed checksum: " << checksumText(image.computedChecksum)
        << (image.header ? (image.checksumHolds() ? " (the stored one)\n" : " (not the stored one)\n") : "\n");
    const auto hex = [](std::int64_t offset) { return plainHex(static_cast<std::uint64_t>(offset)); };
    // One past the table's last byte, hence the - 1 wherever a last offset is printed; a file of
    // exactly this size holds the whole table.
    const std::int64_t tableEnd = image.romStart + kTableEnd;
    out << "record table: file offsets " << hex(image.romStart + kTableStart) << " to " << hex(tableEnd - 1);
    if (image.romStart > 0)
        out << " (ROM offsets " << hex(kTableStart) << " to " << hex(kTableEnd - 1) << ", after the copier header)";
    out << ", where the editor reads it: ";
    if (size < tableEnd)
        out << "the file ends " << (tableEnd - size) << " bytes before its end, so the editor refuses it\n";
    else
        out << "whole in the file; " << recordsWithEntries(image.rom) << " of the " << kRecordCount
            << " records have a Type and a Dir? that the editor names\n";
    out << std::flush;
    return kExitDone;
}

}
