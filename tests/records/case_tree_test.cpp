/*
 * Tests how the case tree orders, keys and labels cases, and how its loader fills the tree from a
 * store. A local reference insertion checks that OrderItems gives the same sequence on random data
 * in every order. Other plain tests pin the surname key, the node text, the hint and caption
 * strings and the merging of shown ids. The fixture tests add cases to a store, then check
 * PrepareItems, FillTree in both views, InitialTreeIds and CaseLoader. They cover a jumped id
 * counter, lunar dates that fail to convert, progress reports and a stop requested during a load.
 */
#include "records/case_tree.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "case_fixture.h"

namespace tavrel {
namespace {

using testing::MakeCase;
using Ids = std::vector<std::int32_t>;

// The ordered insertion exactly as the tree builder describes it: binary search, then
// placement among the run of equals.
void InsertOrdered(std::vector<TCusTreeItem>& items, const TCusTreeItem& n, int order) {
    // Time orders search on `instant` and break ties by `surnameKey`; surname orders do the
    // reverse.
    const bool timeOrder = order == kTimeDescending || order == kTimeAscending;
    // The primary field comes back as a double so both kinds of order share one equality test;
    // every int32 key is exact in a double.
    auto field = [&](const TCusTreeItem& item) {
        return timeOrder ? item.instant : static_cast<double>(item.surnameKey);
    };
    // True when n belongs before m, so the search goes on in the left half; any order other than
    // the three named cases is treated as surname descending.
    auto left = [&](const TCusTreeItem& m) {
        switch (order) {
            case kTimeDescending:
                return n.instant > m.instant;
            case kTimeAscending:
                return n.instant < m.instant;
            case kSurnameAscending:
                return n.surnameKey < m.surnameKey;
            default:
                return n.surnameKey > m.surnameKey;
        }
    };
    // On an empty vector high is -1, the loop is skipped and n goes in at index 0.
    int low = 0;
    int high = static_cast<int>(items.size()) - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const TCusTreeItem& m = items[static_cast<std::size_t>(middle)];
        // A match on the primary field ends the search; the place inside the run of equals is then
        // found by a linear scan.
        if (field(m) == field(n)) {
            int pos = middle;
            while (pos > 0 && field(items[static_cast<std::size_t>(pos - 1)]) == field(n)) --pos;
            // Step past the equals that precede n by the secondary rule: surname key ascending for
            // time orders, later instant first for surname orders. The <= and >= put n after
            // equals that tie on both fields, so insertion order is kept. Example: a surname run
            // with instants 5 and 3 and n.instant 4 passes 5, stops at 3, and n lands between
            // them.
            while (pos < static_cast<int>(items.size()) &&
                   field(items[static_cast<std::size_t>(pos)]) == field(n) &&
                   (timeOrder ? items[static_cast<std::size_t>(pos)].surnameKey <= n.surnameKey
                              : items[static_cast<std::size_t>(pos)].instant >= n.instant)) {
                ++pos;
            }
            items.insert(items.begin() + pos, n);
            return;
        }
        // Without a match the loop narrows the range and ends with low at the insertion point.
        if (left(m)) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    items.insert(items.begin() + low, n);
}

TEST(OrderItems, GivesTheSequenceOfTheOrderedInsertion) {
    // A fixed seed makes every failing round reproducible.
    std::mt19937 random(12);
    // Walks every int from kTimeDescending to kSurnameDescending as an order value.
    for (int order = kTimeDescending; order <= kSurnameDescending; ++order) {
        for (int round = 0; round < 20; ++round) {
            // Few distinct values, so that runs of equals in both keys are common.
            std::vector<TCusTreeItem> items(300);
            for (std::size_t i = 0; i < items.size(); ++i) {
                items[i].id = static_cast<std::int32_t>(i + 1);
                // With only 8 instants and 6 keys among 300 items, ties on both fields are
                // frequent, which exercises the scan among equals.
                items[i].instant = 2444000.5 + static_cast<double>(random() % 8);
                items[i].surnameKey = 65000 + static_cast<std::int32_t>(random() % 6);
            }
            std::vector<TCusTreeItem> inserted;
            // The reference order is built one insertion at a time, while OrderItems sorts the
            // original vector in place; the two id sequences must match.
            for (const TCusTreeItem& item : items) InsertOrdered(inserted, item, order);
            OrderItems(items, order);
            Ids expected;
            Ids actual;
            for (const TCusTreeItem& item : inserted) expected.push_back(item.id);
            for (const TCusTreeItem& item : items) actual.push_back(item.id);
            ASSERT_EQ(actual, expected) << "order " << order;
        }
    }
}

TEST(SurnameKey, InitialCodeAndRank) {
    EXPECT_EQ(SurnameRank("赵"), 1);
    EXPECT_EQ(SurnameRank("张"), 24);
    EXPECT_EQ(SurnameRank("尹"), SurnameRank("尹"));
    EXPECT_EQ(SurnameOrderText().size(), 434u * 3);
    // The key is the initial's character code times 1000 plus the rank: 'Z' is 90, so 张三 gives
    // 90000 + 24 = 90024, and 'W' 87 with rank 8 gives 87008.
    EXPECT_EQ(SurnameKey("张三"), 'Z' * 1000 + 24);
    EXPECT_EQ(SurnameKey("王五"), 'W' * 1000 + 8);
    // A Latin initial keeps its code: lower case sorts after every upper-case initial.
    EXPECT_EQ(SurnameKey("alice"), 'a' * 1000);
    EXPECT_EQ(SurnameKey("Bob"), 'B' * 1000);
    // 阿 is not in the surname order: rank 0, before the listed surnames of initial A.
    EXPECT_EQ(SurnameKey("阿三"), 'A' * 1000);
    EXPECT_LT(SurnameKey("阿三"), SurnameKey("艾"));
    // An empty name gives key 0, before every initial.
    EXPECT_EQ(SurnameKey(""), 0);
}

TEST(MakeNodeText, PadsTheNameAndWritesTheDate) {
    TRecordData record = MakeCase("张三", 1980, 5, 6, 12, 30);
    // For a solar date the name is padded and the 公 marker comes before the date.
    EXPECT_EQ(MakeNodeText(record), "张三      公1980-05-06 12:30");
    record.request.isLunar = 1;
    record.request.isLeapMonth = 1;
    // A lunar leap month writes 农 and then 闰; year 0 is written as -001.
    record.request.year = 0;
    EXPECT_EQ(MakeNodeText(record), "张三      农闰-001-05-06 12:30");
    record.request.name = "LongName12";
    record.request.isLeapMonth = 0;
    // A ten-character name still gets two spaces before the marker.
    EXPECT_EQ(MakeNodeText(record), "LongName12  农-001-05-06 12:30");
}

TEST(InitialFillHint, OnlyWhenSomeCasesAreNotShown) {
    // At 1500 cases the hint gives the count; at 1000 it is empty.
    EXPECT_EQ(InitialFillHint(1500),
              "\n\n案例总数大致：1500个，可以在树表上按鼠标右键，再点“显示全部命例”！");
    EXPECT_EQ(InitialFillHint(1000), "");
}

TEST(CheckLoadAll, RefusesWhileBusyOrEmpty) {
    // A busy load is refused first, then an empty store; up to 2000 cases the load starts with no
    // notice, and from 2001 it carries a warning notice.
    EXPECT_EQ(CheckLoadAll(true, 10).refusal, "请等待案例加载完毕！");
    EXPECT_EQ(CheckLoadAll(false, 0).refusal, "没有记录，无从显示。");
    EXPECT_TRUE(CheckLoadAll(false, 2000).start);
    EXPECT_EQ(CheckLoadAll(false, 2000).notice, "");
    EXPECT_EQ(CheckLoadAll(false, 2001).notice, "记录总数有点多，确定后请等待操作完成！");
    EXPECT_EQ(ShownCountCaption(0), "【 0 条案例】");
}

TEST(MergeShownIds, ShownFirstThenTheNewOnes) {
    EXPECT_EQ(MergeShownIds({}, {4, 2}), (Ids{4, 2}));
    // Shown ids keep their order and the new ones are appended; 3 is already shown, so it appears
    // only once.
    EXPECT_EQ(MergeShownIds({5, 3}, {3, 7, 1}), (Ids{5, 3, 7, 1}));
}

class CaseTreeTest : public testing::StoreTest {
  protected:
    // Returns the ids in the order PrepareItems left them; a failure is reported with its error
    // text. No lunar converter is passed unless one is given.
    Ids Prepared(int order, const Ids& ids, const LunarToSolarFn& lunar = nullptr) {
        PreparedTree tree;
        std::string error;
        EXPECT_TRUE(PrepareItems(store, ids, order, lunar, tree, error)) << error;
        Ids result;
        for (const TCusTreeItem& item : tree.items) result.push_back(item.id);
        return result;
    }
};

TEST_F(CaseTreeTest, EmptyDatabaseGivesAnEmptyTree) {
    PreparedTree tree;
    std::string error;
    CaseLoader loader;
    // Loading an empty store still succeeds; the tree is then empty in category view and there are
    // no initial ids.
    ASSERT_TRUE(loader.LoadAll(store, kTimeDescending, nullptr, tree, error, nullptr));
    EXPECT_TRUE(FillTree(tree, kCategoryView).empty());
    EXPECT_TRUE(InitialTreeIds(store).empty());
}

TEST_F(CaseTreeTest, InitialFillTakesTheNewestThousandStoredCases) {
    // The batch writes 1500 cases with ids 1 to 1500.
    ASSERT_TRUE(store.BeginBatch(MRecordBase::BatchKind::kWrite));
    for (int i = 0; i < 1500; ++i) {
        TRecordData record = MakeCase("张" + std::to_string(i), 1980, 1, 1, 0, 0);
        store.InsertCaseBatch(record);
    }
    ASSERT_TRUE(store.EndBatch());
    bool ok = false;
    // Deletes the even ids above 1000 with plain SQL, leaving 1 to 1000 and the 250 odd ids 1001
    // to 1499, so 1250 in all.
    testing::SqliteShell(store.DatabasePath(),
                         "delete from case_data where id > 1000 and id % 2 = 0;", &ok);
    ASSERT_TRUE(ok);
    // 250 cases above 1000 are left, so the newest 1000 reach down to 251.
    const Ids ids = InitialTreeIds(store);
    ASSERT_EQ(ids.size(), 1000u);
    // Initial ids run newest first, by descending id.
    EXPECT_EQ(ids.front(), 1499);
    EXPECT_EQ(ids[249], 1001);
    EXPECT_EQ(ids[250], 1000);
    EXPECT_EQ(ids.back(), 251);
    EXPECT_EQ(store.CaseCount(), 1250);
}

TEST_F(CaseTreeTest, LoadAllTakesTheCasesUnderAHugeCounter) {
    Add(MakeCase("张三", 1980, 5, 6, 12, 30));
    Add(MakeCase("李四", 1990, 5, 6, 12, 30));
    // After the counter moves, the next case gets id 5000001; case 1 is then deleted.
    MoveCounterTo(5000000);
    ASSERT_EQ(Add(MakeCase("王五", 1970, 5, 6, 12, 30)), 5000001);
    ASSERT_TRUE(store.DeleteCase(1));
    CaseLoader loader;
    PreparedTree tree;
    std::string error;
    ASSERT_TRUE(loader.LoadAll(store, kOrderNone, nullptr, tree, error, nullptr)) << error;
    // With no order the list shows the newest id first; time descending puts 李四's 1990 birth
    // before 王五's 1970.
    EXPECT_EQ(GetShownIds(FillTree(tree, kListView)), (Ids{5000001, 2}));
    ASSERT_TRUE(loader.LoadAll(store, kTimeDescending, nullptr, tree, error, nullptr)) << error;
    EXPECT_EQ(GetShownIds(FillTree(tree, kListView)), (Ids{2, 5000001}));
    EXPECT_EQ(InitialTreeIds(store), (Ids{5000001, 2}));
}

TEST_F(CaseTreeTest, TieRulesOfTheOrders) {
    Add(MakeCase("王五", 1980, 5, 6, 12, 30));  // 1
    Add(MakeCase("张三", 1980, 5, 6, 12, 30));  // 2, same instant, larger key than 王
    Add(MakeCase("王二", 1990, 1, 1, 0, 0));    // 3, later birth
    Add(MakeCase("赵一", 1970, 1, 1, 0, 0));    // 4
    // With no order the ids keep the order they were given in.
    EXPECT_EQ(Prepared(kOrderNone, {4, 3, 2, 1}), (Ids{4, 3, 2, 1}));
    // 3 (1990) comes first; 1 and 2 share an instant and are ordered by surname key, so 王 comes
    // before 张; 4 (1970) is last. Time ascending breaks the same tie the same way.
    EXPECT_EQ(Prepared(kTimeDescending, {2, 1, 3, 4}), (Ids{3, 1, 2, 4}));
    EXPECT_EQ(Prepared(kTimeAscending, {2, 1, 3, 4}), (Ids{4, 1, 2, 3}));
    // Two of surname 王: the later birth first.
    EXPECT_EQ(Prepared(kSurnameAscending, {1, 2, 3, 4}), (Ids{3, 1, 4, 2}));
    // Descending reverses the surnames but keeps the later birth first among the two 王 cases.
    EXPECT_EQ(Prepared(kSurnameDescending, {1, 2, 3, 4}), (Ids{2, 4, 3, 1}));
}

TEST_F(CaseTreeTest, UnconvertibleLunarCaseOnlyWithoutOrder) {
    Add(MakeCase("张三", 1980, 5, 6, 12, 30));
    // The fake converter accepts only 1981, so this lunar case cannot be converted.
    TRecordData lunar = MakeCase("李四", 1980, 2, 30, 8, 0);
    lunar.request.isLunar = 1;
    Add(lunar);
    TRecordData good = MakeCase("王五", 1981, 1, 1, 8, 0);
    good.request.isLunar = 1;
    Add(good);
    // Only lunar 1981-01-01 converts, to 1981-02-05.
    const LunarToSolarFn fake = [](const TDateRec& date, bool, TDateRec& solar) {
        if (date.year != 1981) return false;
        solar = {1981, 2, 5, 0, 0};
        return true;
    };
    // A time order drops case 2; case 3 converts to 1981-02-05 and sorts before case 1 from 1980.
    EXPECT_EQ(Prepared(kTimeDescending, {1, 2, 3}, fake), (Ids{3, 1}));
    // Without an order no conversion is asked for, and all three cases are kept.
    EXPECT_EQ(Prepared(kOrderNone, {1, 2, 3}, fake), (Ids{1, 2, 3}));
}

TEST_F(CaseTreeTest, CategoryViewAndListViewShowTheSameCases) {
    Add(MakeCase("张三", 1980, 5, 6, 12, 30, "亲戚朋友"));
    Add(MakeCase("李四", 1981, 5, 6, 12, 30, "不在列表"));
    Add(MakeCase("王五", 1982, 5, 6, 12, 30, "家人", false));
    PreparedTree tree;
    std::string error;
    ASSERT_TRUE(PrepareItems(store, {1, 2, 3}, kOrderNone, nullptr, tree, error));
    // Only categories from the stored list are counted as in use, in stored-list order rather than
    // case order.
    EXPECT_EQ(tree.categoriesInUse, (std::vector<std::string>{"家人", "亲戚朋友"}));
    const std::vector<TreeNode> byCategory = FillTree(tree, kCategoryView);
    ASSERT_EQ(byCategory.size(), 3u);
    EXPECT_EQ(byCategory[0].text, "家人");
    EXPECT_EQ(byCategory[0].children.at(0).image, 0);
    EXPECT_EQ(byCategory[1].text, "亲戚朋友");
    EXPECT_EQ(byCategory[1].children.at(0).image, 1);
    // A category outside the stored list gets its root after the others.
    EXPECT_EQ(byCategory[2].text, "不在列表");
    // Ids follow the category roots, so 3 under 家人 comes first.
    EXPECT_EQ(GetShownIds(byCategory), (Ids{3, 1, 2}));
    const std::vector<TreeNode> list = FillTree(tree, kListView);
    // The list view keeps the prepared order.
    EXPECT_EQ(GetShownIds(list), (Ids{1, 2, 3}));
    EXPECT_EQ(list[0].text, MakeNodeText(MakeCase("张三", 1980, 5, 6, 12, 30)));
}

TEST_F(CaseTreeTest, LoaderReportsEveryFiftyAndStopsBetweenCases) {
    ASSERT_TRUE(store.BeginBatch(MRecordBase::BatchKind::kWrite));
    for (int i = 0; i < 120; ++i) {
        TRecordData record = MakeCase("张" + std::to_string(i), 1980, 1, 1, 0, 0);
        store.InsertCaseBatch(record);
    }
    ASSERT_TRUE(store.EndBatch());
    CaseLoader loader;
    std::vector<int> reports;
    PreparedTree tree;
    std::string error;
    ASSERT_TRUE(loader.LoadAll(store, kOrderNone, nullptr, tree, error, [&](int done, int total) {
        reports.push_back(done);
        EXPECT_EQ(total, 120);
    }));
    // Progress is reported after every 50 cases, so 120 cases give reports at 50 and 100 only.
    EXPECT_EQ(reports, (std::vector<int>{50, 100}));
    EXPECT_EQ(tree.items.size(), 120u);
    // With no order the newest id, 120, comes first.
    EXPECT_EQ(tree.items.front().id, 120);

    // The UI thread asks the worker to stop while it runs.
    MRecordBase workerStore;
    // The worker thread gets its own store on the same database file; Open returns 0 on success.
    ASSERT_EQ(workerStore.Open(store.DatabasePath(), store.ProgramFolder(), false), 0);
    // The stop flag must be cleared before the loader is reused.
    loader.ClearStop();
    bool finished = true;
    std::thread worker([&] {
        // The progress callback itself requests the stop, so LoadAll returns false at the first
        // report.
        finished = loader.LoadAll(workerStore, kTimeDescending, nullptr, tree, error,
                                  [&](int, int) { loader.RequestStop(); });
    });
    worker.join();
    EXPECT_FALSE(finished);
    // A stopped load leaves the tree empty, even though it held 120 items from the first load.
    EXPECT_TRUE(tree.items.empty());
}

}  // namespace
}  // namespace tavrel
