// The sprite-name list: any contents give the file's lines without their line ends, at most
// kMaxNameLines of them, or one error that says why; never a crash. A file larger than
// kMaxNameListBytes is refused whatever it holds.
//
// Input: the file's contents; or, when it starts with the byte 0xFF, three bytes of file length
// (up to a little past the byte bound) and then bytes repeated to that length, so that a small
// input can make a list past either bound.
#include "fuzz_support.h"

#include "name_list.h"
#include "rom_error.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace mordwick;

namespace {

constexpr std::int64_t kLengths = kMaxNameListBytes + 1024;

std::string fileContents(std::string_view input)
{
    if (input.size() < 4 || input[0] != '\xFF')
        return std::string(input);
    const auto byte = [&](std::size_t at) { return std::int64_t{static_cast<unsigned char>(input[at])}; };
    const auto length = static_cast<std::size_t>((byte(1) + (byte(2) << 8) + (byte(3) << 16)) % kLengths);
    std::string contents(input.substr(4));
    while (!contents.empty() && contents.size() < length)
        contents += contents;
    contents.resize(std::min(contents.size(), length));
    return contents;
}

// The pieces between line feeds, each without a CR right before its LF; nothing after a final LF.
// One line past kMaxNameLines is enough to know that the list is too long.
std::vector<std::string> referenceLines(std::string_view content)
{
    std::vector<std::string> lines;
    while (!content.empty() && lines.size() <= kMaxNameLines) {
        const std::size_t lineFeed = content.find('\n');
        std::string_view line = content.substr(0, lineFeed);
        content.remove_prefix(lineFeed == std::string_view::npos ? content.size() : lineFeed + 1);
        if (lineFeed != std::string_view::npos && line.ends_with('\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return lines;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFile file("outside.txt");
    const std::string content = fileContents(std::string_view(reinterpret_cast<const char*>(data), size));
    file.clear(0);
    file.writeAt(0, content);

    const std::vector<std::string> expected = referenceLines(content);
    const bool withinBounds = static_cast<std::int64_t>(content.size()) <= kMaxNameListBytes
                              && expected.size() <= kMaxNameLines;
    std::vector<std::string> lines;
    try {
        lines = readNameList(file.path());
    } catch (const RomError& error) {
        const std::string_view reason = error.what();
        require(!withinBounds, "a list within the bounds is read");
        require(!reason.empty() && reason.find('\n') == std::string_view::npos, "a refusal gives one line of reason");
        return 0;
    }
    require(withinBounds, "a list beyond the bounds is refused");
    require(lines == expected, "the list holds the file's lines without their line ends");
    return 0;
}
