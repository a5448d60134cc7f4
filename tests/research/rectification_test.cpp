#include "research/rectification.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "calendar/calendar_names.h"
#include "calendar/display_date.h"
#include "chart/zx_china.h"
#include "pillars/ten_gods.h"
#include "presentation/cast_description.h"
#include "presentation/life_timeline.h"
#include "presentation/rectification_text.h"
#include "research/rectification_scan.h"
#include "support/birth_request.h"
#include "support/shipped_rectification_rules.h"

namespace tavrel {
namespace {

using testing::BirthAt;
using testing::ShippedRectificationRules;

std::string DateText(double jd) { return FormatDisplayDate(DateOfJd(jd)); }

TScoredEvent EventAt(double jd, const char* kind) {
    const TDateRec d = DateOfJd(jd);
    return ScoredEventOf(TCaseEvent{0, d.year, d.month, d.day, -1, 0, kind, ""});
}

std::vector<std::string> Texts(const std::vector<TTimingHit>& hits,
                               const std::vector<TScoredEvent>& events) {
    std::vector<std::string> texts;
    for (const TTimingHit& hit : hits) texts.push_back(HitText(hit, events, true).Plain());
    return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// One birth scanned ±30 minutes at a minute, and its own cast at the given time to check the
// hits against what the chart and the timeline show.
class Rectification : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        rules_ = ShippedRectificationRules();
        chart_ = std::make_unique<CZxChina>();
        ASSERT_TRUE(chart_->Cast(Birth(), DefaultChartConfiguration()));
        charts_ = std::make_unique<CRectificationCharts>();
        std::string error;
        ASSERT_TRUE(charts_->Cast(Birth(), DefaultChartConfiguration(), {-30, 30, 1},
                                  JdOfDate({2020, 1, 1, 0, 0}), 2, error))
            << error;
    }
    static void TearDownTestSuite() {
        chart_.reset();
        charts_.reset();
    }
    static TChartRequest Birth() { return BirthAt(1962, 8, 14, 10, 40); }
    static std::size_t Given() { return 30; }

