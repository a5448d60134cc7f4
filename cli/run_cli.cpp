#include "run_cli.h"

#include <algorithm>
#include <sstream>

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
        << "characters (zh-Hant-TW, zh-Hant-HK for one place's forms); the default follows the\n"
        << "locale (LC_ALL, LC_MESSAGES, LANG: zh_TW, zh_HK, zh_MO). Names, places, categories,\n"
        << "comments, notes and paths stay as typed.\n\ncommands:\n";
    for (const Command& command : Commands()) {
        out << "  " << command.name << ' ' << command.usage << "\n      " << command.summary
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

// The user data a run may print, kept as typed in traditional output: every word of the command
// line that could change (names, places, notes, paths), and the data folder.
std::vector<std::string> TypedTexts(const std::vector<std::string>& words, const DataRoot& root) {
    std::vector<std::string> keep{root.folder};
    for (const std::string& word : words) {
        if (std::any_of(word.begin(), word.end(), [](char c) { return (c & 0x80) != 0; })) {
            keep.push_back(word);
        }
    }
    return keep;
}

// How a command's output is to be shown: the user data it keeps, and whether it is in the
// script already.
struct OutputTexts {
    std::vector<std::string> keep;
    bool inScript = false;
};

int RunWords(const std::vector<std::string>& words, const DataRoot& root, std::ostream& out,
             std::ostream& err, OutputTexts& shown) {
    if (words.empty()) return GeneralUsage(err, "no command given");
    const std::string& first = words.front();
    if (first == "--help" || first == "-h") {
        PrintHelp(out);
        return kExitOk;
    }
    if (first == "--version") {
        if (Contains(words, "--json")) {
            out << Json::MakeObject().Set("version", kVersion).Dump() << '\n';
        } else {
            out << "tavrel-cli " << kVersion << '\n';
        }
        return kExitOk;
    }
    const auto commands = Commands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& c) { return first == c.name; });
    if (command == commands.end()) return GeneralUsage(err, "unknown command '" + first + "'");

    std::vector<OptionSpec> options = command->options;
    options.push_back({"json", false});
    options.push_back({"help", false});
    Arguments args;
    std::string problem;
    const bool parsed =
        args.Parse(std::vector<std::string>(words.begin() + 1, words.end()), options, problem);
    CommandContext context{args, out, err, args.Has("json"), root, TypedTexts(words, root)};
    if (!parsed) return UsageError(context, *command, problem);
    if (args.Has("help")) {
        out << "usage: tavrel-cli " << command->name << ' ' << command->usage << "\n  "
            << command->summary << '\n';
        if (command->details != nullptr) out << '\n' << command->details;
        return kExitOk;
    }
    const int status = command->run(context);
    shown = {std::move(context.keep), context.outputInScript};
    return status;
}

}  // namespace

int RunCli(const std::vector<std::string>& words, const DataRoot& root, std::ostream& out,
           std::ostream& err) {
    std::vector<std::string> rest = words;
    TextScript script = TextScript::kSimplified;
    std::string problem;
    if (!TakeLanguageOption(rest, script, problem)) return GeneralUsage(err, problem);
    SetTextScript(script);
    OutputTexts shown;
    if (script == TextScript::kSimplified) return RunWords(rest, root, out, err, shown);
    // Commands write their texts as they are made, in simplified characters, by many paths (the
    // JSON document, the text, messages); one conversion of all they printed reaches each path,
    // and the user data the command read or was given is listed in `keep` and stays as typed.
    // JSON keys and numbers are ASCII and pass through unchanged.
    std::ostringstream bufferedOut;
    std::ostringstream bufferedErr;
    const int status = RunWords(rest, root, bufferedOut, bufferedErr, shown);
    out << (shown.inScript ? bufferedOut.str() : InScript(bufferedOut.str(), script, shown.keep));
    err << InScript(bufferedErr.str(), script, shown.keep);
    return status;
}

}  // namespace tavrel::cli
