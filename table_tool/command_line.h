#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mordwick {

// The companion's command line: a command, its operands, and options as --name, --name VALUE or
// --name=VALUE, anywhere after the command ("--" ends them).

// What the program ends with: 0 done (or the same), 1 different (diff, a dry run that would
// write, a wrong checksum), 2 failure.
enum ExitCode : int { kExitDone = 0, kExitDifferent = 1, kExitFailure = 2 };

struct CommandLine {
    std::string command;                       // "export", ...; "help" for --help, "version" for --version
    std::vector<std::string> operands;
    std::map<std::string, std::string> options; // name without "--"; a flag's value is empty

    bool has(const std::string& option) const { return options.count(option) != 0; }
    std::optional<std::string> value(const std::string& option) const;
};

// A command line that the program does not take; what() says why, for one line of a message.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The arguments after the program's name. Throws UsageError for an unknown command or option, an
// option without its value, a value not among those an option takes, or operands too few or too
// many.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// What --help prints: every command with its operands and options, and the exit codes.
std::string usageText();

}
