/*
 * Checks CaseFieldChanges, which compares a stored birth request with an edited one and returns
 * each differing field as its label, old text and new text. Every table case edits a fresh copy of
 * the baseline and expects an exact list, empty when the rendered text would not differ. The final
 * check covers a named zone whose fixed offset differs.
 */
#include "records/case_field_changes.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrel {
namespace {

// Baseline for every case; each comparison rebuilds it, so no case's edit can leak into another.
TChartRequest StoredBirth() {
    TChartRequest r;
    r.name = "李四";
    r.year = 1970;
    r.month = 5;
    r.day = 6;
    r.hour = 12;
    r.minute = 30;
    r.zone = 8;
    r.isMale = 1;
    r.longitude = 120.5F;
    r.latitude = 30.25F;
    r.placeText = "杭州";
    return r;
}

// Baseline texts: longitude 120.5 renders as 120:30 and latitude 30.25 as 30:15, degrees and
// minutes of arc, so 120.501 (30.06 minutes) still shows 120:30.
constexpr const char* kBirth = "公历 1970-05-06 12:30 东八区";
constexpr const char* kPlace = "杭州（经度 120:30，纬度 30:15）";

TEST(CaseFieldChanges, NamesEachFieldThatDiffersWithItsOldAndNewText) {
    using Changes = std::vector<CaseFieldChange>;
    struct Case {
        const char* what;
        std::function<void(TChartRequest&)> edit;
        Changes changes;
    };
    const Case table[] = {
        {"nothing", [](TChartRequest&) {}, {}},
        // What the window cannot show apart is no change: coordinates within the same minute,
        // the leap flag of a solar date, the place's list row.
        {"same minute of arc", [](TChartRequest& r) { r.longitude = 120.501F; }, {}},
        {"leap flag of a solar date", [](TChartRequest& r) { r.isLeapMonth = 1; }, {}},
        {"list row of the place",
         [](TChartRequest& r) {
             r.provinceIndex = 3;
             r.cityIndex = 2;
         },
         {}},
        {"name", [](TChartRequest& r) { r.name = "李思"; }, {{"姓名", "李四", "李思"}}},
        {"sex", [](TChartRequest& r) { r.isMale = 0; }, {{"性别", "男", "女"}}},
        {"hour",
         [](TChartRequest& r) { r.hour = 13; },
         {{"出生时间", kBirth, "公历 1970-05-06 13:30 东八区"}}},
        {"lunar leap month",
         [](TChartRequest& r) {
             // The leap flag appears in the text only together with the lunar flag, as in the
             // solar case above where it alone yields nothing.
             r.isLunar = 1;
             r.isLeapMonth = 1;
         },
         {{"出生时间", kBirth, "农历闰月 1970-05-06 12:30 东八区"}}},
        {"fixed zone",
         [](TChartRequest& r) { r.zone = 9; },
         {{"出生时间", kBirth, "公历 1970-05-06 12:30 东九区"}}},
        {"named zone with a repeated hour",
         [](TChartRequest& r) {
             r.tz = "Asia/Shanghai";
             r.repeatedHour = RepeatedHour::kSummer;
         },
         {{"出生时间", kBirth, "公历 1970-05-06 12:30 Asia/Shanghai 夏令时"}}},
        {"place name",
         [](TChartRequest& r) { r.placeText = "余杭"; },
         {{"出生地", kPlace, "余杭（经度 120:30，纬度 30:15）"}}},
        {"coordinates",
         [](TChartRequest& r) { r.latitude = -30.25F; },
         {{"出生地", kPlace, "杭州（经度 120:30，纬度 -30:15）"}}},
        {"every field, in order",
         [](TChartRequest& r) {
             // Fields are edited in reverse, yet the expected list runs name, sex, birth time,
             // place, so the output follows field order rather than edit order.
             r.placeText = "余杭";
             r.year = 1971;
             r.isMale = 0;
             r.name = "王五";
         },
         {{"姓名", "李四", "王五"},
          {"性别", "男", "女"},
          {"出生时间", kBirth, "公历 1971-05-06 12:30 东八区"},
          {"出生地", kPlace, "余杭（经度 120:30，纬度 30:15）"}}},
    };
    for (const Case& c : table) {
        TChartRequest entry = StoredBirth();
        c.edit(entry);
        // Stored value comes first, edited second; the streamed label names the failing case.
        EXPECT_EQ(CaseFieldChanges(StoredBirth(), entry), c.changes) << c.what;
    }
    // Under a named zone the panel works out the fixed one again; it is not the user's change.
    TChartRequest named = StoredBirth();
    named.tz = "Asia/Shanghai";
    TChartRequest recast = named;
    // Only the fixed offset changes while tz keeps the same named zone.
    recast.zone = 9;
    EXPECT_TRUE(CaseFieldChanges(named, recast).empty());
}

}  // namespace
}  // namespace tavrel
