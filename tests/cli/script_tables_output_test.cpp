#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/script_conversions.h"
#include "support/cli_run.h"
#include "support/shipped_data_folder.h"

namespace tavrel::cli {
namespace {

// What the commands write for a few births in simplified characters, the texts the program joins
// at run time (stars with palaces, phases with their verbs, numbers, dates) among them, converts
// by the program's tables as by OpenCC's own files, in each region's interface and prose.
TEST(ScriptTablesOutput, CommandsOfSeveralBirthsConvertAsOpenCCsFilesDo) {
    const testing::ShippedDataFolder folder;
    const std::vector<std::vector<std::string>> births{
        {"--date", "1975-03-14 08:30", "--male"},
        {"--date", "1990-11-02 23:45", "--female"},
        {"--date", "2003-06-21 05:10", "--lunar"},
    };
    const std::vector<std::vector<std::string>> commands{
        {"cast"},
        {"cast", "--annual", "2026-05-01 12:00"},
        {"analysis"},
        {"analysis", "--kind", "annual", "--annual", "2026-05-01 12:00"},
        {"analysis", "--kind", "moving"},
        {"analysis", "--format", "html"},
    };
    std::vector<std::string> outputs;
    for (const auto& birth : births) {
        for (std::vector<std::string> words : commands) {
            words.insert(words.end(), birth.begin(), birth.end());
            words.insert(words.end(), {"--lang", "zh-Hans"});
            const testing::CliRun run = testing::Cli(words, folder.Root());
            ASSERT_EQ(run.status, 0) << words[0] << ": " << run.err;
            outputs.push_back(run.out);
        }
    }
    for (const ScriptConversion conversion :
         {ScriptConversion::kTaiwanInterface, ScriptConversion::kTaiwanProse,
          ScriptConversion::kHongKongInterface, ScriptConversion::kHongKongProse}) {
        for (const std::string& output : outputs) {
            const std::string byTables = Convert(output, conversion);
            ASSERT_NE(byTables, output);
            EXPECT_EQ(byTables, ConvertByShippedFiles(output, conversion))
                << static_cast<int>(conversion) << ": " << output.substr(0, 200);
        }
    }
}

}  // namespace
}  // namespace tavrel::cli
