#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "json.h"
#include "platform/data_root.h"
#include "platform/shown_text.h"

namespace tavrel::cli {

enum ExitStatus { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

struct TCommandSettings;

struct CommandContext {
    const Arguments& args;
    std::ostream& out;
    std::ostream& err;
    bool json;  // --json: one JSON document on out
    DataRoot root;
    // The chart settings, read on first use (command_settings.h) and then kept for the command.
    mutable std::shared_ptr<const TCommandSettings> settings{};
};

struct Command {
    const char* name;
    const char* usage;                // the words after the name, e.g. "--year Y"
    const char* summary;              // one line for --help
    std::vector<OptionSpec> options;  // --json and --help are accepted by every command
    int (*run)(CommandContext& context);
    const char* details = nullptr;  // more lines for "<command> --help": options, forms
};

// Commands print what they say in the output's script (the process's, CurrentTextScript) as
// they make it: the program's words are converted, what the user typed or stored (names,
// places, categories, comments, notes, paths) is put in as typed (ShownText::Typed, Json::Typed).

// Prints the failure (and {"error": …} with --json) and returns kExitFailed.
int Fail(CommandContext& context, const ShownText& message);
// The same with another exit status (kExitUsage for a request that cannot be met as asked).
int Fail(CommandContext& context, const ShownText& message, ExitStatus status);
// Prints the problem and the command's usage line and returns kExitUsage.
int UsageError(CommandContext& context, const Command& command, const ShownText& problem);
// Prints the result: the JSON document with --json, else the text.
int Succeed(CommandContext& context, const Json& document, const ShownText& text);

}  // namespace tavrel::cli
