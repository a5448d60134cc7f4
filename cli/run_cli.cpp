/*
 * Dispatches one run of the tool. RunCli first removes --lang and sets the text script, so every
 * later message and help line is shown in it. RunWords then handles the global --help and
 * --version and looks the first word up in the command table. It parses the remaining words
 * against that command's options plus --json and --help, then either prints the command's help or
 * runs the command with a CommandContext.
 */
#include "run_cli.h"

#include <algorithm>

#include "command_table.h"
#include "language_option.h"
#include "tavrel/version.h"

namespace tavrel::cli {

namespace {

void PrintHelp(std::ostream& out) {
    out << "tavrel-cli " << kVersion << " — the Tavrel chart engine on the command line\n\n"
        << "usage: tavrel-cli <command> [options] [--json]\n"
        << "       tavrel-cli <command> --help\n"
        << "       tavrel-cli --help | --version\n\n"
        << "--json prints one JSON document on stdout. Exit status: 0 ok, 1 failed (message on\n"
        << "stderr), 2 usage error.\n"
        << "--lang zh-Hans|zh-Hant (any command) shows the output in simplified or traditional\n"
        << "characters (zh-Hant-TW or zh-TW for Taiwan's forms; zh-Hant-HK, zh-HK, zh-Hant-MO or\n"
        << "zh-MO for Hong Kong's; tags in any case); the default follows the locale (LC_ALL,\n"
        << "LC_MESSAGES, LANG: zh_TW, zh_HK, zh_MO). Names, places, categories, comments, notes\n"
        << "and paths stay as typed.\n\ncommands:\n";
    for (const Command& command : Commands()) {
        out << "  " << command.name << ' ' << command.usage << "\n      " << Shown(command.summary)
            << '\n';
    }
}

int GeneralUsage(std::ostream& err, const std::string& problem) {
    err << "tavrel-cli: " << problem << '\n'
        << "usage: tavrel-cli <command> [options] [--json]; tavrel-cli --help lists the commands\n";
    return kExitUsage;
}

bool Contains(const std::vector<std::string>& words, const char* word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

int RunWords(const std::vector<std::string>& words, const DataRoot& root, std::ostream& out,
             std::ostream& err) {
    if (words.empty()) return GeneralUsage(err, "no command given");
    const std::string& first = words.front();
    if (first == "--help" || first == "-h") {
        PrintHelp(out);
        return kExitOk;
    }
    if (first == "--version") {
        // --version is recognised only as the first word; --json may stand anywhere after it, and
        // other words are ignored.
        if (Contains(words, "--json")) {
            out << Json::MakeObject().Set("version", kVersion).Dump() << '\n';
        } else {
            out << "tavrel-cli " << kVersion << '\n';
        }
        return kExitOk;
    }
    const auto commands = Commands();
    // Names match exactly, case included, and the first table entry with that name is used.
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& c) { return first == c.name; });
    if (command == commands.end()) return GeneralUsage(err, "unknown command '" + first + "'");

    // The options are copied so --json and --help can be added without changing the table's entry;
    // every command accepts both.
    std::vector<OptionSpec> options = command->options;
    options.push_back({"json", false});
    options.push_back({"help", false});
    Arguments args;
    std::string problem;
    const bool parsed =
        args.Parse(std::vector<std::string>(words.begin() + 1, words.end()), options, problem);
    // The context is built before the parse result is checked, because UsageError takes it.
    CommandContext context{args, out, err, args.Has("json"), root};
    if (!parsed) return UsageError(context, *command, problem);
    // --help prints the command's usage and details and skips running it, whatever other options
    // were given.
    if (args.Has("help")) {
        out << "usage: tavrel-cli " << command->name << ' ' << command->usage << "\n  "
            << Shown(command->summary) << '\n';
        if (command->details != nullptr) out << '\n' << Shown(command->details);
        return kExitOk;
    }
    return command->run(context);
}

}  // namespace

int RunCli(const std::vector<std::string>& words, const DataRoot& root, std::ostream& out,
           std::ostream& err) {
    std::vector<std::string> rest = words;
    // TakeLanguageOption replaces this at once with the locale's script.
    TextScript script = TextScript::kSimplified;
    std::string problem;
    if (!TakeLanguageOption(rest, script, problem)) return GeneralUsage(err, problem);
    // Set before any command runs, since help and output text pass through Shown, which shows it
    // in this script.
    SetTextScript(script);
    return RunWords(rest, root, out, err);
}

}  // namespace tavrel::cli