    static inline TRectificationRules rules_;
    static inline std::unique_ptr<CZxChina> chart_;
    static inline std::unique_ptr<CRectificationCharts> charts_;
};

TEST_F(Rectification, HitsNameWhatTheChartAndTimelineShow) {
    ASSERT_EQ(charts_->Candidates().size(), 61U);
    ASSERT_EQ(charts_->Candidates()[Given()].offset, 0);
    // The running limit in the spouse palace, the middle of that row of the chart's table.
    const TGridLevel& limits = chart_->Grid().levels[0];
    double limitMiddle = 0;
    for (int r = 0; r < kAgeLimitRows; ++r) {
        const TGridRow& row = limits.rows[static_cast<std::size_t>(r)];
        if (row.label == "妻妾宫") limitMiddle = (row.start + row.end) / 2;
    }
    ASSERT_GT(limitMiddle, 0);
    // The small limit of nominal age 31 is the seventh palace on, the spouse palace.
    const int age31 = chart_->Time().pillarYear + 30;
    const double smallLimit = JdOfDate({static_cast<int16_t>(age31), 6, 1, 12, 0});
    const TLifeTimeline timeline = BuildLifeTimeline(*chart_, age31, age31, {});
    const int life = chart_->Natal().lifePalace.palace;
    EXPECT_TRUE(std::any_of(timeline.periods.begin(), timeline.periods.end(), [&](const auto& p) {
        return p.kind == PeriodKind::kSmall && p.start <= smallLimit && smallLimit < p.end &&
               p.label == BRANCH_NAME[static_cast<std::size_t>((life + 6) % 12)];
    }));
    // The third luck cycle, as the four-pillars sheet lists it.
    const double third = chart_->FourPillars().luckStartJd + 25 * 365.25;
    const FourPillarsDescription pillars = DescribeFourPillars(*chart_);
    std::vector<TScoredEvent> events = {EventAt(limitMiddle, "婚姻"), EventAt(smallLimit, "婚姻"),
                                        EventAt(third, "事业")};
    std::vector<TTimingHit> hits;
    ScoreCandidate(rules_, *charts_, Given(), events, &hits);
    const std::vector<std::string> texts = Texts(hits, events);
    EXPECT_TRUE(Holds(texts, DateText(limitMiddle) + " 婚姻：行限在妻妾宫 +3"));
    EXPECT_TRUE(Holds(texts, DateText(smallLimit) + " 婚姻：小限在妻妾宫 +2"));
    const std::string luck = pillars.luck[2].pillar;
    const int god = TenGod(chart_->Time().dayPillar,
                           chart_->Time().monthPillar + 3 * chart_->FourPillars().luckDirection);
    const bool career = god == 6 || god == 7;
    EXPECT_EQ(Holds(texts, DateText(third) + " 事业：大运" + luck + "为" +
                               std::string(TEN_GOD_SHORT[static_cast<std::size_t>(god)]) + " +2"),
              career);
}

TEST_F(Rectification, LimitsMeetTheNatalStarsOfTheirPalace) {
    // As `cast` shows them: 金星 stands in 辰, the Sun and 计都 in 午. The life palace turns from
    // 辰 to 卯 at 10:51, and with it 相貌 from 巳 to 辰 and 官禄 from 未 to 午; the three events
    // fall in the limits of those palaces at both times.
    const std::vector<TScoredEvent> events = {EventAt(JdOfDate({1980, 10, 1, 12, 0}), "婚姻"),
                                              EventAt(JdOfDate({2000, 7, 28, 12, 0}), "事业"),
                                              EventAt(JdOfDate({2010, 3, 1, 12, 0}), "健康")};
    const auto limitStars = [&](std::size_t c) {
        std::vector<TTimingHit> hits;
        ScoreCandidate(rules_, *charts_, c, events, &hits);
        std::erase_if(hits, [](const TTimingHit& hit) {
            return static_cast<TimingTechnique>(hit.technique) != TimingTechnique::kLimitStar;
        });
        return Texts(hits, events);
    };
    EXPECT_TRUE(limitStars(Given()).empty());
    EXPECT_EQ(limitStars(Given() + 20),
              (std::vector<std::string>{"1980-10-01 婚姻：行限在相貌宫，逢本命金星 +2",
                                        "2000-07-28 事业：行限在官禄宫，逢本命太阳 +2",
                                        "2010-03-01 健康：行限在官禄宫，逢本命计都 +2"}));
}

TEST_F(Rectification, AnnualPalacesAreTheAnnualChartsOfEachCandidate) {
    // A day's window at hourly steps: the Moon changes sign in most years' annual charts.
    CRectificationCharts charts;
    std::string error;
    ASSERT_TRUE(charts.Cast(Birth(), DefaultChartConfiguration(), {-720, 720, 60},
                            JdOfDate({1986, 1, 1, 0, 0}), 2, error));
    EXPECT_LT(charts.AnnualCasts(), 25U * 27U / 2) << "most years settle at the window's ends";
    CZxChina direct;
    int moonChanges = 0;
    for (int year = 1983; year <= 1985; ++year) {
        int firstMoon = -2;
        for (std::size_t c = 0; c < charts.Candidates().size(); ++c) {
            const TDateRec clock = charts.Candidates()[c].clock;
            TChartRequest request =
                BirthAt(clock.year, clock.month, clock.day, clock.hour, clock.minute);
            ASSERT_TRUE(direct.Cast(request, DefaultChartConfiguration()));
            ASSERT_TRUE(direct.SetAnnualMoment(AnnualMomentOfYear(direct, year)));
            ASSERT_TRUE(direct.CastChosenAnnualChart());
            for (int star = 0; star < kStarCount; ++star) {
                EXPECT_EQ(charts.AnnualPalace(c, year, star),
                          direct.AnnualSheet().points[star].palace)
                    << year << " candidate " << c << " star " << star;
            }
            const int moon = charts.AnnualPalace(c, year, kMoon);
            if (firstMoon == -2) firstMoon = moon;
            moonChanges += moon != firstMoon;
        }
    }
    EXPECT_GT(moonChanges, 0) << "the window must cross a sign's edge to test the split";
}

TEST_F(Rectification, IntervalsJoinNeighboursWithTheSameHitsAndRankByStanding) {
    const TCandidateChart& given = charts_->Candidates()[Given()];
    // Events a few days inside limit edges, so the window's ends differ.
    std::vector<TScoredEvent> events;
    for (int r = 1; r < 8; ++r) {
        events.push_back(EventAt(given.limitEdges[static_cast<std::size_t>(r)] + 1, "婚姻"));
        events.push_back(EventAt(given.limitEdges[static_cast<std::size_t>(r)] - 1, "事业"));
    }
    const TRectificationRanking ranking = RankCandidates(rules_, *charts_, events);
    ASSERT_GT(ranking.intervals.size(), 2U);
    std::vector<int> covered(charts_->Candidates().size(), 0);
    for (std::size_t i = 0; i < ranking.intervals.size(); ++i) {
        const TCandidateInterval& interval = ranking.intervals[i];
        if (i > 0) {
            EXPECT_GE(ranking.intervals[i - 1].standing, interval.standing);
        }
        const int minutes = static_cast<int>(interval.last - interval.first) + 1;
        EXPECT_DOUBLE_EQ(interval.standing, interval.score + std::log2(minutes));
        EXPECT_LE(interval.score, ranking.top);
        for (std::size_t c = interval.first; c <= interval.last; ++c) {
            ++covered[c];
            std::vector<TTimingHit> hits;
            EXPECT_EQ(ScoreCandidate(rules_, *charts_, c, events, &hits), interval.score);
            EXPECT_EQ(hits, interval.hits);
            EXPECT_EQ(ranking.scores[c], interval.score);
        }
        // Its neighbours outside have other hits, or it would have taken them in.
        if (interval.last + 1 < covered.size()) {
            std::vector<TTimingHit> next;
            ScoreCandidate(rules_, *charts_, interval.last + 1, events, &next);
            EXPECT_NE(next, interval.hits);
        }
    }
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), static_cast<long>(covered.size()));
    EXPECT_DOUBLE_EQ(ranking.gap, ranking.intervals[0].standing - ranking.intervals[1].standing);
    EXPECT_EQ(ranking.top, *std::max_element(ranking.scores.begin(), ranking.scores.end()));
}

