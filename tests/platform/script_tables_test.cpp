#include "platform/script_tables.h"

#include <gtest/gtest.h>
#include <opencc/DictEntry.hpp>
#include <opencc/Lexicon.hpp>
#include <opencc/MarisaDict.hpp>
#include <opencc/SerializableDict.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/embedded_text.h"
#include "platform/script_conversions.h"

namespace tavrel::testing {
namespace {

struct TableFile {
    ScriptTableName name;
    const char* file;
};

constexpr TableFile kTableFiles[] = {
    {ScriptTableName::kSTPhrases, "STPhrases.ocd2"},
    {ScriptTableName::kSTCharacters, "STCharacters.ocd2"},
    {ScriptTableName::kTWVariants, "TWVariants.ocd2"},
    {ScriptTableName::kHKVariants, "HKVariants.ocd2"},
    {ScriptTableName::kTSPhrases, "TSPhrases.ocd2"},
    {ScriptTableName::kTSCharacters, "TSCharacters.ocd2"},
};

constexpr ScriptConversion kConversions[] = {
    ScriptConversion::kTaiwanInterface, ScriptConversion::kTaiwanProse,
    ScriptConversion::kHongKongInterface, ScriptConversion::kHongKongProse,
    ScriptConversion::kSimplified};

std::string_view TableText(const TScriptTable& table, std::uint32_t at, std::size_t length) {
    return {&table.rows[at / kScriptTableRow][at % kScriptTableRow], length};
}

// Every entry of an OpenCC file as key → its values joined by spaces.
std::map<std::string, std::string> FileEntries(const char* file) {
    const auto dict = opencc::SerializableDict::NewFromFile<opencc::MarisaDict>(
        std::string(TAVREL_OPENCC_DATA_DIR) + "/" + file);
    std::map<std::string, std::string> entries;
    for (const auto& entry : *dict->GetLexicon()) {
        std::string values;
        for (const std::string& value : entry->Values()) {
            values += (values.empty() ? "" : " ") + value;
        }
        entries.emplace(entry->Key(), values);
    }
    return entries;
}

// The tables are OpenCC's files, entry for entry, and their leads find every entry.
TEST(ScriptTablesTest, HoldEveryEntryOfOpenCCsFilesAndNoOther) {
    for (const TableFile& file : kTableFiles) {
        const std::map<std::string, std::string> expected = FileEntries(file.file);
        const TScriptTable& table = ScriptTable(file.name);
        std::map<std::string, std::string> held;
        for (const TScriptTableEntry& entry : table.entries) {
            held.emplace(TableText(table, entry.at, entry.keyLength),
                         TableText(table, entry.at + entry.keyLength, entry.valuesLength));
        }
        EXPECT_EQ(held, expected) << file.file;
        ASSERT_FALSE(table.leads.empty());
        EXPECT_EQ(table.leads.back().first, table.entries.size()) << file.file;
        for (std::size_t i = 0; i + 1 < table.leads.size(); ++i) {
            const TScriptTableLead& lead = table.leads[i];
            for (std::uint32_t e = lead.first; e < table.leads[i + 1].first; ++e) {
                const TScriptTableEntry& entry = table.entries[e];
                ASSERT_EQ(LeadCharacter(TableText(table, entry.at, entry.keyLength)),
                          lead.character)
                    << file.file;
            }
        }
    }
}

// A text of the keys of a table one after another, with a break every `perLine`: every phrase
// begins somewhere, and the ones around it compete for the longest match.
std::string KeysRunTogether(ScriptTableName name, std::size_t perLine) {
    const TScriptTable& table = ScriptTable(name);
    std::string text;
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        text += TableText(table, table.entries[i].at, table.entries[i].keyLength);
        if (i % perLine == perLine - 1) text += '\n';
    }
    return text;
}

// The conversions over the tables give what the same conversions over OpenCC's own files give,
// byte for byte: on the readings the program carries, on its own words, and on every key of the
// dictionaries run together, in both directions.
TEST(ScriptTablesTest, ConvertAsOpenCCsFilesDo) {
    std::vector<std::string> readings;
    for (const EmbeddedFile& file : EmbeddedFiles()) readings.emplace_back(file.contents);
    ASSERT_FALSE(readings.empty());
    ASSERT_EQ(ConvertByShippedFiles("头发", ScriptConversion::kTaiwanProse), "頭髮")
        << "OpenCC's files were not read";
    const std::vector<std::string> simplifiedKeys{
        KeysRunTogether(ScriptTableName::kSTPhrases, 40),
        KeysRunTogether(ScriptTableName::kSTCharacters, 40)};
    const std::vector<std::string> traditionalKeys{
        KeysRunTogether(ScriptTableName::kTSPhrases, 7),
        KeysRunTogether(ScriptTableName::kTSCharacters, 40)};
    // Every key once in each direction; the readings in every conversion.
    const std::pair<ScriptConversion, const std::vector<std::string>*> runs[] = {
        {ScriptConversion::kTaiwanProse, &simplifiedKeys},
        {ScriptConversion::kSimplified, &traditionalKeys}};
    for (const auto& [conversion, keys] : runs) {
        for (const std::string& text : *keys) {
            EXPECT_EQ(Convert(text, conversion), ConvertByShippedFiles(text, conversion))
                << static_cast<int>(conversion) << ": " << text.substr(0, 60);
        }
    }
    for (const ScriptConversion conversion : kConversions) {
        for (const std::string& text : readings) {
            EXPECT_EQ(Convert(text, conversion), ConvertByShippedFiles(text, conversion))
                << static_cast<int>(conversion) << ": " << text.substr(0, 60);
        }
    }
}

// The Chinese string literals of the program's sources (src, cli, app; the tables of data aside),
// one a line: the program's labels, messages and the pieces it puts texts together from, as the
// window's catalogues take them.
std::string SourceLiterals() {
    std::string literals;
    for (const char* folder : {"src", "cli", "app"}) {
        for (const auto& file : std::filesystem::recursive_directory_iterator(
                 std::filesystem::path(TAVREL_SOURCE_DIR) / folder)) {
            const std::string path = file.path().string();
            if (path.find("/tables/") != std::string::npos ||
                (!path.ends_with(".cpp") && !path.ends_with(".h"))) {
                continue;
            }
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::size_t open = source.find('"'); open != std::string::npos;) {
                const std::size_t close = source.find_first_of("\"\n", open + 1);
                if (close == std::string::npos) break;
                if (source[close] == '"') {
                    const std::string_view literal(source.data() + open + 1, close - open - 1);
                    if (std::any_of(literal.begin(), literal.end(),
                                    [](char c) { return c & 0x80; })) {
                        literals.append(literal).push_back('\n');
                    }
                }
                open = source.find('"', close + 1);
            }
        }
    }
    return literals;
}

TEST(ScriptTablesTest, ConvertTheSourcesLiteralsAsOpenCCsFilesDo) {
    const std::string literals = SourceLiterals();
    ASSERT_GT(literals.size(), 10000U);
    for (const ScriptConversion conversion : kConversions) {
        EXPECT_EQ(Convert(literals, conversion), ConvertByShippedFiles(literals, conversion))
            << static_cast<int>(conversion);
    }
}

// Names convert character by character: every character of the character table and the
// region's variants, in both regions.
TEST(ScriptTablesTest, ConvertNamesAsOpenCCsFilesDo) {
    const std::string characters = KeysRunTogether(ScriptTableName::kSTCharacters, 1U << 30) +
                                   KeysRunTogether(ScriptTableName::kTWVariants, 1U << 30) +
                                   KeysRunTogether(ScriptTableName::kHKVariants, 1U << 30) +
                                   "广州 里布栗岩 冲绳 Kabul";
    for (const bool hongKong : {false, true}) {
        EXPECT_EQ(ConvertName(characters, hongKong),
                  ConvertNameByShippedFiles(characters, hongKong));
    }
}

}  // namespace
}  // namespace tavrel::testing
