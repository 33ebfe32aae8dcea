#pragma once

#include "command_line.h"

#include <string>
#include <string_view>
#include <vector>

namespace mordwick {

// Only named here: the parser reads this table too, and needs none of what the commands use.
struct CommandContext;

using CommandHandler = int (*)(const CommandLine& line, const CommandContext& context);

struct OptionRule {
    std::string name;                 // without "--"
    std::string value;                // its value in --help, "FILE"; empty: a flag, or one of choices
    std::vector<std::string> choices; // the only values it takes; empty: any

    bool takesValue() const { return !value.empty() || !choices.empty(); }
};

// A command of the companion: what its command line takes, what --help says of it, what runs it.
struct Command {
    std::string name;
    std::vector<std::string> operands;
    std::vector<OptionRule> options;
    std::vector<std::string> oneOf; // at least one of these options must be given; empty: none needed
    std::vector<std::string> help;  // the lines under it in --help
    CommandHandler handler;
};

// Every command, in the order --help lists them.
const std::vector<Command>& commandTable();

// Throws UsageError if no command has the name.
const Command& commandNamed(std::string_view name);

}
