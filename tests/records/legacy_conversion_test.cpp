/*
 * Exercises the reader of the old fixed-record case file, and the conversion that
 * MRecordBase::Open does when its last argument is true. SetUp writes the four old records plus a
 * partial tail into dat/tavrel.dat and lays down two old comment files. The reader test checks
 * counting, index range and deleted records. The conversion tests check several things: three
 * cases land in the new store with cleaned names, comments and categories, and the old file is
 * removed. They also check that a refused insert leaves nothing converted and keeps the old file.
 */
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>

#include "legacy_file_fixture.h"
#include "platform/file_util.h"
#include "platform/text_codec.h"
#include "records/case_store.h"
#include "records/comment_files.h"
#include "records/legacy_case_file.h"
#include "sqlite_shell.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

using testing::kOldCases;
using testing::OldCase;
using testing::OldRecord;
using testing::TempFolder;

class LegacyConversionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.File("dat"));
        std::string file;
        for (const OldCase& c : kOldCases) file += OldRecord(c);
        file += "trailing";  // a partial record is ignored
        ASSERT_TRUE(WriteFileAtomically(LegacyPath(), file));
        // Old comment files, one of them under its GBK name as Windows wrote it.
        ASSERT_TRUE(WriteFileAtomically(
            CommentFilePath(Root(), Utf8ToGbk("张三_198005061230")),
            "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
            "\\pard\\f0\\fs18 \\'c3\\'fc\\'d6\\'f7's \\b \\'c6\\'c0\\'d3\\'ef\\b0\\par\n}"));
        // This comment file sits under the UTF-8 name with the space, which the converted case
        // cannot keep.
        ASSERT_TRUE(WriteCommentFile(CommentFilePath(Root(), "李 四_197511022305"), "旧评语"));
    }
    std::string Root() const { return folder.Path().string(); }
    std::string LegacyPath() const { return folder.File("dat/tavrel.dat"); }

    TempFolder folder;
};

TEST_F(LegacyConversionTest, ReaderCountsWholeRecordsAndSkipsDeletedOnes) {
    MDataBase legacy;
    legacy.OpenFile(Root());
    // Four whole records; the trailing partial bytes are not counted.
    EXPECT_EQ(legacy.GetCount(), 4);
    ASSERT_TRUE(legacy.BeginRead());
    TLegacyRecord record;
    EXPECT_FALSE(legacy.ReadRecord(-1, record));
    EXPECT_FALSE(legacy.ReadRecord(4, record));
    // Index 1 is the deleted record, so reading it fails just like an index out of range.
    EXPECT_FALSE(legacy.ReadRecord(1, record));
    ASSERT_TRUE(legacy.ReadRecord(2, record));
    EXPECT_EQ(record.name, "李 四");
    EXPECT_EQ(record.zone, 13);
    EXPECT_EQ(record.longitude, -73.5f);
    EXPECT_EQ(record.placeName, "纽约");
    legacy.EndRead();
}

TEST_F(LegacyConversionTest, OpenConvertsTheOldFileOnce) {
    MRecordBase store;
    ASSERT_EQ(store.Open(folder.File("dat/tavrel.db"), Root(), true), 1) << store.GetLastError();
    // Three of the four records convert, because the deleted one is skipped.
    EXPECT_EQ(store.GetLastError(), "已经把旧版数据库转换到新版，共转换 3 个案例！");
    EXPECT_FALSE(std::filesystem::exists(LegacyPath()));
    EXPECT_EQ(store.GetLastId(), 3);

    TRecordData zhang;
    ASSERT_TRUE(store.ReadCase(1, zhang));
    EXPECT_EQ(zhang.request.name, "张三");
    EXPECT_EQ(zhang.className, "朋友");
    EXPECT_EQ(zhang.request.longitude, 116.4f);
    EXPECT_EQ(zhang.request.isMale, 1);
    EXPECT_EQ(zhang.remarkFile, "张三_198005061230");
    // This text is read from the GBK-named RTF file, and its apostrophe is dropped on the way in.
    EXPECT_EQ(zhang.remarkText, "命主s 评语");  // the store keeps comments free of "'"

    // A name that had to be cleaned gets a new comment file; the old comment comes with it.
    TRecordData li;
    ASSERT_TRUE(store.ReadCase(2, li));
    EXPECT_EQ(li.request.name, "李四");
    // The cleaned name yields a new comment file name. The old file under the spaced name stays
    // where it was.
    EXPECT_EQ(li.remarkFile, "李四_197511022305");
    EXPECT_EQ(li.remarkText, "旧评语");
    EXPECT_EQ(ReadCommentText(CommentFilePath(Root(), li.remarkFile)), "旧评语");
    EXPECT_TRUE(std::filesystem::exists(CommentFilePath(Root(), "李 四_197511022305")));
    EXPECT_EQ(li.request.zone, 13);
    EXPECT_EQ(li.request.isLunar, 1);
    EXPECT_EQ(li.request.isLeapMonth, 1);

    // No old comment file: the default comment, and EnsureCommentFiles writes the file.
    TRecordData wang;
    ASSERT_TRUE(store.ReadCase(3, wang));
    EXPECT_EQ(wang.request.year, -50);
    // The colon of the old place text is removed.
    EXPECT_EQ(wang.request.placeText, "上海浦东");
    EXPECT_EQ(wang.remarkText, "输入自己的评语：");
    EXPECT_EQ(ReadCommentText(CommentFilePath(Root(), wang.remarkFile)), "输入自己的评语：");

    std::vector<std::string> categories;
    ASSERT_TRUE(store.ReadCategories(categories));
    // Categories of the converted cases come first, in order of first use and each only once,
    // followed by the defaults. The deleted case's category is not added.
    std::vector<std::string> expected{"朋友", "客户"};
    expected.insert(expected.end(), DefaultCategories().begin(), DefaultCategories().end());
    EXPECT_EQ(categories, expected);

    MRecordBase again;
    // With the old file gone, a second Open has nothing to convert, returns 0 and keeps the three
    // cases.
    EXPECT_EQ(again.Open(folder.File("dat/tavrel.db"), Root(), true), 0);
    EXPECT_EQ(again.GetLastId(), 3);
}

TEST_F(LegacyConversionTest, TheOldFileStaysWhenACaseCouldNotBeStored) {
    const std::string database = folder.File("dat/tavrel.db");
    MRecordBase store;
    // Opening without conversion creates the store first, so the trigger has a table to attach to.
    ASSERT_EQ(store.Open(database, Root(), false), 0);
    // The second case cannot be stored.
    bool ok = false;
    testing::SqliteShell(database,
                         "create trigger refuse before insert on case_data when new.id = 2 "
                         "begin select raise(abort, 'refused'); end;",
                         &ok);
    ASSERT_TRUE(ok);
    // All or nothing: a case converted now would be converted again with the rest next time.
    MRecordBase converting;
    EXPECT_EQ(converting.Open(database, Root(), true), 1);
    EXPECT_EQ(converting.GetLastError(),
              "旧版数据库没有转换：无法保存案例！旧版文件保留，下次启动时再次转换。");
    // A last id of 0 shows that the first case, which the trigger let through, was rolled back
    // with the refused one.
    EXPECT_EQ(converting.GetLastId(), 0);
    EXPECT_TRUE(std::filesystem::exists(LegacyPath()));
}

}  // namespace
}  // namespace tavrel