TEST_F(Rectification, AnnualChartsCountOnlyStarsThatMarkTheYear) {
    // The Sun, Mercury and Venus stand near their natal places on every birthday and the Moon's
    // sign marks the hour the annual chart is cast at: none of them scores, so a man's
    // marriage (金星 月亮), a move (月亮 水星) and a relative (太阳 月亮) get no annual hit.
    std::vector<TScoredEvent> events;
    for (int year = 1963; year < 2020; ++year) {
        for (const char* kind : {"婚姻", "迁居", "亲人"}) {
            events.push_back(EventAt(JdOfDate({static_cast<int16_t>(year), 11, 1, 12, 0}), kind));
        }
    }
    const std::uint16_t fixed = (1U << kSun) | (1U << kMoon) | (1U << kMercury) | (1U << kVenus);
    for (std::size_t c = 0; c < charts_->Candidates().size(); c += 10) {
        std::vector<TTimingHit> hits;
        ScoreCandidate(rules_, *charts_, c, events, &hits);
        for (const TTimingHit& hit : hits) {
            const auto technique = static_cast<TimingTechnique>(hit.technique);
            if (technique != TimingTechnique::kAnnualPalace &&
                technique != TimingTechnique::kAnnualLord) {
                continue;
            }
            EXPECT_EQ(hit.stars & fixed, 0) << "candidate " << c;
        }
    }
}

TEST_F(Rectification, ShufflesDependOnTheSeedOnly) {
    const std::vector<TScoredEvent> events = {EventAt(JdOfDate({1990, 3, 1, 12, 0}), "婚姻"),
                                              EventAt(JdOfDate({1995, 3, 1, 12, 0}), "子女"),
                                              EventAt(JdOfDate({2005, 3, 1, 12, 0}), "健康")};
    const double last = JdOfDate({2019, 12, 1, 0, 0});
    const int one = LuckyShuffles(rules_, *charts_, events, 5, 60, 7, last, 1);
    EXPECT_EQ(LuckyShuffles(rules_, *charts_, events, 5, 60, 7, last, 2), one);
    EXPECT_GT(one, 0);
    EXPECT_LT(one, 60);
    EXPECT_EQ(LuckyShuffles(rules_, *charts_, events, 1000, 60, 7, last, 2), 0);
}

