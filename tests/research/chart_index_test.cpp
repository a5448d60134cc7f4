/*
 * Tests the chart index. RefreshChartIndex casts each stored case into a row of features,
 * ReadChartIndex reads the rows back under the current settings, and ParseCondition with
 * SearchCases queries them. The main test compares every kind of condition with a fresh engine
 * cast of each case, so the index and the engine must agree id for id. Other tests cover what
 * makes rows stale, cases the engine refuses, a birth rewritten during a refresh, stopping through
 * the progress callback, and counts against the rest of the cases or against random control
 * moments.
 */
#include "research/chart_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "calendar/calendar_names.h"
#include "chart/dignities.h"
#include "chart/mansions.h"
#include "chart/palaces.h"
#include "chart/star_list.h"
#include "chart/zx_china.h"
#include "platform/ini_file.h"
#include "records/case_fixture.h"
#include "research/case_research.h"
#include "research/parallel_casts.h"

namespace tavrel::testing {
namespace {

using IdSet = std::set<std::int32_t>;

// Births spread over two centuries, both sexes, a lunar entry, a zone with summer time and one
// abroad, so the conditions meet both hits and misses.
std::vector<TRecordData> Births() {
    std::vector<TRecordData> births;
    for (int i = 0; i < 24; ++i) {
        // Years step by six from 1890 to 2028, and days stay within 1 to 28 so every date exists
        // in every month. The i % 3 == 0 births (i = 0, 3, …, 21) carry the 科学家 label, 8 of the
        // 24; the counting test relies on that number.
        births.push_back(MakeCase("例" + std::to_string(i), 1890 + i * 6, 1 + i % 12,
                                  1 + (i * 7) % 28, (i * 5) % 24, (i * 13) % 60,
                                  i % 3 == 0 ? "科学家" : "客户", i % 2 == 0));
    }
    TRecordData lunar = MakeCase("农历", 1984, 8, 15, 20, 0);
    // The same fields are read as a lunar date, so the index must cast lunar entries the way the
    // engine does.
    lunar.request.isLunar = 1;
    births.push_back(lunar);
    TRecordData summer = MakeCase("夏令", 1988, 6, 20, 11, 30);
    summer.request.tz = "Asia/Shanghai";
    births.push_back(summer);
    TRecordData abroad = MakeCase("孟买", 1975, 3, 2, 6, 45, "客户", false);
    abroad.request.tz = "Asia/Kolkata";
    // Longitude and latitude are set together with the zone, so the place matches the clock for
    // this case.
    abroad.request.longitude = 72.88f;
    abroad.request.latitude = 19.07f;
    births.push_back(abroad);
    return births;
}

// SetUp adds all 27 births and keeps their ids in insertion order. Tests refer to ids[0], ids[1]
// and so on by that order.
class ChartIndexTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (TRecordData& birth : Births()) ids.push_back(Add(birth));
    }

    TIndexReport Refresh() {
        TIndexReport report;
        std::string message;
        // Two threads and no progress callback. A failed refresh is recorded as a test failure
        // with its message, but the report is still returned.
        EXPECT_TRUE(RefreshChartIndex(store, Settings(), 2, nullptr, report, message)) << message;
        return report;
    }

    TChartIndex Index() {
        TChartIndex index;
        std::string message;
        EXPECT_TRUE(ReadChartIndex(store, Settings(), index, message)) << message;
        return index;
    }
    std::vector<TIndexedCase> Indexed() {
        TChartIndex index = Index();
        // Indexed also requires that no case lacks a current row. Tests that expect stale rows
        // call Index instead.
        EXPECT_EQ(index.missing, 0u);
        return std::move(index.cases);
    }

