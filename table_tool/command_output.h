#pragma once

#include "commands.h"
#include "record_table.h"
#include "rom_error.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace mordwick {

// The words of the companion's messages, written once.

// A command's failure with its whole message ("cannot read game.smc: it is not a regular
// file"); runCommand writes it on err after the program's name and ends with kExitFailure.
struct CommandFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What step gives; a RomError that it throws becomes a CommandFailure "cannot <what> <path>: ".
template <typename Step>
auto orFail(const std::string& what, const std::string& path, Step step)
{
    try {
        return step();
    } catch (const RomError& error) {
        throw CommandFailure("cannot " + what + " " + path + ": " + error.what());
    }
}

// The sprite names of the records from the name list that the command line names (--names) or
// the one in the program's folder. Throws CommandFailure when the list named cannot be used; when
// the program's own cannot, the names are empty and the error stream says so.
std::vector<std::string> spriteNames(std::span<const RecordBytes> records, const CommandLine& line,
                                     const CommandContext& context);
// The same, or none when the list cannot be read: for a message that names records, which it does
// by their keys alone then.
std::vector<std::string> spriteNamesIfAny(std::span<const RecordBytes> records, const CommandLine& line,
                                          const CommandContext& context);

// Writes bytes to path in one piece: a new file replaces the old one only once it is whole.
// Throws RomError naming the reason.
void writeOutputFile(const std::string& path, std::span<const char> bytes);

// Throws CommandFailure when output names the same file as one of the inputs, which writing it
// would replace.
void requireOtherFile(const std::string& output, std::initializer_list<std::string> inputs);

}
