#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "chart/load_settings.h"
#include "chart/zx_china.h"
#include "platform/file_util.h"
#include "records/case_fixture.h"
#include "research/chart_features.h"
#include "research/parallel_casts.h"
#include "support/cli_run.h"
#include "support/command_output.h"

namespace tavrel::cli {
namespace {

// What a user may save as dat/set.ini: none of them has aspect definitions of its own, except
// one, whose orb differs from the defaults.
const std::vector<std::string> kVariants = {
    "[tavrel]\r\nmgong=1\r\n",
    "; mine\r\n[tavrel]\r\nluoji=1\r\nmgong=2\r\n",
    "[tavrel]\r\nzishi=3\r\niDate=1\r\n[xiang]\r\nxiangWei0=对*180*8*255\r\nxiangWei1=拱*120*2*"
    "16711680\r\n",
    "[tavrel]\r\nsgong=1\r\nmingdu=1\r\nguidao=1\r\n",
};

// Rewrites the file again and again as users and their editors do: a new file renamed over it,
// then the same file truncated and written in two steps.
class SettingsRewriter {
  public:
    explicit SettingsRewriter(std::string path) : path_(std::move(path)) {
        EXPECT_TRUE(WriteFileAtomically(path_, kVariants[0]));
        thread_ = std::thread([this] { Run(); });
    }
    ~SettingsRewriter() { Stop(); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    const std::string& Last() const { return last_; }
    int Writes() const { return writes_; }

  private:
    void Run() {
        for (std::size_t n = 1; !stop_; ++n) {
            const std::string& text = kVariants[n % kVariants.size()];
            if (n % 2 == 0) {
                WriteFileAtomically(path_, text);
            } else {
                const int fd = ::open(path_.c_str(), O_WRONLY | O_TRUNC);
                if (fd < 0) continue;
                const std::size_t half = text.size() / 2;
                WriteAll(fd, std::string_view(text).substr(0, half));
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                WriteAll(fd, std::string_view(text).substr(half));
                ::close(fd);
            }
            last_ = text;
            ++writes_;
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    }

    std::string path_;
    std::string last_ = kVariants[0];
    std::atomic<bool> stop_{false};
    std::atomic<int> writes_{0};
    std::thread thread_;
};

struct IndexRow {
    std::int32_t id;
    std::string features;
};

void ClearIndex(const std::string& database) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "delete from chart_index", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Every row of the index by the settings key it carries.
std::map<std::string, std::vector<IndexRow>> RowsByKey(const std::string& database) {
    std::map<std::string, std::vector<IndexRow>> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "select settings, id, features from chart_index", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 2));
        rows[key].push_back(
            {sqlite3_column_int(statement, 1),
             std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, 2)))});
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// A settings file rewritten while the index is refreshed changes nothing the refresh does: it
// casts every case under the one value it read, files every row under that value's key, and
// never writes the user's file.
TEST(SettingsSnapshot, AnIndexRefreshedWhileTheSettingsAreRewrittenIsCleanUnderItsOwnKey) {
    testing::TempFolder folder;
    const std::string root = folder.Path().string();
    const std::string database = folder.File("dat/tavrel.db");
    std::map<std::int32_t, TChartRequest> births;
    std::filesystem::create_directories(folder.File("dat"));
    {
        MRecordBase store;
        ASSERT_EQ(store.Open(database, root, false), 0);
        ASSERT_TRUE(store.BeginBatch(MRecordBase::BatchKind::kWrite));
        for (int i = 0; i < 3000; ++i) {
            // Late 子 hours, so the late-子 rule counts; two centuries, both sexes.
            TRecordData record = testing::MakeCase(
                "例" + std::to_string(i), 1900 + (i * 37) % 200, 1 + i % 12, 1 + (i * 11) % 28,
                i % 5 == 0 ? 23 : (i * 7) % 24, (i * 13) % 60, "客户", i % 2 == 0);
            const std::int32_t id = store.InsertCaseBatch(record);
            ASSERT_GT(id, 0);
            births[id] = record.request;
        }
        ASSERT_TRUE(store.EndBatch());
    }
    std::map<std::string, TChartConfiguration> variants;
    for (const std::string& text : kVariants) {
        const TChartConfiguration configuration = LoadSettings(IniFile("", text));
        variants[FeatureSettingsKey(configuration)] = configuration;
    }
    ASSERT_EQ(variants.size(), kVariants.size());

    const std::string path = folder.File("dat/set.ini");
    CZxChina engine;
    for (int round = 0; round < 2; ++round) {
        // Every case is cast again in each round.
        if (round > 0) ClearIndex(database);
        SettingsRewriter rewriter(path);
        const testing::CliRun run = testing::Cli({"db", "chart-index"}, root);
        ASSERT_EQ(run.status, 0) << run.err;
        rewriter.Stop();
        EXPECT_GT(rewriter.Writes(), 2) << "the file was not rewritten during the refresh";
        EXPECT_EQ(testing::FileBytes(path), rewriter.Last());

        const auto rows = RowsByKey(database);
        ASSERT_EQ(rows.size(), 1u);
        const auto& [key, made] = *rows.begin();
        ASSERT_TRUE(variants.count(key)) << "a key of settings the user never saved";
        EXPECT_EQ(made.size(), births.size());
        for (const IndexRow& row : made) {
            TChartFeatures clean{};
            ASSERT_TRUE(engine.Cast(births.at(row.id), variants.at(key)));
            ExtractFeatures(engine, clean);
            ASSERT_EQ(row.features.size(), sizeof clean);
            EXPECT_EQ(std::memcmp(row.features.data(), &clean, sizeof clean), 0)
                << "case " << row.id << " is filed under settings it was not cast with";
        }
    }
}

}  // namespace
}  // namespace tavrel::cli
