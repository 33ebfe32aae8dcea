#include "name_list.h"

#include "file_checks.h"
#include "platform_file.h"
#include "rom_error.h"
#include "text_encodings.h"

#include <algorithm>
#include <string_view>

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
    const OpenedFile opened = openRegularFile(path, Access::Read);
    const Descriptor& file = opened.file;
    const std::int64_t size = opened.facts.size;
    if (size > kMaxNameListBytes)
        throw tooLarge();
    std::string content;
    // Only a hint from the size at opening; the loop reads until the end of the file, wherever
    // that is by then.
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
    const std::optional<ByteOrder> utf16 = utf16ByteOrder(content);
    const std::string decoded = utf16 ? utf16ToUtf8(std::string_view(content).substr(2), *utf16) : std::string();
    // The view points into decoded or content without a copy, so both strings have to outlive the
    // loop.
    std::string_view rest = utf16 ? decoded : content;
    // Line ends are never part of a longer UTF-8 sequence, so every line of a text that is UTF-8 is.
    const bool allUtf8 = isUtf8(rest);
    std::vector<std::string> lines;
    while (!rest.empty()) {
        const auto lineEnd = std::find_if(rest.begin(), rest.end(), [](char c) { return c == '\n' || c == '\r'; });
        const auto end = lineEnd == rest.end() ? std::string_view::npos : static_cast<std::size_t>(lineEnd - rest.begin());
        const std::string_view line = rest.substr(0, end);
        // For "ab\r\ncd", end is 2 and next goes from 3 to 4, so CR LF counts as one line end.
        std::size_t next = end == std::string_view::npos ? rest.size() : end + 1;
        if (end != std::string_view::npos && rest.substr(end).starts_with("\r\n"))
            ++next;
        rest.remove_prefix(next);
        // "a\n\n" gives just "a", while "a\n\nb" keeps its blank line because rest is not empty
        // yet.
        if (line.empty() && rest.empty())
            break; // the extra line end of a file that ends with one
        // Tested before adding, so 928 lines pass and the 929th throws.
        if (lines.size() == kMaxNameLines)
            throw RomError("it has more than " + std::to_string(kMaxNameLines) + " lines");
        if (allUtf8 || isUtf8(line))
            lines.emplace_back(line);
        else
            lines.push_back(latin1ToUtf8(line));
    }
    return lines;
}

std::optional<std::size_t> nameLineIndex(std::uint32_t spriteNumber, std::size_t lineCount)
{
    // Sprite 0 gives index 1, after the heading. Sprite 926 gives 927, the last index allowed; 927
    // gives 928 and finds no line.
    const std::size_t index = std::size_t{spriteNumber} + 1;
    if (index >= kMaxNameLines || index >= lineCount)
        return std::nullopt;
    return index;
}

}
