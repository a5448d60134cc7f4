/*
 * Drives the main window's case tree against a seeded case database and checks what it shows, its
 * context menu, the status-bar hint and the background load of every case. SeedMany writes the
 * cases without comment files, and Open builds the window on that folder. Each test then triggers
 * actions from Tree().Menu() and compares the shown ids, the recorded message boxes and the stored
 * settings. A test that starts the full load ends it in one of two ways: WaitForLoader waits for
 * it, or the window is closed with scripted answers so the worker is stopped.
 */
#include <QStatusBar>
#include <algorithm>

#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>

#include "case_window_fixture.h"
#include "cases/case_loader_thread.h"
#include "platform/ini_file.h"
#include "tavrel/version.h"

namespace tavrel {
namespace {

using testing::CaseWindowTest;
using testing::SeedCase;

// Counts down from `from` to `to` inclusive, so Descending(1500, 501) gives 1000 ids starting
// 1500, 1499, and from < to gives an empty vector.
std::vector<std::int32_t> Descending(std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> ids;
    for (std::int32_t id = from; id >= to; --id) ids.push_back(id);
    return ids;
}

class CaseTreeTest : public CaseWindowTest {
  protected:
    // Case i is stored with id i + 1, so i % 3 == 0 puts ids 1, 4, 7, … (id % 3 == 1) in 家人, and
    // odd i gives even ids the name 李四; the dates cycle so that no range check rejects them.
    void SeedMany(int count) {
        std::vector<TRecordData> cases;
        for (int i = 0; i < count; ++i) {
            cases.push_back(SeedCase(i % 2 == 0 ? "张三" : "李四", i % 3 == 0 ? "家人" : "亲戚朋友",
                                     1900 + i % 100, 1 + i % 12, 1 + i % 28));
        }
        Seed(cases, false);
    }
    // Polls for up to 60 s; because ASSERT_TRUE sits in a void helper, a timeout returns only from
    // this helper and the calling test goes on.
    void WaitForLoader() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Tree().Loading(); }, 60000));
    }
};

TEST_F(CaseTreeTest, AnEmptyDatabaseShowsNothingAndHasNothingToLoad) {
    Open();
    EXPECT_EQ(Tree().ShownCount(), 0);
    EXPECT_EQ(Tree().Menu().shownCount->text(), QStringLiteral("【 0 条案例】"));
    // With nothing stored, the full load only reports kNothingToShow and never sets Loading.
    Tree().Menu().loadAll->trigger();
    EXPECT_EQ(messages_.LastText(), kNothingToShow);
    EXPECT_FALSE(Tree().Loading());
}

TEST_F(CaseTreeTest, TheFirstFillShowsTheNewestThousandWithAHint) {
    SeedMany(1500);
    Open();
    // The 1000 newest ids stay in descending order inside each category group, because
    // stable_partition keeps relative order; for example 1498 (1498 % 3 == 1) comes before 1500.
    EXPECT_EQ(Tree().GetShownIds(), [] {
        std::vector<std::int32_t> ids = Descending(1500, 501);
        // Category view: 家人 (ids 1, 4, 7, ...) first in the stored list, then 亲戚朋友.
        std::stable_partition(ids.begin(), ids.end(), [](std::int32_t id) { return id % 3 == 1; });
        return ids;
    }());
    // The hint stands in the status bar; the comment editor holds nothing a save could store.
    EXPECT_EQ(window_->statusBar()->currentMessage(),
              QStringLiteral("案例总数大致：1500个，可以在树表上按鼠标右键，再点“显示全部命例”！"));
    EXPECT_EQ(Comment().toPlainText(), QString::fromUtf8(kDefaultRemark));
    EXPECT_FALSE(Comment().document()->isModified());
}