// Events a few days inside limit edges fix the limits to the minute, but the limits follow the
// Sun's degree and the small limit the age. Under rules that leave out the natal stars a limit
// meets, the hour either side of a life palace's edge has the same limit, small-limit and luck
// hits, and only the annual charts tell the two apart. The ranking says so instead of passing
// off a point of the annual chart as an answer.
TEST(RectificationLifePalace, BestTwoAlikeButForTheAnnualChartsAreNamed) {
    TChartRequest birth = BirthAt(1930, 12, 11, 8, 57);
    birth.isMale = 0;
    birth.longitude = 103;
    birth.latitude = 34;
    std::vector<TScoredEvent> events;
    for (const auto& [year, month, day, kind] :
         std::vector<std::tuple<int, int, int, const char*>>{{1957, 1, 16, "学业"},
                                                             {1983, 1, 10, "事业"},
                                                             {1983, 1, 18, "迁居"},
                                                             {1998, 1, 10, "健康"},
                                                             {1998, 1, 16, "婚姻"},
                                                             {2013, 7, 16, "子女"},
                                                             {2022, 7, 11, "亲人"}}) {
        events.push_back(EventAt(JdOfDate({static_cast<int16_t>(year), static_cast<int16_t>(month),
                                           static_cast<int16_t>(day), 12, 0}),
                                 kind));
    }
    CRectificationCharts charts;
    std::string error;
    ASSERT_TRUE(
        charts.Cast(birth, DefaultChartConfiguration(), {}, JdOfDate({2023, 1, 1, 0, 0}), 2, error))
        << error;
    TRectificationRules rules = ShippedRectificationRules();
    for (TEventKindRule& kind : rules.kinds) {
        kind.weights[static_cast<std::size_t>(TimingTechnique::kLimitStar)] = 0;
    }
    const TRectificationRanking ranking = RankCandidates(rules, charts, events);
    ASSERT_GT(ranking.intervals.size(), 1U);
    const TCandidateInterval& best = ranking.intervals[0];
    const TCandidateInterval& next = ranking.intervals[1];
    const auto& candidates = charts.Candidates();
    EXPECT_NE(candidates[best.first].lifePalace, candidates[next.first].lifePalace);
    EXPECT_NE(best.hits, next.hits);
    EXPECT_TRUE(ranking.sameTiming);
    EXPECT_NE(GapText(ranking).find("只有流年不同：这些事件还分不出命宫"), std::string::npos);

    // The same events over the hour after that edge, all in one life palace: nothing to say.
    CRectificationCharts after;
    ASSERT_TRUE(after.Cast(birth, DefaultChartConfiguration(), {4, 56, 1},
                           JdOfDate({2023, 1, 1, 0, 0}), 2, error))
        << error;
    const TRectificationRanking within = RankCandidates(rules, after, events);
    ASSERT_GT(within.intervals.size(), 1U);
    EXPECT_EQ(after.Candidates().front().lifePalace, after.Candidates().back().lifePalace);
    EXPECT_FALSE(within.sameTiming);
    EXPECT_EQ(GapText(within).find("命宫"), std::string::npos);
}

TEST(RectificationInput, RefusalsSayWhatIsWrong) {
    TRectificationInput base;
    base.birth = BirthAt(1962, 8, 14, 10, 40);
    base.rules = ShippedRectificationRules();
    base.events = {{0, 1990, 5, 1, -1, 0, "婚姻", ""}, {0, 2000, 5, 1, -1, 0, "子女", ""}};
    base.todayJd = JdOfDate({2026, 12, 14, 12, 0});
    base.shuffles = 5;
    const auto with = [&](auto change) {
        TRectificationInput input = base;
        change(input);
        return input;
    };
    const struct {
        TRectificationInput input;
        const char* message;
    } cases[] = {
        {with([](auto& i) { i.events.clear(); }), "没有事件，无从校正时辰"},
        {with(
             [](auto& i) { i.events[1].year = 1962, i.events[1].month = 8, i.events[1].day = 13; }),
         "事件 1962-08-13 子女 在出生之前"},
        {with([](auto& i) { i.events[0].year = 2027; }), "事件 2027-05-01 婚姻 在今天之后"},
        {with([](auto& i) {
             i.window = {-721, 720, 1};
         }),
         "候选时间的范围不能超过 24 小时"},
        {with([](auto& i) { i.window.step = 0; }), "步长至少一分钟"},
        {with([](auto& i) {
             i.window = {5, -5, 1};
         }),
         "候选时间的范围是空的"},
        {with([](auto& i) {
             for (TCaseEvent& e : i.events) e.kind = "其他";
         }),
         "没有一个事件的种类在规则之中，无从校正时辰"},
    };
    for (const auto& c : cases) {
        TRectificationReport report;
        ShownText error;
        EXPECT_FALSE(Rectify(c.input, report, error)) << c.message;
        EXPECT_EQ(error.Plain(), c.message);
    }
    // A single scored event is ranked, with a warning; an unscored one is named.
    TRectificationInput one = with([](auto& i) {
        i.events[1].kind = "其他";
        i.window = {-2, 2, 1};
    });
    TRectificationReport report;
    ShownText error;
    ASSERT_TRUE(Rectify(one, report, error)) << error.Plain();
    ASSERT_EQ(report.warnings.size(), 2U);
    EXPECT_EQ(report.warnings[0].Plain(), "事件 2000-05-01 其他 的种类没有规则，不计分");
    EXPECT_EQ(report.warnings[1].Plain(), "只有一个计分的事件，排名几乎只看这一件事");
    EXPECT_EQ(report.ranking.scores.size(), 5U);

    // Clock readings that summer time skipped are named among the warnings and score nothing.
    TRectificationInput spring = with([](auto& i) { i.window = {-30, 90, 30}; });
    spring.birth = BirthAt(2021, 3, 14, 1, 30);
    spring.birth.tz = "America/New_York";
    spring.events = {{0, 2022, 5, 1, -1, 0, "婚姻", ""}, {0, 2023, 5, 1, -1, 0, "子女", ""}};
    ASSERT_TRUE(Rectify(spring, report, error)) << error.Plain();
    ASSERT_EQ(report.warnings.size(), 1U);
    EXPECT_EQ(report.warnings[0].Plain().rfind("2 个候选时间排不出盘，如 2021-03-14 02:00：", 0),
              0U)
        << report.warnings[0].Plain();
    EXPECT_EQ(report.ranking.scores[2], -1);
    EXPECT_EQ(report.ranking.scores[3], -1);
}

