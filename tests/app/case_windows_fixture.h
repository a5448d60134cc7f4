/*
 * Sets up a test for the case-store dialogs: a fresh data folder holding an open MRecordBase
 * store, recorded message boxes, scripted standard dialogs and a plain parent widget. Tests add
 * cases through Add and AddAll and then build dialogs under `window`. They click buttons by object
 * name and read back message texts. StateOf takes a snapshot of both database tables and all
 * comment-file bytes with raw SQLite and directory reads. Comparing two snapshots proves that a
 * failed action stored nothing.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAbstractButton>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data_root.h"
#include "records/case_store.h"
#include "records/comment_files.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/scripted_dialogs.h"
#include "support/shipped_data_folder.h"

namespace tavrel::testing {

// A solar case in 北京市 filed under `category`.
inline TRecordData CaseOf(const std::string& name, int year, const std::string& category,
                          bool male = true, int hour = 12) {
    // The comment file name is name_year, for example 甲一_1980, so a name reused in another year
    // gets a different file.
    TRecordData record;
    TChartRequest& r = record.request;
    r.name = name;
    r.year = static_cast<std::int16_t>(year);
    r.month = 5;
    r.day = 6;
    r.hour = static_cast<std::int16_t>(hour);
    r.minute = 30;
    r.zone = 8;
    r.isMale = male ? 1 : 0;
    r.provinceIndex = 0;
    r.placeText = "北京市东城";
    r.longitude = 116.4f;
    r.latitude = 39.9f;
    record.className = category;
    record.remarkText = "评语：" + name;
    record.remarkFile = name + "_" + std::to_string(year);
    return record;
}

// Everything the user keeps: every row of both tables and every comment file with its bytes.
struct StoreState {
    // Each row is its column texts in order, each text followed by '|'; case_extra rows come
    // first, then case_data by id.
    std::vector<std::string> rows;
    std::map<std::string, std::string> comments;
    // The defaulted equality compares the rows and every comment file's name and bytes.
    bool operator==(const StoreState&) const = default;
};

inline StoreState StateOf(const std::string& database, const std::string& commentFolder) {
    StoreState state;
    sqlite3* db = nullptr;
    // When the open fails the rows stay empty, and closing a null handle does nothing in SQLite.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        for (const char* sql :
             {"select * from case_extra;", "select * from case_data order by id;"}) {
            sqlite3_stmt* statement = nullptr;
            // A table that cannot be prepared is skipped and adds no rows.
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) continue;
            while (sqlite3_step(statement) == SQLITE_ROW) {
                std::string row;
                for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                    const auto* text = sqlite3_column_text(statement, i);
                    // A NULL column is written as ∅, so a row of id 1 and a NULL becomes "1|∅|".
                    row += (text != nullptr ? reinterpret_cast<const char*>(text) : "∅");
                    row += '|';
                }
                state.rows.push_back(row);
            }
            sqlite3_finalize(statement);
        }
    }
    sqlite3_close(db);
    // The error_code overload turns a missing comment folder into an empty map instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(commentFolder, error)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        state.comments[entry.path().filename().string()] = bytes.str();
    }
    return state;
}

// A data folder seeded as a first start makes it, with the case store of the program in it, the
// message boxes and standard dialogs scripted.
class StoreWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(data.File("dat"));
        // The first open of this new folder is expected to return 0.
        ASSERT_EQ(store.Open(DatabasePath(), data.Root(), false), 0) << store.GetLastError();
    }

    std::string DatabasePath() const { return data.File("dat/tavrel.db"); }
    std::string Comments() const { return CommentFolder(data.Root()); }
    DataRoot Root() const { return {data.Root(), DataRootMode::kOverride}; }
    StoreState State() const { return StateOf(DatabasePath(), Comments()); }

    // Inserts outside a batch; an id not above zero records a failure but is still returned.
    std::int32_t Add(TRecordData record) {
        const std::int32_t id = store.InsertCase(record);
        EXPECT_GT(id, 0) << store.GetLastError();
        return id;
    }
    // Adds the cases and writes their comment files.
    void AddAll(const std::vector<TRecordData>& records) {
        for (const TRecordData& record : records) Add(record);
        // The comment files are written once, after all inserts, and the call is expected to
        // report 1.
        ASSERT_EQ(store.EnsureCommentFiles(), 1);
    }

    template <typename T>
    static T* Child(const QObject& parent, const char* name) {
        T* widget = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void Click(const QObject& parent, const char* name) {
        QTest::mouseClick(Child<QAbstractButton>(parent, name), Qt::LeftButton);
    }
    // Message-box texts in the order they were recorded.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.Boxes()) texts.push_back(box.text);
        return texts;
    }

    // Declared first so that the application exists before `window`, the last member, is
    // constructed.
    QApplication& application = QtApplication();
    RecordedMessages messages;
    ScriptedDialogs dialogs;
    ShippedDataFolder data;
    MRecordBase store;
    QWidget window;
};

}  // namespace tavrel::testing