TEST_F(CaseTreeTest, ArrangementsKeepTheShownCasesAndAreStoredAtClose) {
    // Ids follow the seeding order: 1 is 王一 (1990, 家人), 2 is 李二 (1950, 亲戚朋友) and 3 is 王三 (1970,
    // 家人).
    Seed({SeedCase("王一", "家人", 1990), SeedCase("李二", "亲戚朋友", 1950),
          SeedCase("王三", "家人", 1970)});
    Open();
    // 列表显示, then 时间升序（远-近）.
    const QList<QAction*> items = Tree().Menu().showStyle->actions();
    // The same cases in the order they were shown: 家人 first, then 亲戚朋友.
    items[1]->trigger();
    EXPECT_EQ(Tree().GetShownIds(), (std::vector<std::int32_t>{3, 1, 2}));
    // Ascending time is 1950, 1970, 1990, which is ids 2, 3, 1; Nodes() then holds exactly the
    // three cases as roots.
    items[4]->trigger();
    EXPECT_EQ(Tree().GetShownIds(), (std::vector<std::int32_t>{2, 3, 1}));
    EXPECT_EQ(Tree().Model().Nodes().size(), 3U);
    // The one close question is answered Yes, and closing writes the chosen arrangement into
    // tavrelinit.ini.
    messages_.Answer({true});
    ASSERT_TRUE(window_->close());
    const IniFile settings(folder_.Root() + "/dat/tavrelinit.ini");
    EXPECT_EQ(settings.ReadInteger("tree", "showStyle", -1), 1);
    EXPECT_EQ(settings.ReadInteger("tree", "sort", -1), 2);
}

TEST_F(CaseTreeTest, LoadingAllShowsEveryCaseWithProgressAndRefusesCaseCommands) {
    SeedMany(5000);
    Open();
    ASSERT_EQ(Tree().ShownCount(), 1000);
    QSignalSpy progress(Tree().ProgressBar(), &QProgressBar::valueChanged);
    Tree().Menu().loadAll->trigger();
    EXPECT_EQ(messages_.LastText(), kManyCasesNotice);
    ASSERT_TRUE(Tree().Busy());
    // While Busy, the chart-kind choice shows the wait text instead of a kind.
    EXPECT_EQ(window_->View().ChooseKind(0, 0)->text, kWaitForLoading);
    EXPECT_TRUE(Tree().ProgressBar()->isVisible());
    messages_.Clear();
    // Id 4000 comes from i = 3999, which is odd, so the unchanged name 李四 shows that the refused
    // delete left it stored.
    Select(4000);
    Tree().Menu().viewCase->trigger();
    Tree().Menu().deleteCase->trigger();
    Tree().Menu().loadAll->trigger();
    window_->SaveCase();
    // Each of the four commands issued during the load gives one kWaitForLoading box and nothing
    // else.
    EXPECT_EQ(messages_.Boxes().size(), 4U);
    for (const auto& box : messages_.Boxes()) EXPECT_EQ(box.text, kWaitForLoading);
    EXPECT_EQ(Stored(4000).request.name, "李四");

    WaitForLoader();
    EXPECT_EQ(Tree().ShownCount(), 5000);
    EXPECT_EQ(Tree().GetShownIds().size(), 5000U);
    // The bar reports progress about every 50 cases, so 5000 cases give at least 5000 / 50 − 1 =
    // 99 value changes.
    EXPECT_GE(progress.count(), 5000 / 50 - 1);
    EXPECT_FALSE(Tree().Busy());
    EXPECT_NE(window_->View().ChooseKind(0, 0)->text, kWaitForLoading);
    EXPECT_FALSE(Tree().ProgressBar()->isVisible());
    EXPECT_EQ(window_->windowTitle(), QString::fromUtf8(kApplicationTitle));
}

TEST_F(CaseTreeTest, ClosingDuringTheLoadAsksAndStopsTheWorker) {
    SeedMany(5000);
    Open();
    Tree().Menu().loadAll->trigger();
    auto* worker = Tree().findChild<CaseLoaderThread*>();
    ASSERT_NE(worker, nullptr);
    messages_.Clear();
    // A No answer refuses the close, and the worker keeps running.
    messages_.Answer({false});
    EXPECT_FALSE(window_->close());
    EXPECT_EQ(messages_.LastText(), kWaitForLoading);
    EXPECT_TRUE(Tree().Loading());

    // Two Yes answers let the close go through; the third box recorded since Clear is the question
    // whether to stop loading, and the worker object is gone afterwards.
    messages_.Answer({true, true});
    EXPECT_TRUE(window_->close());
    EXPECT_FALSE(Tree().Loading());
    EXPECT_EQ(Tree().findChild<CaseLoaderThread*>(), nullptr);
    EXPECT_EQ(messages_.Boxes()[2].text, kStopLoadingQuestion);
}

}  // namespace
}  // namespace tavrel
