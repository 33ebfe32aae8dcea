/*
 * Turns failed platform calls and unsuitable files into exceptions. Opening checks the path's
 * facts, then the descriptor's, and the identity checks compare a found file with the one
 * expected. systemReason() tells only of the last failure, so each message takes it before another
 * platform call.
 */
#include "file_checks.h"

#include "record_table.h"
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
    // Called for its throw alone; the size is taken later, from the opened file.
    regularFileSize(*there);
    Descriptor file = openWithoutBlocking(path, access);
    if (!file.isOpen())
        throw RomError("it cannot be opened: " + systemReason());
    FileFacts facts = factsOf(file);
    regularFileSize(facts);
    return {std::move(file), facts};
}

void readExactly(const Descriptor& file, std::int64_t offset, std::span<std::uint8_t> bytes, std::int64_t romStart)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::int64_t at = offset + static_cast<std::int64_t>(done);
        const auto got = readAt(file, at, bytes.data() + done, bytes.size() - done);
        if (!got)
            throw RomError(placeOf(at, romStart) + " cannot be read: " + systemReason());
        if (*got == 0)
            throw RomError(placeOf(at, romStart) + " lies past the end of the file", FailureKind::OutsideTheFile);
        // With 17 bytes asked for at offset 100 and 10 given, the next pass asks for 7 at 110.
        done += *got;
    }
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
    // fileAt throws on other lookup failures, so none here means nothing is there.
    const auto found = fileAt(path);
    if (!found)
        throw RomReplacedError(systemReason());
    requireSameFile(*found, expected);
}

}