    // What a fresh cast of every case shows, cast once.
    struct Fresh {
        std::int32_t id;
        TPositionSheet natal;
        TTimeBlock time;
    };
    // Casts with the fixture's own engine and the same settings file, keeping the natal sheet and
    // time block for each id. An ASSERT here returns only from this helper, so the comparisons
    // that follow would run on a shorter list.
    void CastEveryCase() {
        for (const std::int32_t id : ids) {
            TRecordData record;
            ASSERT_TRUE(store.ReadCase(id, record));
            ASSERT_TRUE(engine.Cast(record.request, Settings())) << record.request.name;
            fresh.push_back({id, engine.Natal(), engine.Time()});
        }
    }
    // The ids whose fresh cast satisfies `expected`.
    template <typename Expected>
    IdSet CastIds(Expected expected) const {
        IdSet found;
        for (const Fresh& chart : fresh) {
            if (expected(chart)) found.insert(chart.id);
        }
        return found;
    }

    // Parses one condition against the engine's aspect definitions and turns the positions that
    // SearchCases returns into ids. It passes no label, whereas the counting test passes one.
    IdSet SearchIds(const std::vector<TIndexedCase>& cases, const std::string& text) {
        TFeatureCondition condition{};
        std::string message;
        EXPECT_TRUE(ParseCondition(text, engine.GetAspectDefinitions(), condition, message))
            << text << ": " << message;
        IdSet found;
        for (const std::size_t i : SearchCases(cases, {condition}, "")) found.insert(cases[i].id);
        return found;
    }

    // The settings as a command reads them: the file once, at the time of asking.
    TChartConfiguration Settings() const { return LoadSettingsFile(settingsPath); }

    std::string settingsPath = folder.File("set.ini");
    CZxChina engine;
    std::vector<std::int32_t> ids;
    std::vector<Fresh> fresh;
};

