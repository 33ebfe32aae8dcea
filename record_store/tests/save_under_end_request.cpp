// Saves all 14 bytes of one record through writeParts, a write each, raising a signal from inside
// one of the writes, and says "the save returned" when writeParts returns; end_request_tests runs
// it.
// Arguments: image, record, signal, the write to raise it in (counting the putting back's writes
// too; 0: before the save), the write that fails (0: none), "ignore" to ignore the signal.
#include "complementing_save.h"

#include "image_reader.h"
#include "open_image.h"
#include "record_table.h"
#include "change_write.h"
#include "rom_error.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <csignal>

using namespace mordwick;

namespace {

int save(char** argv)
{
    const int record = std::stoi(argv[2]);
    const int endSignal = std::stoi(argv[3]);
    const std::size_t raisedAt = std::stoul(argv[4]);
    const std::size_t failing = std::stoul(argv[5]);
    if (std::string(argv[6]) == "ignore")
        std::signal(endSignal, SIG_IGN);

    OpenImage image;
    image.path = argv[1];
    image.reader = ImageReader::open(image.path);
    const std::int64_t start = recordStart(record);
    const RecordBytes before = image.readRecord(start);

    std::size_t calls = 0;
    const auto write = [&](std::int64_t offset, std::span<const std::uint8_t> bytes, std::size_t& reached) {
        ++calls;
        if (calls == raisedAt)
            std::raise(endSignal);
        if (calls == failing)
            throw RomError("injected");
        writeAlone(image, offset, bytes, reached);
    };
    if (raisedAt == 0)
        std::raise(endSignal);
    const ChangeSet set = complementingSave(start, before);
    writeParts(byteByByte(set), write, [&](std::int64_t offset, std::uint8_t value) {
        std::size_t reached = 0;
        write(offset, std::span(&value, 1), reached);
    });
    std::puts("the save returned");
    return 0;
}

}

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fputs("usage: save_under_end_request IMAGE RECORD SIGNAL RAISED_AT FAILING ignore|default\n", stderr);
        return 2;
    }
    try {
        return save(argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "save_under_end_request: %s\n", error.what());
        return 1;
    }
}
