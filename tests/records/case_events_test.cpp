/*
 * Tests the events kept for each case: adding them, reading them in date order, deleting a day's
 * events by kind, and deleting or changing one event among alike ones. The fixture stores 张三 as
 * case 1 and 李四 as case 2 before each test.
 */
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "records/case_event_edits.h"
#include "sqlite_shell.h"

namespace tavrel {
namespace {

using testing::MakeCase;

class CaseEventsTest : public testing::StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        ASSERT_EQ(Add(MakeCase("张三", 1980, 5, 6, 12, 30, "家人")), 1);
        ASSERT_EQ(Add(MakeCase("李四", 1975, 1, 2, 3, 4, "朋友")), 2);
    }
    std::vector<TCaseEvent> Events(std::int32_t id) {
        std::vector<TCaseEvent> events;
        EXPECT_TRUE(store.ReadCaseEvents(id, events)) << store.GetLastError();
        return events;
    }
    // Every event row in insertion order, one per line with its fields joined by "|", for checking
    // the raw table.
    std::string EventRows() {
        return testing::SqliteShell(
            store.DatabasePath(),
            "select id, year, month, day, hour, minute, kind, note from case_event order by rowid;",
            nullptr, "-list");
    }
};

// Case 1's events come back oldest first, year -100 included. Within 2010-3-4 the undated hour -1
// comes before 9:30 and 15:00. A case with no events reads as empty, not as a failure.
TEST_F(CaseEventsTest, EventsComeBackInDateOrderUndatedTimesFirst) {
    const std::vector<TCaseEvent> added = {
        {1, 2010, 3, 4, 15, 0, "事业", "升职"},     {1, 2005, 10, 1, -1, 0, "婚姻", "结婚"},
        {1, 2010, 3, 4, -1, 0, "迁居", "搬家"},     {1, 2010, 3, 4, 9, 30, "财务", "买房"},
        {2, 2001, 1, 1, -1, 0, "其他", "李四的事"}, {1, -100, 1, 1, -1, 0, "亲人", "公元前"},
    };
    for (const TCaseEvent& event : added) ASSERT_TRUE(store.AddCaseEvent(event));
    const std::vector<TCaseEvent> expected = {added[5], added[1], added[2], added[3], added[0]};
    EXPECT_EQ(Events(1), expected);
    EXPECT_EQ(Events(2), std::vector<TCaseEvent>{added[4]});
    EXPECT_TRUE(Events(3).empty());
}

// Case 7 does not exist, so the event is refused and no row is written.
TEST_F(CaseEventsTest, AnEventOfACaseNotStoredIsRefused) {
    EXPECT_FALSE(store.AddCaseEvent({7, 2000, 1, 1, -1, 0, "其他", "无主"}));
    EXPECT_EQ(store.GetLastError(), "找不到这个案例，无法保存事件！");
    EXPECT_EQ(EventRows(), "");
}

// With a kind given, only that kind on that day is deleted, and a repeat finds nothing. nullopt
// then takes the rest of the day; the next day and case 2's event stay.
TEST_F(CaseEventsTest, DeletingADayTakesItsEventsOrOnlyThoseOfAKind) {
    for (const TCaseEvent& event : std::vector<TCaseEvent>{
             {1, 2010, 3, 4, -1, 0, "迁居", "搬家"},
             {1, 2010, 3, 4, 9, 30, "财务", "买房"},
             {1, 2010, 3, 4, 10, 0, "财务", "贷款"},
             {1, 2010, 3, 5, -1, 0, "财务", "次日"},
             {2, 2010, 3, 4, -1, 0, "财务", "别人的"},
         }) {
        ASSERT_TRUE(store.AddCaseEvent(event));
    }
    EXPECT_EQ(store.DeleteCaseEvents(1, 2010, 3, 4, "财务"), 2);
    EXPECT_EQ(store.DeleteCaseEvents(1, 2010, 3, 4, "财务"), 0);
    EXPECT_EQ(store.DeleteCaseEvents(1, 2010, 3, 4, std::nullopt), 1);
    EXPECT_EQ(EventRows(), "1|2010|3|5|-1|0|财务|次日\n2|2010|3|4|-1|0|财务|别人的\n");
}

// Events live in a table beside the case: deleting the case, alone or in a batch, takes them.
TEST_F(CaseEventsTest, ADeletedCaseTakesItsEventsWithIt) {
    ASSERT_TRUE(store.AddCaseEvent({1, 2000, 1, 1, -1, 0, "其他", "一"}));
    ASSERT_TRUE(store.AddCaseEvent({2, 2000, 1, 1, -1, 0, "其他", "二"}));
    ASSERT_TRUE(store.DeleteCase(1));
    // The event added inside the batch goes with its case when the batch deletes that case.
    ASSERT_TRUE(store.BeginBatch(MRecordBase::BatchKind::kWrite));
    ASSERT_TRUE(store.AddCaseEvent({2, 2001, 1, 1, -1, 0, "其他", "批内"}));
    ASSERT_TRUE(store.DeleteCaseBatch(2));
    ASSERT_TRUE(store.EndBatch());
    EXPECT_EQ(EventRows(), "");
}

// One of several alike events of a day is deleted or changed; the others of that day stay.
TEST_F(CaseEventsTest, OneEventOfSeveralAlikeIsDeletedOrChanged) {
    const TCaseEvent first{1, 2010, 3, 4, -1, 0, "财务", "甲"};
    const TCaseEvent second{1, 2010, 3, 4, 9, 0, "财务", "乙"};
    const TCaseEvent third{1, 2010, 3, 4, -1, 0, "财务", "丙"};
    const TCaseEvent otherKind{1, 2010, 3, 4, -1, 0, "迁居", "丁"};
    for (const TCaseEvent& event : {first, second, third, otherKind}) {
        ASSERT_TRUE(store.AddCaseEvent(event));
    }
    std::string error;
    // Only third's note changes; the expected lists follow the order Events returns for that one
    // day.
    ASSERT_TRUE(ChangeCaseEventNote(store, third, "丙改", error)) << error;
    TCaseEvent changed = third;
    changed.note = "丙改";
    EXPECT_EQ(Events(1), (std::vector<TCaseEvent>{otherKind, first, changed, second}));
    ASSERT_TRUE(DeleteOneCaseEvent(store, first, error)) << error;
    EXPECT_EQ(Events(1), (std::vector<TCaseEvent>{otherKind, changed, second}));

    // Deleting the same event twice fails with a message asking to look again, and leaves the
    // rest.
    EXPECT_FALSE(DeleteOneCaseEvent(store, first, error));
    EXPECT_EQ(error, "这个事件已经不在了，请重新查看命例！");
    EXPECT_EQ(Events(1), (std::vector<TCaseEvent>{otherKind, changed, second}));
}

}  // namespace
}  // namespace tavrel