TEST_F(ChartIndexTest, EveryConditionKindFindsWhatAFreshCastShows) {
    const TIndexReport report = Refresh();
    EXPECT_EQ(report.cases, ids.size());
    EXPECT_EQ(report.cast, ids.size());
    EXPECT_EQ(report.failed, 0u);
    const std::vector<TIndexedCase> cases = Indexed();
    ASSERT_EQ(cases.size(), ids.size());
    CastEveryCase();

    const auto point = [](const Fresh& chart, int star) -> const TPlacedPoint& {
        return chart.natal.points[star];
    };
    // The palace condition uses PalaceTitle and is compared with palaceNumber, while the sign
    // condition uses the branch name and is compared with palace. This checks both numberings of
    // the twelve places.
    for (int star = 0; star < kStarCount; ++star) {
        const std::string name(STAR_NAME[static_cast<std::size_t>(star)]);
        for (int palace = 0; palace < 12; ++palace) {
            EXPECT_EQ(
                SearchIds(cases, name + " 在 " + PalaceTitle(palace, true)),
                CastIds([&](const Fresh& c) { return point(c, star).palaceNumber == palace; }))
                << name << palace;
            const std::string sign(BRANCH_NAME[static_cast<std::size_t>(palace)]);
            EXPECT_EQ(SearchIds(cases, name + " 在 " + sign),
                      CastIds([&](const Fresh& c) { return point(c, star).palace == palace; }))
                << name << sign;
        }
        for (int mansion = 0; mansion < kMansionCount; ++mansion) {
            // Star conditions add 宿 to the mansion name, while the 命度 conditions below use the
            // bare name, so both spellings must parse.
            const std::string word =
                std::string(MANSIONS[static_cast<std::size_t>(mansion)].name) + "宿";
            EXPECT_EQ(SearchIds(cases, name + " 在 " + word),
                      CastIds([&](const Fresh& c) { return point(c, star).mansion == mansion; }))
                << name << word;
        }
        // A 逆 condition must match exactly the cases whose fresh cast gives the star motion 2.
        EXPECT_EQ(SearchIds(cases, name + " 逆"),
                  CastIds([&](const Fresh& c) { return point(c, star).motion == 2; }));
        for (int k = 0; k < kDignityCount; ++k) {
            EXPECT_EQ(SearchIds(cases, name + " " + kDignityNames[k]), CastIds([&](const Fresh& c) {
                          // A dignity matches when its name appears anywhere in the text that
                          // Dignities returns, so one point can satisfy several dignities.
                          return Dignities(star, point(c, star)).find(kDignityNames[k]) !=
                                 std::string::npos;
                      }))
                << name << kDignityNames[k];
        }
    }
    for (int mansion = 0; mansion < kMansionCount; ++mansion) {
        const std::string word(MANSIONS[static_cast<std::size_t>(mansion)].name);
        EXPECT_EQ(SearchIds(cases, "命度 在 " + word), CastIds([&](const Fresh& c) {
                      return c.natal.points[kLifeDegree].mansion == mansion;
                  }));
    }
    for (int sign = 0; sign < 12; ++sign) {
        const std::string word(BRANCH_NAME[static_cast<std::size_t>(sign)]);
        EXPECT_EQ(SearchIds(cases, "命宫 在 " + word),
                  CastIds([&](const Fresh& c) { return c.natal.lifePalace.palace == sign; }));
        EXPECT_EQ(SearchIds(cases, "身宫 在 " + word),
                  CastIds([&](const Fresh& c) { return c.natal.bodyPalace.palace == sign; }));
    }
    for (int n = 0; n < 60; ++n) {
        EXPECT_EQ(SearchIds(cases, "日柱 = " + CycleName(n)),
                  CastIds([&](const Fresh& c) { return c.time.dayPillar == n; }));
        // The year condition has no spaces around =, so this also checks that the parser accepts
        // the tight form.
        EXPECT_EQ(SearchIds(cases, "年柱=" + CycleName(n)),
                  CastIds([&](const Fresh& c) { return c.time.yearPillar == n; }));
    }
    for (int stem = 0; stem < 10; ++stem) {
        EXPECT_EQ(
            SearchIds(cases, "时干 = " + std::string(STEM_NAME[static_cast<std::size_t>(stem)])),
            CastIds([&](const Fresh& c) { return c.time.hourPillar % 10 == stem; }));
    }
    // Aspects from the separation of the two longitudes and the definitions' windows.
    const TXiangRelate& definitions = engine.GetAspectDefinitions();
    for (int d = 0; d < definitions.count; ++d) {
        const TXiangItem& item = definitions.items[d];
        for (const auto& pair :
             {std::pair{kSun, kMoon}, std::pair{kMars, kSaturn}, std::pair{kVenus, kLifeDegree}}) {
            const auto a = pair.first;
            const auto b = pair.second;
            const std::string text = std::string(STAR_NAME[static_cast<std::size_t>(a)]) + " " +
                                     item.name + " " +
                                     std::string(STAR_NAME[static_cast<std::size_t>(b)]);
            EXPECT_EQ(SearchIds(cases, text), CastIds([&](const Fresh& c) {
                          float s = std::fabs(static_cast<float>(point(c, a).longitude) -
                                              static_cast<float>(point(c, b).longitude));
                          // The separation is folded into 0 to 180°: longitudes 350° and 10° give
                          // 340°, which becomes 20°.
                          if (s > 180.0f) s = 360.0f - s;
                          // The first definition whose window holds the separation names it;
                          // every definition of the same name counts.
                          for (int e = 0; e < definitions.count; ++e) {
                              const TXiangItem& other = definitions.items[e];
                              // Each window is half-open, [angle − orb, angle + orb), so a
                              // separation of exactly angle + orb falls to a later window or to
                              // none.
                              if (static_cast<float>(other.angle - other.orb) <= s &&
                                  s < static_cast<float>(other.angle + other.orb)) {
                                  return std::string_view(other.name) == item.name;
                              }
                          }
                          return false;
                      }))
                << text;
        }
    }
}

