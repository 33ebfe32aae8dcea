/*
 * Turns the program's arguments into a CommandLine, checked against a table that gives each
 * command its operands and options. Help and version are settled first, then the command is looked
 * up, then one loop sorts the remaining arguments into options and operands. Operand count and
 * required options can be judged only after that loop. Whatever breaks a rule is thrown as a
 * UsageError, so a line that is returned fits its command's rule.
 */
#include "command_line.h"

#include <algorithm>
#include <array>

namespace mordwick {

namespace {

struct OptionRule {
    // Without the leading "--", which the parser cuts off before it compares.
    const char* name;
    bool takesValue;
    std::vector<std::string> values; // the values it takes; empty: any
};

struct CommandRule {
    const char* name;
    std::vector<std::string> operands;
    std::vector<OptionRule> options;
    // At least one of these options must be given; empty: none needed.
    std::vector<std::string> oneOf;
};

// Built on the first call and shared by all later ones. The parser relies on this: it takes begin
// and end from separate calls and keeps an iterator into the table.
const std::vector<CommandRule>& commands()
{
    // Each entry gives name, operands, options and oneOf, in that order. The parser follows this
    // table alone; usageText is separate text and has to be changed along with it.
    static const std::vector<CommandRule> rules{
        {"export", {"IMAGE"}, {{"format", true, {"tsv", "json"}}, {"output", true, {}}, {"names", true, {}}}, {}},
        {"import", {"IMAGE", "TABLE"}, {{"dry-run", false, {}}, {"names", true, {}}}, {}},
        {"diff", {"A", "B"}, {{"names", true, {}}}, {}},
        {"patch", {"CLEAN", "EDITED"}, {{"ips", true, {}}, {"bps", true, {}}}, {"ips", "bps"}},
        {"info", {"IMAGE"}, {}, {}},
        {"checksum", {"IMAGE"}, {{"fix", false, {}}}, {}},
    };
    return rules;
}

std::string joined(const std::vector<std::string>& words, const char* separator)
{
    std::string text;
    // The separator goes in front of every word but the first: "tsv" and "json" with " or " give
    // "tsv or json".
    for (const std::string& word : words)
        text += (text.empty() ? "" : separator) + word;
    return text;
}

std::string quotedWord(const std::string& word)
{
    return "\"" + word + "\"";
}

// The reference points into the static table, so it stays valid after the call.
const OptionRule& optionOf(const CommandRule& rule, const std::string& name)
{
    const auto found = std::find_if(rule.options.begin(), rule.options.end(),
                                    [&](const OptionRule& option) { return option.name == name; });
    if (found == rule.options.end())
        throw UsageError(std::string(rule.name) + " takes no option --" + name);
    return *found;
}

}

// An option given without a value is stored with an empty string, so an empty result means given,
// and nullopt means not given.
std::optional<std::string> CommandLine::value(const std::string& option) const
{
    const auto found = options.find(option);
    if (found == options.end())
        return std::nullopt;
    return found->second;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    // All arguments are searched before any rule applies, so a request for help wins even beside
    // an unknown command or a missing operand.
    const bool help = std::any_of(arguments.begin(), arguments.end(),
                                  [](const std::string& argument) { return argument == "--help" || argument == "-h"; });
    if (help || (!arguments.empty() && arguments.front() == "help"))
        return {"help", {}, {}};
    // Recognised only as the first argument; after a command it is looked up like any other option
    // and refused.
    if (!arguments.empty() && arguments.front() == "--version")
        return {"version", {}, {}};
    if (arguments.empty())
        throw UsageError("no command given");
    const auto rule = std::find_if(commands().begin(), commands().end(),
                                   [&](const CommandRule& command) { return command.name == arguments.front(); });
    if (rule == commands().end())
        throw UsageError("\"" + arguments.front() + "\" is not a command");

    CommandLine line{arguments.front(), {}, {}};
    bool optionsEnded = false;
    for (std::size_t at = 1; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        // An argument with a single dash, or a lone "-", counts as an operand. Operands and
        // options may be mixed in any order.
        if (optionsEnded || !argument.starts_with("--")) {
            line.operands.push_back(argument);
            continue;
        }
        // The first "--" is dropped and makes everything after it an operand, which allows file
        // names that begin with "--".
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        // In "--format=tsv" the sign is at 8, so 6 characters from position 2 give "format". Only
        // the first sign splits, so a value may itself contain "=".
        const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const OptionRule& option = optionOf(*rule, name);
        std::string value;
        if (equals != std::string::npos) {
            if (!option.takesValue)
                throw UsageError("--" + name + " takes no value");
            value = argument.substr(equals + 1);
        } else if (option.takesValue) {
            if (at + 1 == arguments.size())
                throw UsageError("--" + name + " needs a value");
            // The next argument is taken as the value whatever it looks like, and the step forward
            // keeps the loop from reading it again as an operand.
            value = arguments[++at];
        }
        // An empty list allows any value. "--format=xml" is refused with: --format takes tsv or
        // json, not "xml".
        if (!option.values.empty() && std::find(option.values.begin(), option.values.end(), value) == option.values.end())
            throw UsageError("--" + name + " takes " + joined(option.values, " or ") + ", not " + quotedWord(value));
        // Has to come before the store below, which would overwrite the first value without a
        // word.
        if (line.has(name))
            throw UsageError("--" + name + " is given twice");
        line.options[name] = value;
    }
    // For example, "diff" with one file gives: diff takes A B, 2 operands (1 given).
    if (line.operands.size() != rule->operands.size())
        throw UsageError(line.command + " takes " + joined(rule->operands, " ") + ", " + std::to_string(rule->operands.size())
                         + (rule->operands.size() == 1 ? " operand" : " operands") + " (" + std::to_string(line.operands.size())
                         + " given)");
    // Only patch has such a list: with neither option it fails with "patch needs --ips or --bps",
    // while both together pass.
    if (!rule->oneOf.empty() && std::none_of(rule->oneOf.begin(), rule->oneOf.end(), [&](const std::string& option) { return line.has(option); }))
        throw UsageError(line.command + " needs --" + joined(rule->oneOf, " or --"));
    return line;
}

std::string usageText()
{
    // A raw string, so line breaks and indentation are printed just as they stand here.
    return R"(Usage: mordwick-table COMMAND ARGUMENTS

The sprite record table of a SNES ROM image as text, patches of an image, and its internal header.

  export IMAGE [--format tsv|json] [--output FILE] [--names FILE]
      All 1582 records, one row each: offset, index, sprite name, every field as the
      editor shows it, and bytes 5, 8 and 12 in hex. TSV on standard output by default.
  import IMAGE TABLE [--dry-run] [--names FILE]
      Makes the image's table what TABLE (TSV or JSON) says, writing only the bytes
      that differ, all or none. --dry-run prints the changes and writes nothing.
  diff A B [--names FILE]
      The records and fields in which the tables of two images differ.
  patch CLEAN EDITED --ips FILE | --bps FILE
      A patch that turns CLEAN into EDITED, byte for byte (--ips, --bps or both).
  info IMAGE
      Size, copier header, internal header, checksums, and where the table lies.
  checksum IMAGE [--fix]
      The stored and the computed checksum; --fix writes the computed one and its
      complement, the only bytes it writes.

Sprite names come from outside.txt in the program's folder, or from --names FILE.

Exit status: 0 done (or the same), 1 different (diff, a dry run that would write,
a wrong checksum), 2 failure (the reason on standard error).
)";
}

}
