#pragma once

#include "commands.h"
#include "record_table.h"
#include "rom_error.h"

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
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

// How messages name what an operand writes: "standard output" for "-", else its path.
std::string outputName(std::string_view operand);

// Writes bytes to what output names: standard output for "-"; a regular file is replaced by a new
// one only once that is whole, so it holds all of them or is left as it was (a link's file is, the
// link kept; a dangling link's file is made); a FIFO or a device is written into, a FIFO only while
// a program has it open for reading, which is never waited for. Throws RomError naming the reason.
void writeOutput(const std::string& output, std::span<const char> bytes, std::ostream& standardOutput);

// Throws CommandFailure when output names a regular file that is also one of the inputs, which
// writing it would replace.
void requireOtherFile(const std::string& output, std::initializer_list<std::string> inputs);

// Throws CommandFailure when output and other, written by otherOption, name one file, which would
// then hold only what is written last.
void requireOtherOutput(const std::string& output, const std::string& other, const std::string& otherOption);

}