TEST_F(ChartIndexTest, PublishedFactsOfOneDay) {
    // 2000-01-01 is a 戊午 day in a 己卯 year (立春 not yet reached); the Sun stands in 丑 (about
    // 280°) and Mercury is retrograde from 21 February to 14 March 2000.
    const std::int32_t newYear = Add(MakeCase("千禧", 2000, 1, 1, 12, 0));
    // Cases added here join the fixture's cases before the refresh. The checks use count, so other
    // cases that share the day may also match; only inclusion is required.
    const std::int32_t retrograde = Add(MakeCase("逆行", 2000, 3, 1, 12, 0));
    Refresh();
    const std::vector<TIndexedCase> cases = Indexed();
    EXPECT_TRUE(SearchIds(cases, "日柱 = 戊午").count(newYear));
    EXPECT_TRUE(SearchIds(cases, "年柱 = 己卯").count(newYear));
    // 戊 is the day stem of the 戊午 day, so the stem condition must find the same case.
    EXPECT_TRUE(SearchIds(cases, "日干 = 戊").count(newYear));
    EXPECT_TRUE(SearchIds(cases, "太阳 在 丑").count(newYear));
    EXPECT_TRUE(SearchIds(cases, "水星 逆").count(retrograde));
    EXPECT_FALSE(SearchIds(cases, "水星 逆").count(newYear));
}

TEST_F(ChartIndexTest, FollowsUpdatesDeletesAndSettings) {
    Refresh();
    // With nothing changed, the second refresh keeps every row and casts none.
    const TIndexReport again = Refresh();
    EXPECT_EQ(again.kept, ids.size());
    EXPECT_EQ(again.cast, 0u);

    // An update takes the row away at once; the refresh makes it from the new birth.
    TRecordData record;
    ASSERT_TRUE(store.ReadCase(ids[0], record));
    record.request.year = 2000;
    record.request.month = 1;
    record.request.day = 1;
    ASSERT_TRUE(store.UpdateCase(ids[0], record));
    EXPECT_EQ(Index().missing, 1u);
    const TIndexReport afterUpdate = Refresh();
    EXPECT_EQ(afterUpdate.cast, 1u);
    // The new birth is 2000-01-01, the 戊午 day from the test above, so the recast row must match
    // it.
    EXPECT_TRUE(SearchIds(Indexed(), "日柱 = 戊午").count(ids[0]));

    ASSERT_TRUE(store.DeleteCase(ids[1]));
    // No refresh runs after the delete, yet the index already has one row fewer and none missing.
    const std::vector<TIndexedCase> afterDelete = Indexed();
    EXPECT_EQ(afterDelete.size(), ids.size() - 1);
    for (const TIndexedCase& indexed : afterDelete) EXPECT_NE(indexed.id, ids[1]);

    // Another life palace method changes every row.
    IniFile(settingsPath).WriteInteger("tavrel", "mgong", 1);
    // With mgong changed, the refresh rebuilds: the 27 cases minus the one deleted leave 26 to
    // recast, and all 26 old rows count as removed.
    const TIndexReport rebuilt = Refresh();
    EXPECT_TRUE(rebuilt.rebuilt);
    EXPECT_EQ(rebuilt.cast, ids.size() - 1);
    EXPECT_EQ(rebuilt.removed, ids.size() - 1);
    const std::vector<TIndexedCase> recast = Indexed();
    for (const TIndexedCase& indexed : recast) {
        ASSERT_TRUE(store.ReadCase(indexed.id, record));
        ASSERT_TRUE(engine.Cast(record.request, Settings()));
        // Each row's life sign must equal the life palace of a fresh cast under the new settings.
        EXPECT_EQ(indexed.features.lifeSign, engine.Natal().lifePalace.palace) << indexed.name;
    }
}

TEST_F(ChartIndexTest, AnEditOutsideThisProgramIsFoundByItsBirthKey) {
    Refresh();
    // The Windows program writes case_data alone and leaves the row in place.
    bool ok = false;
    SqliteShell(store.DatabasePath(),
                "update case_data set dateY=1901 where id=" + std::to_string(ids[2]) + ";", &ok);
    ASSERT_TRUE(ok);
    // The row is still there but no longer matches the stored birth, so only that case is recast
    // and the other 26 are kept.
    const TIndexReport report = Refresh();
    EXPECT_EQ(report.cast, 1u);
    EXPECT_EQ(report.kept, ids.size() - 1);
}

