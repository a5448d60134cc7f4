/*
 * Checks that a case taken in from another database arrives with cleaned text. ImportOne writes
 * one crafted case into a second database in its own folder, imports that whole database into the
 * fixture's store, and reads the newest case back. The tests then compare each text field with
 * what the store made of it, including the comment file on disk and the category list.
 */
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "platform/utf8.h"
#include "records/case_exchange.h"
#include "records/comment_files.h"
#include "sqlite_shell.h"

namespace tavrel {
namespace {

using testing::MakeCase;

// Cases of another database whose text this store would never write itself.
class ImportedCaseTest : public testing::StoreTest {
  protected:
    // A failed open, a failed insert, or an import count other than one fails the test but still
    // returns a record. The record comes from reading the store's last id.
    TRecordData ImportOne(const TRecordData& hostile) {
        MRecordBase source;
        EXPECT_EQ(source.Open(other.File("tavrel.db"), other.Path().string(), false), 0);
        // InsertCase needs a mutable record, so the const argument is copied first.
        TRecordData copy = hostile;
        EXPECT_NE(source.InsertCase(copy), -1);
        CaseExchange exchange(store, nullptr);
        EXPECT_EQ(exchange.ImportDatabase(other.File("tavrel.db"), nullptr), 1)
            << exchange.GetLastError();
        TRecordData imported;
        EXPECT_TRUE(store.ReadCase(store.GetLastId(), imported));
        return imported;
    }

    // Holds the source database, apart from the folder of the store being imported into.
    testing::TempFolder other;
};

TEST_F(ImportedCaseTest, NamesCategoryAndPlaceAreCleanedAndTheCommentLosesItsApostrophes) {
    // The space and apostrophe go, then the name is cut to its first ten characters, giving
    // 张三的名字长过十个汉.
    TRecordData hostile = MakeCase("张 三'的名字长过十个汉字了吗", 1980, 5, 6, 12, 30, "新 类'别");
    hostile.request.placeText = "浙江省: 杭州|西湖'区";
    hostile.remarkText = "It's 命主's note";
    const TRecordData imported = ImportOne(hostile);
    EXPECT_EQ(imported.request.name, "张三的名字长过十个汉");
    EXPECT_EQ(imported.className, "新类别");
    EXPECT_EQ(imported.request.placeText, "浙江省杭州西湖区");
    // Only the apostrophes leave the comment; its spaces stay.
    EXPECT_EQ(imported.remarkText, "Its 命主s note");
    EXPECT_EQ(ReadCommentText(CommentFilePath(store.ProgramFolder(), imported.remarkFile)),
              "Its 命主s note");
    // The category joins the list whole instead of splitting it in two.
    std::vector<std::string> categories;
    ASSERT_TRUE(store.ReadCategories(categories));
    EXPECT_EQ(categories.back(), "新类别");
    EXPECT_EQ(categories.size(), DefaultCategories().size() + 1);
}

TEST_F(ImportedCaseTest, TextThatIsNotUtf8IsRepaired) {
    TRecordData hostile = MakeCase("王\xFF五", 1980, 5, 6, 12, 30, "客\xC0\xAF户");
    hostile.request.placeText = "上海\xE4\xB8";
    // Each of these three bytes becomes its own U+FFFD, as the expected remark text below shows.
    hostile.remarkText = "坏\xED\xA0\x80字节 命主";
    hostile.remarkFile = "王\x80五_1980";
    const TRecordData imported = ImportOne(hostile);
    for (const std::string* text :
         {&imported.request.name, &imported.className, &imported.request.placeText,
          &imported.remarkText, &imported.remarkFile}) {
        EXPECT_TRUE(IsWellFormedUtf8(*text)) << *text;
    }
    EXPECT_EQ(imported.request.name, "王\uFFFD五");
    EXPECT_EQ(imported.remarkText, "坏\uFFFD\uFFFD\uFFFD字节 命主");
    // What the database holds is text that SQLite itself matches as UTF-8.
    EXPECT_EQ(testing::SqliteShell(store.DatabasePath(),
                                   "select count(*) from case_data where remarkText like "
                                   "'%命主' and name = '王' || char(65533) || '五';",
                                   nullptr, "-list"),
              "1\n");
}

}  // namespace
}  // namespace tavrel
