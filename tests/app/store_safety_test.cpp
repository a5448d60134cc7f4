// The window over the case store: browsing a store of the Windows program changes nothing of it,
// and 存新 stores a case with its comment file or, on a full disk, neither and says so.
#include <QComboBox>
#include <filesystem>
#include <map>

#include "case_window_fixture.h"
#include "cases/category_chooser_dialog.h"
#include "platform/file_faults.h"
#include "platform/file_util.h"
#include "records/comment_files.h"
#include "records/sqlite_shell.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

class StoreSafetyTest : public testing::CaseWindowTest {
  protected:
    // 存新 with the chooser answered by `category`.
    void SaveNew(const std::string& category) {
        QTest::mouseClick(Find<QAbstractButton>("BtoSave"), Qt::LeftButton);
        auto* chooser = window_->findChild<CategoryChooserDialog*>("TFrmFenLei");
        ASSERT_NE(chooser, nullptr);
        chooser->findChild<QComboBox*>("CboFenLei")
            ->setCurrentText(QString::fromStdString(category));
        QTest::mouseClick(chooser->findChild<QAbstractButton*>("Btnok"), Qt::LeftButton);
        QApplication::processEvents();
    }

    // Every file of the store's folder and of the comment folder with its bytes; the settings
    // files, which the window keeps, left out.
    std::map<std::string, std::string> StoreFiles() const {
        std::map<std::string, std::string> files;
        for (const char* part : {"dat", "tavrel_f"}) {
            const fs::path folder = fs::path(folder_.Root()) / part;
            if (!fs::exists(folder)) continue;
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (entry.path().extension() == ".ini") continue;
                files[entry.path().string()] = ReadFileBytes(entry.path().string()).value_or("");
            }
        }
        return files;
    }
};

TEST_F(StoreSafetyTest, BrowsingAStoreOfTheWindowsProgramChangesNothing) {
    bool ok = false;
    testing::SqliteShell(
        DatabasePath(),
        "create table case_data(id integer primary key,name char(20),sex integer,className "
        "char(20),dateY integer,dateNum char(30),dateStyle char(5),addrInd char(30),addrName "
        "varchar(150),addrNum char(40),remarkFile char(50),tag1 varchar(100),tag2 varchar(100),"
        "remarkText text);"
        "create table case_extra(PlatformId,verCode,primaryId,className,baseType);"
        "insert into case_extra values (0, 1000, 8, '家人 客户', 'birthData');"
        "insert into case_data values (7, '张三', 1, '客户', 1980, '5 6 12 30', '0 0', '0 0', "
        "'北京', '116.400002 39.900002 8', '张三_198005061230', ' ', ' ', '评语');"
        "insert into case_data values (8, '李四', 0, '家人', 1990, '1 2 3 4', '0 0', '0 0', "
        "'北京', '116.400002 39.900002 8', '李四_199001020304', ' ', ' ', '另一条');",
        &ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(WriteCommentFile(CommentFilePath(folder_.Root(), "张三_198005061230"), "评语"));
    const auto before = StoreFiles();

    Open();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"家人", "客户"}));
    ViewCase(7);
    EXPECT_TRUE(window_->ChartValid());
    EXPECT_EQ(Comment().toPlainText(), QStringLiteral("评语"));
    ViewCase(8);
    EXPECT_EQ(Comment().toPlainText(), QStringLiteral("另一条"));
    EXPECT_TRUE(StoreFiles() == before);
    EXPECT_TRUE(messages_.Boxes().empty());
}

// The comment file goes in with the case or neither does; a full disk is named, the chart stays
// unsaved, and the next 存新 stores it with the comment as it is formatted.
TEST_F(StoreSafetyTest, AFullDiskKeepsTheCaseUnsavedAndSaysSo) {
    Open();
    CastNew("王五");
    Comment().setHtml(QStringLiteral("<b>要紧</b>的评语"));
    {
        const ScopedFaultPlan full(0);
        FaultPlan::FillDisk();
        SaveNew("家人");
    }
    EXPECT_EQ(messages_.LastText(), "磁盘已满，无法保存案例！");
    EXPECT_EQ(SaveCaption(), QStringLiteral("存新"));
    EXPECT_EQ(window_->Store().CaseCount(), 0);
    for (const auto& [path, bytes] : StoreFiles()) {
        EXPECT_EQ(path.find("/tavrel_f/"), std::string::npos) << path;
    }

    SaveNew("家人");
    ASSERT_EQ(window_->CurrentId(), 1);
    const auto file = FindCommentFile(folder_.Root(), Stored(1).remarkFile);
    ASSERT_TRUE(file);
    EXPECT_NE(ReadFileBytes(*file).value_or("").find("\\b"), std::string::npos);
    EXPECT_EQ(ReadCommentText(*file), "要紧的评语");
}

}  // namespace
}  // namespace tavrel
