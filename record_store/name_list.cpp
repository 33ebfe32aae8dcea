#include "name_list.h"

#include "rom_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

std::string readWholeFile(const std::string& path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        throw RomError(std::string("it cannot be opened: ") + std::strerror(errno));
    std::string content;
    char chunk[8192];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        content.append(chunk, got);
    if (std::ferror(file.get()))
        throw RomError(std::string("it cannot be read: ") + std::strerror(errno));
    return content;
}

}

std::vector<std::string> readNameList(const std::string& path)
{
    const std::string content = readWholeFile(path);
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
        lines.push_back(content.substr(begin, end - begin));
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