// A window follows a scan through its progress and stops it there: every candidate and shuffle
// counts, and a stop set before or during the scan gives no result.
TEST(RectificationInput, ProgressCountsTheWorkAndCancelStopsIt) {
    TRectificationInput input;
    input.birth = BirthAt(1962, 8, 14, 10, 40);
    input.rules = ShippedRectificationRules();
    input.events = {{0, 1990, 5, 1, -1, 0, "婚姻", ""}, {0, 2000, 5, 1, -1, 0, "子女", ""}};
    input.window = {-4, 4, 2};
    input.shuffles = 6;
    input.threads = 2;
    TScanProgress progress;
    input.progress = &progress;
    TRectificationReport report;
    ShownText error;
    ASSERT_TRUE(Rectify(input, report, error)) << error.Plain();
    EXPECT_EQ(progress.total, 5 + 6);
    EXPECT_EQ(progress.done, 5 + 6);
    EXPECT_FALSE(report.cancelled);

    TScanProgress stopped;
    stopped.cancelled = true;
    input.progress = &stopped;
    EXPECT_FALSE(Rectify(input, report, error));
    EXPECT_TRUE(report.cancelled);
    EXPECT_FALSE(report.inputRefused);
    EXPECT_EQ(error.Plain(), "已取消");
    EXPECT_EQ(stopped.done, 0);
}

// The window kinds as the command line and the window give them, for a birth at 10:40.
TEST(RectificationInput, ScanWindowsAroundTheDoubleHourAndTheDay) {
    CZxChina given;
    ASSERT_TRUE(given.Cast(BirthAt(1962, 8, 14, 10, 40), DefaultChartConfiguration()));
    const struct {
        ScanWindowKind kind;
        int around, step;
        int from, to;
    } cases[] = {
        {ScanWindowKind::kAround, 120, 1, -120, 120},
        {ScanWindowKind::kAround, 10, 3, -9, 10},
        {ScanWindowKind::kDay, 0, 5, -640, 799},
    };
    for (const auto& c : cases) {
        const TScanWindow window = ScanWindowOf(c.kind, c.around, c.step, given);
        EXPECT_EQ(window.from, c.from) << static_cast<int>(c.kind) << " " << c.around;
        EXPECT_EQ(window.to, c.to) << static_cast<int>(c.kind) << " " << c.around;
        EXPECT_EQ(window.step, c.step);
    }
    // The double hour on the hour pillar's clock: two hours from an odd hour, holding the birth.
    const TScanWindow shichen = ScanWindowOf(ScanWindowKind::kShichen, 0, 1, given);
    const TDateRec pillar = given.Time().pillarTime;
    EXPECT_EQ(shichen.to - shichen.from, 119);
    EXPECT_LE(shichen.from, 0);
    EXPECT_GE(shichen.to, 0);
    EXPECT_EQ((pillar.hour * 60 + pillar.minute + shichen.from) % 120, 60);
}

}  // namespace
}  // namespace tavrel