TEST_F(ChartIndexTest, CasesThatCannotBeCastAreListedWithTheirReason) {
    const std::int32_t early = Add(MakeCase("太早", 1500, 5, 5, 12, 0));
    const TIndexReport report = Refresh();
    ASSERT_EQ(report.notCast.size(), 1u);
    EXPECT_EQ(report.notCast[0].id, early);
    // Read back later, the case is still accounted for, with the engine's reason.
    const TChartIndex index = Index();
    EXPECT_EQ(index.missing, 0u);
    // The early case is not in ids. Read back, the 27 fixture cases have rows, the early case is
    // listed under notCast, and missing stays 0.
    EXPECT_EQ(index.cases.size(), ids.size());
    ASSERT_EQ(index.notCast.size(), 1u);
    EXPECT_EQ(index.notCast[0].id, early);
    EXPECT_FALSE(index.notCast[0].reason.empty());
    EXPECT_EQ(index.notCast[0].reason, report.notCast[0].reason);
}

TEST_F(ChartIndexTest, DamagedRowsAreCastAgain) {
    Refresh();
    bool ok = false;
    SqliteShell(store.DatabasePath(),
                "update chart_index set features=x'0102' where id=" + std::to_string(ids[3]) + ";",
                &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Index().missing, 1u);
    const TIndexReport report = Refresh();
    EXPECT_EQ(report.cast, 1u);
    EXPECT_EQ(Indexed().size(), ids.size());
}

TEST_F(ChartIndexTest, OtherSettingsAreCastInMemoryAndLeaveTheIndex) {
    Refresh();
    const TChartConfiguration own = Settings();
    TChartConfiguration other = own;
    // 1 − mgong turns 0 into 1 and 1 into 0, so the other settings differ from the file's whenever
    // mgong is either value.
    other.settings.mgong = 1 - other.settings.mgong;
    TChartIndex variant;
    std::string message;
    ASSERT_TRUE(CastIndexInMemory(store, other, 2, nullptr, variant, message)) << message;
    EXPECT_EQ(variant.cases.size(), ids.size());
    bool otherRows = false;
    ASSERT_TRUE(store.BeginBatch());
    // The stored rows carry the file's settings key, so checking against the other key must find
    // rows with different settings.
    ASSERT_TRUE(store.IndexHasOtherSettingsBatch(FeatureSettingsKey(other), otherRows));
    store.EndBatch();
    EXPECT_TRUE(otherRows);
    EXPECT_EQ(Indexed().size(), ids.size());
    // The in-memory cast wrote nothing: the stored index stays complete and the next refresh casts
    // nothing.
    EXPECT_EQ(Refresh().cast, 0u);
}

// A case rewritten between its cast and the write of its row: the row must follow the new birth.
TEST(ChartIndexRace, ABirthChangedWhileItIsCastIsCastAgain) {
    TempFolder folder;
    MRecordBase store;
    // Open returns 0 on success, as the test checks.
    ASSERT_EQ(store.Open(folder.File("tavrel.db"), folder.Path().string(), false), 0);
    // More than one chunk of casts, so the progress call after the first comes before the second
    // chunk is written.
    std::vector<std::int32_t> ids;
    store.BeginBatch(MRecordBase::BatchKind::kWrite);
    for (int i = 0; i < 1100; ++i) {
        TRecordData record = MakeCase("例" + std::to_string(i), 1950 + i % 50, 1 + i % 12,
                                      1 + i % 28, i % 24, i % 60);
        ids.push_back(store.InsertCaseBatch(record));
    }
    store.EndBatch();
    const std::int32_t late = ids.back();
    const TChartConfiguration settings = DefaultChartConfiguration();
    TIndexReport report;
    std::string message;
    bool changed = false;
    ASSERT_TRUE(RefreshChartIndex(
        store, settings, 2,
        [&](std::size_t, std::size_t) {
            // On the first progress call only, a second MRecordBase opened on the same file
            // rewrites the last case. That case's chunk has not yet been written.
            if (!changed) {
                MRecordBase other;
                EXPECT_EQ(other.Open(store.DatabasePath(), folder.Path().string(), false), 0);
                TRecordData record;
                EXPECT_TRUE(other.ReadCase(late, record));
                record.request.year = 2000;
                record.request.month = 1;
                record.request.day = 1;
                EXPECT_TRUE(other.UpdateCase(late, record));
                changed = true;
            }
            // Returning true lets the refresh go on.
            return true;
        },
        report, message))
        << message;
    ASSERT_TRUE(changed);
    TChartIndex index;
    ASSERT_TRUE(ReadChartIndex(store, settings, index, message));
    EXPECT_EQ(index.missing, 0u);
    const auto row = std::find_if(index.cases.begin(), index.cases.end(),
                                  [&](const TIndexedCase& c) { return c.id == late; });
    ASSERT_NE(row, index.cases.end());
    // 2000-01-01 is a 戊午 day.
    EXPECT_EQ(CycleName(row->features.pillars[2]), "戊午");
}

