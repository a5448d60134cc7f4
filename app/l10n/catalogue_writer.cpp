// Writes the Qt translation source (.ts) of the interface in traditional characters: every
// string literal of the given source files that holds Chinese text, with its traditional form
// made by the program's own conversion (OpenCC and the terms of the art). Run by the build.
// usage: tavrel_catalogue_writer zh_TW|zh_HK OUT.ts SOURCE...

#include <cctype>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "platform/html_writer.h"
#include "platform/text_script.h"

namespace {

// The Chinese literals of one C++ source: "…" with the usual escapes; raw strings and
// character literals are skipped, comments too.
void CollectLiterals(std::string_view code, std::set<std::string>& literals) {
    std::size_t at = 0;
    while (at < code.size()) {
        const char c = code[at];
        if (code.substr(at, 2) == "//") {
            at = code.find('\n', at);
            if (at == std::string_view::npos) return;
            continue;
        }
        if (code.substr(at, 2) == "/*") {
            at = code.find("*/", at + 2);
            if (at == std::string_view::npos) return;
            at += 2;
            continue;
        }
        // A digit separator (100'000) opens nothing.
        if (c == '\'' && at > 0 && std::isxdigit(static_cast<unsigned char>(code[at - 1]))) {
            ++at;
            continue;
        }
        if (c == '\'' && at + 1 < code.size()) {
            const std::size_t end = code.find('\'', at + (code[at + 1] == '\\' ? 3 : 2));
            if (end == std::string_view::npos) return;
            at = end + 1;
            continue;
        }
        if (c == 'R' && at + 1 < code.size() && code[at + 1] == '"') {
            const std::size_t open = code.find('(', at);
            if (open == std::string_view::npos) return;
            const std::string close = ")" + std::string(code.substr(at + 2, open - at - 2)) + "\"";
            const std::size_t end = code.find(close, open);
            if (end == std::string_view::npos) return;
            at = end + close.size();
            continue;
        }
        if (c != '"') {
            ++at;
            continue;
        }
        std::string text;
        bool chinese = false;
        ++at;
        while (at < code.size() && code[at] != '"') {
            char next = code[at];
            if (next == '\\' && at + 1 < code.size()) {
                const char escaped = code[++at];
                next = escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
            }
            chinese = chinese || static_cast<unsigned char>(next) >= 0xE0;
            text += next;
            ++at;
        }
        ++at;
        if (chinese) literals.insert(text);
    }
}

std::string Escaped(std::string_view text) {
    std::string out;
    tavrel::AppendEscaped(out, text);
    return out;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::cerr << "usage: tavrel_catalogue_writer zh_TW|zh_HK OUT.ts SOURCE...\n";
        return 2;
    }
    const std::string language = argv[1];
    const tavrel::TextScript script = tavrel::ScriptOfLocale(language);
    if (script == tavrel::TextScript::kSimplified) {
        std::cerr << "tavrel_catalogue_writer: not a traditional locale: " << language << '\n';
        return 2;
    }
    std::set<std::string> literals;
    for (int i = 3; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        const std::string code{std::istreambuf_iterator<char>(file), {}};
        CollectLiterals(code, literals);
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
        << "<TS version=\"2.1\" language=\"" << language << "\" sourcelanguage=\"zh_CN\">\n"
        << "<context>\n<name>Tavrel</name>\n";
    for (const std::string& literal : literals) {
        out << "<message>\n<source>" << Escaped(literal) << "</source>\n<translation>"
            << Escaped(tavrel::InScript(literal, script)) << "</translation>\n</message>\n";
    }
    out << "</context>\n</TS>\n";
    out.close();
    if (!out) {
        std::cerr << "tavrel_catalogue_writer: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
