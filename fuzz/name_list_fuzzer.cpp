// The sprite-name list: any contents give the file's lines without their line ends, at most
// kMaxNameLines of them, or one error that says why; never a crash.
#include "fuzz_support.h"

#include "name_list.h"
#include "rom_error.h"

#include <string>
#include <vector>

namespace {

// The pieces between line feeds, each without a CR right before its LF; nothing after a final LF.
std::vector<std::string> referenceLines(std::string_view content)
{
    std::vector<std::string> lines;
    while (!content.empty()) {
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
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    file.clear(0);
    file.writeAt(0, content);

    const std::vector<std::string> expected = referenceLines(content);
    const bool withinBounds = expected.size() <= kMaxNameLines;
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
