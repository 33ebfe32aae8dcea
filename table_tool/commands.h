#pragma once

#include "command_line.h"

#include <ostream>
#include <string>

namespace mordwick {

// Where a command puts what it makes: data on out, messages on err, each message one line that
// starts with the program's name; and the folder whose outside.txt names the sprites.
struct CommandContext {
    std::ostream& out;
    std::ostream& err;
    std::string programFolder;
};

// Runs a parsed command line; gives the exit code (ExitCode).
int runCommand(const CommandLine& line, const CommandContext& context);

// The commands, each given its own command line.
int exportCommand(const CommandLine& line, const CommandContext& context);
int importCommand(const CommandLine& line, const CommandContext& context);
int diffCommand(const CommandLine& line, const CommandContext& context);
int patchCommand(const CommandLine& line, const CommandContext& context);
int infoCommand(const CommandLine& line, const CommandContext& context);
int checksumCommand(const CommandLine& line, const CommandContext& context);

}
