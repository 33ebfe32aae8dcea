/*
 * Turns the program's arguments into a CommandLine and writes the usage text, both from the same
 * command rules. parseCommandLine() first settles help and version, then looks up the command,
 * sorts the remaining words into operands and options, and at last checks what can be judged only
 * once all are read. Wrong use is thrown as UsageError. synopsisOf() builds a command's line of
 * usage from the rules that the parser enforces, so the two agree.
 */
#include "command_line.h"

#include "command_table.h"

#include <algorithm>

namespace mordwick {

namespace {

std::string joined(const std::vector<std::string>& words, const char* separator)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : separator) + word;
    return text;
}

std::string quotedWord(const std::string& word)
{
    return "\"" + word + "\"";
}

// The reference points into the command's own options, so it is good only as long as the command
// is.
const OptionRule& optionOf(const Command& command, const std::string& name)
{
    const auto found = std::find_if(command.options.begin(), command.options.end(),
                                    [&](const OptionRule& option) { return option.name == name; });
    if (found == command.options.end())
        throw UsageError(command.name + " takes no option --" + name);
    return *found;
}

// "patch CLEAN EDITED --ips FILE | --bps FILE": options in brackets, but those of which one is
// needed joined by "|".
std::string synopsisOf(const Command& command)
{
    std::string synopsis = command.name;
    for (const std::string& operand : command.operands)
        synopsis += " " + operand;
    // Set while the option just before was one of oneOf. The "|" appears only between neighbours,
    // so such options have to stand side by side in the command's list.
    bool afterOneOf = false;
    for (const OptionRule& option : command.options) {
        std::string form = "--" + option.name;
        // An option with fixed choices shows them in place of the name of its value.
        if (option.takesValue())
            form += " " + (option.choices.empty() ? option.value : joined(option.choices, "|"));
        const bool oneOf = std::find(command.oneOf.begin(), command.oneOf.end(), option.name) != command.oneOf.end();
        synopsis += oneOf ? (afterOneOf ? " | " : " ") + form : " [" + form + "]";
        afterOneOf = oneOf;
    }
    return synopsis;
}

}

// An option without a value is stored with an empty string, so nullopt means not given, not empty.
std::optional<std::string> CommandLine::value(const std::string& option) const
{
    const auto found = options.find(option);
    if (found == options.end())
        return std::nullopt;
    return found->second;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    // Help wins wherever it stands, even after a wrong option or after "--", because this runs
    // before anything is checked.
    const bool help = std::any_of(arguments.begin(), arguments.end(),
                                  [](const std::string& argument) { return argument == "--help" || argument == "-h"; });
    if (help || (!arguments.empty() && arguments.front() == "help"))
        return {"help", {}, {}};
    if (!arguments.empty() && arguments.front() == "--version")
        return {"version", {}, {}};
    if (arguments.empty())
        throw UsageError("no command given");
    const Command& command = commandNamed(arguments.front());

    CommandLine line{arguments.front(), {}, {}};
    bool optionsEnded = false;
    for (std::size_t at = 1; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        // A single "-" is an operand, which lets it stand for standard input; so is every word
        // after "--", a second "--" included.
        if (optionsEnded || !argument.starts_with("--")) {
            line.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Only the first "=" divides, so a value may hold others. In "--ips=a.ips" it is at 5, and
        // the name is the 5 - 2 = 3 characters from 2 on.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const OptionRule& option = optionOf(command, name);
        std::string value;
        if (equals != std::string::npos) {
            if (!option.takesValue())
                throw UsageError("--" + name + " takes no value");
            value = argument.substr(equals + 1);
        } else if (option.takesValue()) {
            if (at + 1 == arguments.size())
                throw UsageError("--" + name + " needs a value");
            // The next word is taken as the value whatever it looks like, even if it begins with
            // "--", and the loop then skips it.
            value = arguments[++at];
        }
        if (!option.choices.empty() && std::find(option.choices.begin(), option.choices.end(), value) == option.choices.end())
            throw UsageError("--" + name + " takes " + joined(option.choices, " or ") + ", not " + quotedWord(value));
        // Checked before storing, since the assignment below would silently replace the first
        // value.
        if (line.has(name))
            throw UsageError("--" + name + " is given twice");
        line.options[name] = value;
    }
    // Operands may stand between options, so they can be counted only after the loop.
    if (line.operands.size() != command.operands.size())
        throw UsageError(line.command + " takes " + joined(command.operands, " ") + ", " + std::to_string(command.operands.size())
                         + (command.operands.size() == 1 ? " operand" : " operands") + " (" + std::to_string(line.operands.size())
                         + " given)");
    // At least one is needed; giving several of them is accepted.
    if (!command.oneOf.empty() && std::none_of(command.oneOf.begin(), command.oneOf.end(), [&](const std::string& option) { return line.has(option); }))
        throw UsageError(line.command + " needs --" + joined(command.oneOf, " or --"));
    return line;
}

std::string usageText()
{
    std::string text = R"(Usage: mordwick-table COMMAND ARGUMENTS

The sprite record table of a SNES ROM image as text, patches of an image, and
its internal header.

)";
    // Commands appear in the order of the table, each with its synopsis and its help lines below
    // it.
    for (const Command& command : commandTable()) {
        text += "  " + synopsisOf(command) + "\n";
        for (const std::string& line : command.help)
            text += "      " + line + "\n";
    }
    // The raw string begins with a line break, which leaves an empty line after the last command.
    return text + R"(
Sprite names come from outside.txt in the program's folder, or from
--names FILE.

A file that is only read (TABLE; IMAGE of export and info; A, B, CLEAN,
EDITED) may be -, standard input; FILE of --output, --ips and --bps may be -,
standard output. A FIFO or a device is written into, a FIFO only while a
program reads it; a regular file is replaced by the new one only once that is
whole.

Exit status: 0 done (or the same), 1 different (diff, a dry run that would
write, a wrong checksum), 2 failure (the reason on standard error).
)";
}

}
