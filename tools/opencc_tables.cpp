// Writes OpenCC's dictionaries as C++ tables (platform/script_tables.h), so the program converts
// its texts without reading the ocd2 files at every start:
//   opencc_tables OUTPUT.cpp kSTPhrases=/usr/share/opencc/STPhrases.ocd2 ...
// Each name is one of ScriptTableName's; every entry of every file is taken, unchanged.
#include <opencc/DictEntry.hpp>
#include <opencc/Exception.hpp>
#include <opencc/Lexicon.hpp>
#include <opencc/MarisaDict.hpp>
#include <opencc/SerializableDict.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/script_tables.h"

namespace {

// The width of every row literal in the output, its closing zero included, so entries are packed
// into rows of at most kRow - 1 bytes.
constexpr std::size_t kRow = tavrel::kScriptTableRow;

struct Entry {
    std::string key;
    std::string values;  // with a space between two values, as OpenCC's text dictionaries
};

// Loads a marisa-format ocd2 file through OpenCC, joins each entry's values with single spaces and
// returns the entries sorted by key.
std::vector<Entry> Read(const std::string& file) {
    const auto dict = opencc::SerializableDict::NewFromFile<opencc::MarisaDict>(file);
    std::vector<Entry> entries;
    for (const auto& entry : *dict->GetLexicon()) {
        Entry read{entry->Key(), {}};
        for (const std::string& value : entry->Values()) {
            if (!read.values.empty()) read.values += ' ';
            read.values += value;
        }
        entries.push_back(std::move(read));
    }
    // The run time looks keys up by bisection in byte order, whatever order the trie kept.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

// The bytes as the inside of a string literal: UTF-8 as it is, quotes, backslashes and control
// bytes as three-digit octal escapes, which never run into the byte after them.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Three octal digits always suffice because the escaped bytes are at most 0x7F, and the
        // five-byte buffer holds the backslash, the digits and snprintf's zero.
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            escaped += octal;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Emits one table as constexpr C++: the packed row strings, an index of offset, key length and
// values length per entry, and a lead table giving the index of the first entry for each first
// character.
void Write(std::ostream& out, const std::string& name, const std::vector<Entry>& entries) {
    std::vector<std::string> rows(1);
    std::ostringstream index;
    std::ostringstream leads;
    std::uint32_t lastLead = 0;
    std::size_t keyMaxLength = 0;
    int onLine = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const std::uint32_t lead = tavrel::LeadCharacter(entry.key);
        if (lead == 0) throw std::runtime_error("a key that is not UTF-8: " + entry.key);
        // Entries arrive sorted by bytes, so all keys with the same first character sit together
        // and each lead is written once.
        if (lead != lastLead) {
            leads << "{" << lead << "u," << i << "},";
            lastLead = lead;
        }
        const std::size_t size = entry.key.size() + entry.values.size();
        // Both lengths must fit the 16-bit index fields, and the whole entry must fit one row with
        // room left for the zero byte.
        if (entry.key.size() > std::numeric_limits<std::uint16_t>::max() ||
            entry.values.size() > std::numeric_limits<std::uint16_t>::max() || size >= kRow) {
            throw std::runtime_error("an entry too long for the table: " + entry.key);
        }
        // One byte of each row is the literal's closing zero.
        if (rows.back().size() + size >= kRow) rows.emplace_back();
        // Offsets count across rows as if they were one array: an entry that starts after 100
        // bytes of the third row gets 2 × kRow + 100.
        const std::size_t at = (rows.size() - 1) * kRow + rows.back().size();
        rows.back() += entry.key + entry.values;
        keyMaxLength = std::max(keyMaxLength, entry.key.size());
        index << "{" << at << "," << entry.key.size() << "," << entry.values.size() << "},";
        if (++onLine == 8) {
            index << "\n";
            onLine = 0;
        }
    }
    out << "constexpr char k" << name << "Rows[][kScriptTableRow] = {\n";
    for (const std::string& row : rows) out << "\"" << Escaped(row) << "\",\n";
    // The lead table ends with a 0xFFFFFFFF sentinel holding the entry count, which closes the
    // range of the last real lead.
    out << "};\n\nconstexpr TScriptTableEntry k" << name << "Entries[] = {\n"
        << index.str() << "};\n\nconstexpr TScriptTableLead k" << name << "Leads[] = {\n"
        << leads.str() << "{0xFFFFFFFFu," << entries.size() << "}};\n\nconstexpr TScriptTable k"
        << name << "{k" << name << "Rows, k" << name << "Entries, k" << name << "Leads, "
        << keyMaxLength << "};\n\n";
}

}  // namespace

// The first argument is the output path and each later one is NAME=FILE with NAME carrying the k
// prefix, so kSTPhrases=… yields kSTPhrasesRows and its siblings plus a case for
// ScriptTableName::kSTPhrases.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: opencc_tables OUTPUT.cpp NAME=FILE.ocd2 ...\n";
        return 2;
    }
    try {
        std::ostringstream tables;
        std::ostringstream cases;
        for (int i = 2; i < argc; ++i) {
            const std::string argument = argv[i];
            const std::size_t equals = argument.find('=');
            if (equals == std::string::npos) throw std::runtime_error("not NAME=FILE: " + argument);
            const std::string name = argument.substr(0, equals);
            Write(tables, name.substr(1), Read(argument.substr(equals + 1)));
            cases << "        case ScriptTableName::" << name << ":\n            return k"
                  << name.substr(1) << ";\n";
        }
        // The output is opened only after every dictionary has been read and written to memory, so
        // a failing input leaves the output file untouched.
        std::ofstream out(argv[1], std::ios::binary);
        // The generated switch falls back to kSTPhrases, so that name must be among the arguments
        // or the output will not compile.
        out << "// Written by tools/opencc_tables.cpp from OpenCC's dictionaries (Apache-2.0); do "
               "not edit.\n#include \"platform/script_tables.h\"\n\nnamespace tavrel {\n\n"
               "namespace {\n\n"
            << tables.str()
            << "}  // namespace\n\nconst TScriptTable& ScriptTable(ScriptTableName name) {\n"
               "    switch (name) {\n"
            << cases.str() << "    }\n    return kSTPhrases;\n}\n\n}  // namespace tavrel\n";
        out.close();
        // Closing first flushes the stream, so a failed write shows in its state here.
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const opencc::Exception& error) {
        std::cerr << "opencc_tables: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "opencc_tables: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
