#include "file_checks.h"

#include "rom_error.h"

namespace mordwick {

std::int64_t regularFileSize(const FileFacts& facts)
{
    if (!facts.regular)
        throw RomError("it is not a regular file");
    return facts.size;
}

void requireSameFile(const FileIdentity& found, const FileIdentity& expected)
{
    if (found != expected)
        throw RomReplacedError("another file is at that path now");
}

std::optional<FileIdentity> fileAt(const std::string& path)
{
    const auto found = identityAt(path);
    if (!found && !lastLookupFoundNothing())
        throw RomLookupError("it cannot be looked up: " + systemReason());
    return found;
}

void requireFileAt(const std::string& path, const FileIdentity& expected)
{
    const auto found = fileAt(path);
    if (!found)
        throw RomReplacedError(systemReason());
    requireSameFile(*found, expected);
}

}