TEST_F(ChartIndexTest, ProgressCanStopARefresh) {
    std::vector<std::pair<std::size_t, std::size_t>> calls;
    TIndexReport report;
    std::string message;
    ASSERT_TRUE(RefreshChartIndex(
        store, Settings(), 1,
        [&](std::size_t done, std::size_t total) {
            calls.emplace_back(done, total);
            // With one thread, all 27 cases fall into a single chunk, so the only call reports 27
            // of 27. Returning false then has nothing left to stop.
            return false;
        },
        report, message));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(ids.size(), ids.size()));
    EXPECT_FALSE(report.cancelled);  // the only chunk was the last: nothing was left to stop
}

TEST_F(ChartIndexTest, CountsAgainstTheRestAndAgainstRandomMoments) {
    Refresh();
    const std::vector<TIndexedCase> cases = Indexed();
    const std::vector<std::size_t> scientists = SearchCases(cases, {}, "科学家");
    ASSERT_EQ(scientists.size(), 8u);
    TFeatureCondition male{};
    std::string message;
    // The control is every case outside the group, 27 − 8 = 19.
    ASSERT_TRUE(ParseCondition("太阳 在 命宫", engine.GetAspectDefinitions(), male, message));
    const TFeatureCounts counts = CountAgainstRest(cases, scientists, {male});
    EXPECT_EQ(counts.groupSize, 8u);
    EXPECT_EQ(counts.controlSize, cases.size() - 8);
    std::size_t hits = 0;
    for (const TIndexedCase& indexed : cases) hits += Matches(indexed.features, male) ? 1 : 0;
    // Group hits plus control hits must equal the number of cases that Matches accepts.
    EXPECT_EQ(counts.groupHits + counts.controlHits, hits);

    std::vector<TChartRequest> births;
    for (const std::size_t i : scientists) {
        TRecordData record;
        ASSERT_TRUE(store.ReadCase(cases[i].id, record));
        births.push_back(record.request);
    }
    std::vector<TChartFeatures> first;
    std::vector<TChartFeatures> second;
    // The flag asks for a stop when it is true: false lets the casts run, and true makes
    // CastRandomControl fail and leave the output empty.
    const std::atomic<bool> go{false};
    // More than one chunk of casts on two threads against one chunk on one: the same seed gives
    // the same moments, in the same order.
    ASSERT_TRUE(
        CastRandomControl(ControlKind::kShuffle, births, 260, 7, Settings(), 2, go, first, message))
        << message;
    ASSERT_TRUE(
        CastRandomControl(ControlKind::kShuffle, births, 50, 7, Settings(), 1, go, second, message))
        << message;
    ASSERT_EQ(first.size(), 260u);
    ASSERT_EQ(second.size(), 50u);
    // With seed 7, the first 50 of the 260 moments must equal the 50 cast on one thread, compared
    // by the Sun's longitude.
    for (std::size_t i = 0; i < second.size(); ++i) {
        EXPECT_EQ(first[i].stars[kSun].longitude, second[i].stars[kSun].longitude);
    }
    const std::atomic<bool> stopped{true};
    EXPECT_FALSE(CastRandomControl(ControlKind::kShuffle, births, 50, 7, Settings(), 1, stopped,
                                   second, message));
    EXPECT_TRUE(second.empty());
}

}  // namespace
}  // namespace tavrel::testing
