/*
 * Gives commands their common endings, each returning its exit status. Failures go to err and,
 * with --json, also as an {"error": …} object on out, so a JSON reader still gets one document.
 * Usage errors write the problem and usage line to err only, even with --json. Success prints the
 * JSON document or the text, never both.
 */
#include "command.h"

namespace tavrel::cli {

int Fail(CommandContext& context, const ShownText& message) {
    return Fail(context, message, kExitFailed);
}

int Fail(CommandContext& context, const ShownText& message, ExitStatus status) {
    const std::string shown = message.Str();
    context.err << shown << '\n';
    if (context.json) {
        context.out << Json::MakeObject().Set("error", Json::Typed(shown)).Dump() << '\n';
    }
    return status;
}

int UsageError(CommandContext& context, const Command& command, const ShownText& problem) {
    context.err << "tavrel-cli " << command.name << ": " << problem.Str() << '\n'
                << "usage: tavrel-cli " << command.name << ' ' << command.usage << '\n';
    return kExitUsage;
}

int Succeed(CommandContext& context, const Json& document, const ShownText& text) {
    if (context.json) {
        context.out << document.Dump() << '\n';
    } else {
        context.out << text.Str();
    }
    return kExitOk;
}

}  // namespace tavrel::cli
