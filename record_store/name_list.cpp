#include "name_list.h"

#include "file_checks.h"
#include "platform_file.h"
#include "rom_error.h"

namespace mordwick {

namespace {

RomError tooLarge()
{
    return RomError("it is larger than " + std::to_string(kMaxNameListBytes)
                    + " bytes, more than any list of " + std::to_string(kMaxNameLines) + " names needs");
}

// The whole file, refused before anything is read when it is not a regular file or is too large.
std::string readWholeList(const std::string& path)
{
    const Descriptor file = openWithoutBlocking(path, Access::Read);
    if (!file.isOpen())
        throw RomError("it cannot be opened: " + systemReason());
    const std::int64_t size = regularFileSize(factsOf(file));
    if (size > kMaxNameListBytes)
        throw tooLarge();
    std::string content;
    content.reserve(static_cast<std::size_t>(size));
    char chunk[8192];
    for (;;) {
        const auto got = readNext(file, chunk, sizeof chunk);
        if (!got)
            throw RomError("it cannot be read: " + systemReason());
        if (*got == 0)
            return content;
        content.append(chunk, *got);
        // It may grow while it is read.
        if (static_cast<std::int64_t>(content.size()) > kMaxNameListBytes)
            throw tooLarge();
    }
}

}

std::vector<std::string> readNameList(const std::string& path)
{
    const std::string content = readWholeList(path);
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < content.size()) {
        if (lines.size() == kMaxNameLines)
            throw RomError("it has more than " + std::to_string(kMaxNameLines) + " lines");
        std::size_t end = content.find('\n', begin);
        const std::size_t next = end == std::string::npos ? content.size() : end + 1;
        if (end == std::string::npos)
            end = content.size();
        else if (end > begin && content[end - 1] == '\r')
            --end;
        lines.emplace_back(content, begin, end - begin);
        begin = next;
    }
    return lines;
}

std::optional<std::size_t> nameLineIndex(std::uint32_t spriteNumber, std::size_t lineCount)
{
    const std::size_t index = std::size_t{spriteNumber} + 1;
    if (index >= kMaxNameLines || index >= lineCount)
        return std::nullopt;
    return index;
}

}
