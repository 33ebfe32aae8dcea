/*
 * Turns what the platform calls report about a path or a descriptor into values or thrown errors.
 * The checks build on each other: openRegularFile uses regularFileSize both before and after
 * opening, and requireFileAt joins fileAt with requireSameFile.
 */
#include "file_checks.h"

#include "rom_error.h"

#include <utility>

namespace mordwick {

std::int64_t regularFileSize(const FileFacts& facts)
{
    if (!facts.regular)
        throw RomError("it is not a regular file");
    return facts.size;
}

OpenedFile openRegularFile(const std::string& path, Access access)
{
    const auto there = factsAt(path);
    if (!there)
        throw RomError("it cannot be opened: " + systemReason());
    regularFileSize(*there);
    Descriptor file = openWithoutBlocking(path, access);
    if (!file.isOpen())
        throw RomError("it cannot be opened: " + systemReason());
    FileFacts facts = factsOf(file);
    regularFileSize(facts);
    return {std::move(file), facts};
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
    // The reason is still the one left by the lookup inside fileAt, so no other system call may
    // come between the two.
    if (!found)
        throw RomReplacedError(systemReason());
    requireSameFile(*found, expected);
}

}
