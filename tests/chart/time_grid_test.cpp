/*
 * Drives the time grid for one fixed birth. Level 0 holds the twelve age limits that
 * BuildLimitTable builds, and SetAnnualMoment, DefaultAnnualMoment and ChooseGridCell fill and
 * select the year, month, day and double-hour levels 1 to 4 beneath the chosen limit. Each row is
 * a half-open span of Julian days, and a selection index counts rows of the whole level, not
 * cells. A level with more rows than cells is paged: cells 0 and 11 turn pages and ten rows fit on
 * each page. Separate tests cover random births and the pillars GridPillars reads at a moment.
 */
#include "chart/time_grid.h"

#include <gtest/gtest.h>

#include <random>

#include "calendar/calendar_names.h"
#include "chart/age_limits.h"
#include "chart/annual_chart.h"
#include "chart/palaces.h"
#include "chart/star_list.h"

namespace tavrel {
namespace {

// Both constants are in days, the unit of Julian day numbers. kHour is one hour and kSecond one
// second; kSecond serves as a tolerance when comparing moments.
constexpr double kHour = 1.0 / 24;
constexpr double kSecond = 1.0 / 86400;

// A birth on 1990-06-15 at noon with the Sun at 13.5° of its sign (running limits from December
// 2004, the first of ten years); each level is a strip of twelve 10-pixel cells, 20 pixels high.
class TimeGridTest : public ::testing::Test {
  protected:
    // Only level 0 is built here, from the Sun placed in palace 11 and childhood method 0. Each
    // test calls SetAnnualMoment or DefaultAnnualMoment before it reads the deeper levels.
    void SetUp() override {
        TTimeBlock time{};
        time.beijingTime = time.pillarTime = {1990, 6, 15, 12, 0};
        time.jdBeijing = MYiDateEx::JdOfDate(time.beijingTime);
        time.pillarYear = 1990;
        TPositionSheet sheet{};
        sheet.points[kSun].longitude = 73.5;
        PlacePoint(sheet.points[kSun], 11, 0);
        const double start = ComputeChildhoodLimit(sheet, time, 0, calendar);
        BuildLimitTable(grid.levels[0], sheet, time, start, true, calendar);
    }

    const TGridLevel& Level(int level) const { return grid.levels[static_cast<size_t>(level)]; }
    const TGridSelection& Selection(int level) const {
        return grid.selections[static_cast<size_t>(level)];
    }
    // The selection index is absolute within the level, so it indexes rows directly even when the
    // level is paged.
    const TGridRow& SelectedRow(int level) const {
        return Level(level).rows[static_cast<size_t>(Selection(level).selected)];
    }
    // ChooseGridCell returns 0 when the cell selected a row or turned a page. It returns 1, with
    // the error text set, for a cell that holds nothing.
    int Click(int level, int cell) { return ChooseGridCell(grid, level, cell, context); }

    MYiDateEx calendar;
    std::string error;
    TTimeGrid grid;
    // Members are built in declaration order, so calendar and error already exist when context is
    // built from them; context must stay declared after both.
    TGridContext context{calendar, 0, error};
};

TEST_F(TimeGridTest, AMomentIsFoundOnEveryLevel) {
    const TDateRec moment{2010, 3, 1, 10, 0};
    ASSERT_TRUE(SetAnnualMoment(grid, moment, context)) << error;
    const double x = MYiDateEx::JdOfDate(moment);
    EXPECT_DOUBLE_EQ(grid.chosenMoment, x);
    // Row 1 of level 0 is the second age limit, the one that holds this moment.
    EXPECT_EQ(Selection(0).selected, 1);
    EXPECT_EQ(SelectedRow(1).label, "21岁");
    EXPECT_EQ(SelectedRow(1).pillar, 27);  // 庚寅
    EXPECT_EQ(SelectedRow(2).label, "寅月");
    TDateRec march1 = moment;
    // The day label joins the month and day, the day's earthly branch from DayGanzhi modulo 12,
    // and 日.
    const std::string branch(BRANCH_NAME[static_cast<size_t>(MYiDateEx::DayGanzhi(march1) % 12)]);
    EXPECT_EQ(SelectedRow(3).label, "3-1" + branch + "日");
    // Day rows begin at 23:00 of the previous civil day, so the row holding this morning is dated
    // the evening before.
    EXPECT_EQ(SelectedRow(3).date, (TDateRec{2010, 2, 28, 23, 0}));
    // 巳 is the double hour from 9 to 11, which holds 10:00.
    EXPECT_EQ(SelectedRow(4).label, "巳时");
    // Every level's selected row must satisfy start ≤ x < end, which is what makes each row a
    // half-open span.
    for (int level = 0; level < kGridLevelCount; ++level) {
        EXPECT_LE(SelectedRow(level).start, x) << level;
        EXPECT_LT(x, SelectedRow(level).end) << level;
    }
}

TEST_F(TimeGridTest, TenYearLimitHasElevenYearRows) {
    ASSERT_TRUE(SetAnnualMoment(grid, {2010, 3, 1, 10, 0}, context));
    const TGridLevel& years = Level(1);
    EXPECT_EQ(years.count, 11);  // 2004 … 2014: the limit runs from one December to another
    EXPECT_EQ(years.paged, 0);   // eleven rows fit the twelve cells
    EXPECT_EQ(years.shown, 11);
    EXPECT_EQ(years.rows[0].label, "15岁");
    EXPECT_EQ(years.rows[10].label, "25岁");
    // The first and last year rows are clipped to the age limit. Only the rows after the first
    // begin at 立春, as SpringJd gives it.
    EXPECT_DOUBLE_EQ(years.rows[0].start, Level(0).rows[1].start);
    EXPECT_DOUBLE_EQ(years.rows[1].start, SpringJd(calendar, 2005));
    EXPECT_DOUBLE_EQ(years.rows[10].end, Level(0).rows[1].end);
    // The fifteen-year limit (December 2025 on) touches sixteen pillar years and is paged.
    ASSERT_TRUE(SetAnnualMoment(grid, {2030, 3, 1, 10, 0}, context));
    EXPECT_EQ(Level(1).count, 16);
    // With sixteen rows the level is paged, so two cells go to page controls and ten rows show per
    // page.
    EXPECT_EQ(Level(1).paged, 1);
    EXPECT_EQ(Level(1).shown, 10);
    EXPECT_EQ(Selection(1).firstShown, 0);
    ASSERT_TRUE(SetAnnualMoment(grid, {2039, 3, 1, 10, 0}, context));
    // Row 14 lies on the page that starts at row 10, since pages start at multiples of ten.
    EXPECT_EQ(Selection(1).firstShown, 10);
    EXPECT_EQ(Selection(1).selected, 14);
}

TEST_F(TimeGridTest, MonthRowsStartAtTheYearThenAtEach节) {
    ASSERT_TRUE(SetAnnualMoment(grid, {2010, 3, 1, 10, 0}, context));
    const TGridLevel& months = Level(2);
    ASSERT_EQ(months.count, 12);
    EXPECT_EQ(months.paged, 0);
    // The first month row starts at 立春 of the pillar year. Each later row starts at the instant
    // TermInstant gives with its third argument true, and the last of these falls in the next
    // civil year.
    EXPECT_DOUBLE_EQ(months.rows[0].start, SpringJd(calendar, 2010));
    for (int g = 3; g <= 12; ++g) {
        EXPECT_DOUBLE_EQ(months.rows[g - 2].start, calendar.TermInstant(2010, g, true)) << g;
    }
    EXPECT_DOUBLE_EQ(months.rows[11].start, calendar.TermInstant(2011, 1, true));
    // The last month row ends where the next pillar year begins, so the twelve rows tile the year
    // without gaps.
    EXPECT_DOUBLE_EQ(months.rows[11].end, SpringJd(calendar, 2011));
    EXPECT_EQ(months.rows[11].label, "丑月");
    // 立春 2010 fell on 4 February, the first day of 正月 lunar month was 14 February.
    EXPECT_EQ(months.rows[0].date.day, 4);
    EXPECT_EQ(months.rows[0].lunarDate.month, 12);
}

TEST_F(TimeGridTest, DaysRunFrom23HoursAndTheFirstEndsThen) {
    ASSERT_TRUE(SetAnnualMoment(grid, {2010, 2, 10, 10, 0}, context));
    const TGridLevel& days = Level(3);
    const TDateRec first = days.rows[0].date;  // 立春, 2010-02-04 evening
    EXPECT_EQ(first.day, 4);
    EXPECT_DOUBLE_EQ(days.rows[0].start, SpringJd(calendar, 2010));
    // The first day runs only from 立春 to the 23:00 boundary that same evening, so it is shorter
    // than a full day.
    EXPECT_EQ(MYiDateEx::DateOfJd(days.rows[0].end), (TDateRec{2010, 2, 4, 23, 0}));
    EXPECT_EQ(days.rows[1].date, (TDateRec{2010, 2, 4, 23, 0}));
    EXPECT_EQ(days.rows[1].label.substr(0, 3), "2-5");
    // The 寅 month holds 立春 to 惊蛰 (6 March): 31 day rows, paged.
    EXPECT_EQ(days.count, 31);
    EXPECT_EQ(days.paged, 1);
    EXPECT_EQ(days.rows[30].label.substr(0, 3), "3-6");
    // After the first row, every day row is one day long and starts where the previous one ended,
    // to within 1e-9 days.
    for (int j = 1; j < days.count; ++j) {
        EXPECT_NEAR(days.rows[j].start, days.rows[j - 1].end, 1e-9);
        EXPECT_NEAR(days.rows[j].end - days.rows[j].start, 1, 1e-9);
    }
}

TEST_F(TimeGridTest, TheChosenMomentIsTheMiddleOfTheDoubleHour) {
    ASSERT_TRUE(SetAnnualMoment(grid, {2010, 3, 1, 10, 0}, context));
    const TGridLevel& hours = Level(4);
    ASSERT_EQ(hours.count, 12);
    EXPECT_EQ(hours.rows[0].label, "子时");
    EXPECT_EQ(hours.rows[11].label, "亥时");
    EXPECT_EQ(hours.rows[0].date, (TDateRec{2010, 2, 28, 23, 0}));
    // The hour level is unpaged, so cell 6 is row 6, the 午 double hour.
    ASSERT_EQ(Click(4, 6), 0);  // 午
    EXPECT_EQ(MYiDateEx::DateOfJd(grid.chosenMoment), (TDateRec{2010, 3, 1, 12, 0}));
    // Choosing a double hour puts the moment one hour after its start, at its middle. For 午 that
    // is 12:00.
    EXPECT_NEAR(grid.chosenMoment - hours.rows[6].start, kHour, kSecond);
    // A click on a day starts its double hours afresh at 子.
    ASSERT_EQ(Click(3, 2), 0);
    EXPECT_EQ(Selection(4).selected, 0);
    EXPECT_NEAR(grid.chosenMoment, Level(4).rows[0].start + kHour, kSecond);
}

TEST_F(TimeGridTest, PagingCellsTurnPagesAndStopAtTheEnds) {
    ASSERT_TRUE(SetAnnualMoment(grid, {2010, 2, 10, 10, 0}, context));
    ASSERT_EQ(Level(3).count, 31);  // pages from rows 0, 10, 20 and 30
    // Each click on cell 11 advances firstShown by ten and selects the new page's first row: 0 →
    // 10 → 20 → 30.
    for (int page = 10; page <= 30; page += 10) {
        EXPECT_EQ(Click(3, 11), 0);
        EXPECT_EQ(Selection(3).firstShown, page);
        EXPECT_EQ(Selection(3).selected, page);
    }
    EXPECT_EQ(Click(3, 11), 0);  // the last page is shown: the selection stays
    EXPECT_EQ(Selection(3).firstShown, 30);
    EXPECT_EQ(Selection(3).selected, 30);
    // The last page holds only row 30, in cell 1, so cell 3 is empty. The click fails and keeps
    // the selection.
    EXPECT_EQ(Click(3, 3), 1);  // an empty cell of the last page
    EXPECT_EQ(error, "空白格子没有时间可以选择！");
    EXPECT_EQ(Selection(3).selected, 30);
    EXPECT_EQ(Click(3, 0), 0);
    EXPECT_EQ(Selection(3).firstShown, 20);
    // With firstShown at 20, cell 5 maps to row 20 + 5 − 1 = 24, because cell 0 is the back
    // control.
    EXPECT_EQ(Click(3, 5), 0);  // cell 1 holds the page's first row
    EXPECT_EQ(Selection(3).selected, 24);
    EXPECT_EQ(Click(3, 0), 0);
    EXPECT_EQ(Click(3, 0), 0);
    // Back clicks step the page ten rows earlier. Once the first page shows, both firstShown and
    // selected are 0, no longer 24.
    EXPECT_EQ(Click(3, 0), 0);  // the first page is shown
    EXPECT_EQ(Selection(3).firstShown, 0);
    EXPECT_EQ(Selection(3).selected, 0);
}

TEST_F(TimeGridTest, CellsOutsideTheLevelsAreEmpty) {
    ASSERT_TRUE(SetAnnualMoment(grid, {2010, 3, 1, 10, 0}, context));
    // Cells outside 0..11, and levels −1 and 5, are all refused with the same message as an empty
    // cell.
    for (const auto& [level, cell] :
         {std::pair{0, 12}, std::pair{0, -1}, std::pair{5, 0}, std::pair{-1, 3}}) {
        error.clear();
        EXPECT_EQ(Click(level, cell), 1) << level << " " << cell;
        EXPECT_EQ(error, "空白格子没有时间可以选择！") << level << " " << cell;
    }
    EXPECT_EQ(Click(0, 11), 0);  // the last age limit, unpaged
    EXPECT_EQ(Selection(0).selected, 11);
}

TEST_F(TimeGridTest, MomentsOutsideTheLimitsAreRefused) {
    // One minute before the birth comes before the first age limit, so the moment is refused.
    EXPECT_FALSE(SetAnnualMoment(grid, {1990, 6, 15, 11, 59}, context));
    EXPECT_EQ(error, "流年时间必须在大限范围内！");
    const TDateRec end = MYiDateEx::DateOfJd(Level(0).rows[11].end);
    // The end of the last limit is exclusive: that exact instant is refused, while two minutes
    // earlier is accepted.
    EXPECT_FALSE(SetAnnualMoment(grid, end, context));
    TDateRec before = MYiDateEx::DateOfJd(Level(0).rows[11].end - 2.0 / 1440);
    EXPECT_TRUE(SetAnnualMoment(grid, before, context)) << error;
}

TEST_F(TimeGridTest, DefaultMomentIsNowOrJustAfterTheBirth) {
    ASSERT_TRUE(DefaultAnnualMoment(grid, {2026, 12, 11, 14, 30}, context));
    EXPECT_EQ(MYiDateEx::DateOfJd(grid.chosenMoment), (TDateRec{2026, 12, 11, 14, 30}));
    // When the clock moment lies past every age limit, the default falls back to two minutes after
    // the birth, 12:02 here.
    ASSERT_TRUE(DefaultAnnualMoment(grid, {2199, 1, 1, 0, 0}, context));
    EXPECT_EQ(MYiDateEx::DateOfJd(grid.chosenMoment), (TDateRec{1990, 6, 15, 12, 2}));
    // LocalClockNow reads the real clock, so only its validity and a lower bound on its year are
    // checked.
    const TDateRec now = LocalClockNow();
    EXPECT_TRUE(MYiDateEx::IsValidDate(now));
    EXPECT_GE(now.year, 2024);
}

TEST_F(TimeGridTest, EveryMomentOfTheLimitsHasItsCells) {
    // Moments start two minutes into the first limit and stop a minute short of the last limit's
    // end. The loop takes 81 evenly spaced steps across that span.
    const double first = Level(0).rows[0].start + 2.0 / 1440;
    const double span = Level(0).rows[11].end - first - 1.0 / 1440;
    for (int k = 0; k <= 80; ++k) {
        // Odd offsets reach every hour of the day and the 23:00 boundaries.
        const TDateRec moment = MYiDateEx::DateOfJd(first + span * k / 80 + k * 0.0417);
        if (MYiDateEx::JdOfDate(moment) >= Level(0).rows[11].end) continue;
        ASSERT_TRUE(SetAnnualMoment(grid, moment, context))
            << moment.year << "-" << moment.month << "-" << moment.day << " " << moment.hour;
        const double x = MYiDateEx::JdOfDate(moment);
        EXPECT_LE(SelectedRow(4).start, x);
        EXPECT_LT(x, SelectedRow(4).end);
    }
}

// Fifty births 1600-2200 under all three childhood methods: the default moment (clock fixed),
// its annual chart and random moments of the limits all find their cells.
TEST(TimeGridProperty, RandomBirthsFindEveryMoment) {
    MYiDateEx calendar;
    std::string error;
    const TGridContext context{calendar, 0, error};
    // The fixed seed keeps the fifty births the same on every run.
    std::mt19937 random(20261211);
    const TChartSettings settings;
    for (int n = 0; n < 50; ++n) {
        TTimeBlock time{};
        // Days stop at 28, so every random year and month gives a real date.
        time.beijingTime = {
            static_cast<int16_t>(1600 + random() % 601), static_cast<int16_t>(1 + random() % 12),
            static_cast<int16_t>(1 + random() % 28), static_cast<int16_t>(random() % 24),
            static_cast<int16_t>(random() % 60)};
        time.pillarTime = time.beijingTime;
        time.jdBeijing = MYiDateEx::JdOfDate(time.beijingTime);
        // The pillar year is read from the calendar at the birth's Julian day, not copied from the
        // civil year.
        time.pillarYear = PillarYearAt(calendar, time.jdBeijing);
        time.monthPillar = calendar.MonthGanzhi((time.pillarYear + 6897) % 60, time.beijingTime);
        TPositionSheet sheet{};
        // Longitudes are drawn in hundredths of a degree over the full circle. The Sun is placed
        // in the life palace's palace, not in one derived from its own longitude.
        sheet.lifePalace.longitude = (random() % 36000) / 100.0;
        PlacePoint(sheet.lifePalace, PalaceOf(sheet.lifePalace.longitude), 0);
        sheet.points[kSun].longitude = (random() % 36000) / 100.0;
        PlacePoint(sheet.points[kSun], sheet.lifePalace.palace, 0);
        // The childhood method cycles through 0, 1 and 2 while the BuildLimitTable flag
        // alternates, so all six pairings of the two occur.
        const int method = n % 3;
        TTimeGrid grid;
        const double start = ComputeChildhoodLimit(sheet, time, method, calendar);
        BuildLimitTable(grid.levels[0], sheet, time, start, n % 2 == 0, calendar);
        const TGridLevel& limits = grid.levels[0];
        // A first limit of zero or negative length would leave no moment to choose, so its span
        // must be positive.
        ASSERT_GT(limits.rows[0].end, limits.rows[0].start) << n;
        ASSERT_TRUE(DefaultAnnualMoment(grid, {2026, 12, 11, 14, 30}, context)) << n << error;
        const TAnnualInputs inputs{0, 8, 120, settings, time, sheet, limits};
        TAnnualState state{};
        ASSERT_TRUE(PrepareAnnualChart(grid.chosenMoment, inputs, calendar, state, error))
            << n << error;
        EXPECT_GE(state.age, 1);
        const double span = limits.rows[11].end - limits.rows[0].start;
        for (int k = 0; k < 5; ++k) {
            // Each random moment lies at least two minutes after the first limit starts. Moments
            // at or past the last limit's end are skipped.
            const TDateRec moment = MYiDateEx::DateOfJd(limits.rows[0].start + 2.0 / 1440 +
                                                        (random() % 100000) / 100000.0 * span);
            const double x = MYiDateEx::JdOfDate(moment);
            if (x >= limits.rows[11].end) continue;
            ASSERT_TRUE(SetAnnualMoment(grid, moment, context)) << n << " " << k << error;
            const TGridRow& hour =
                grid.levels[4].rows[static_cast<size_t>(grid.selections[4].selected)];
            EXPECT_LE(hour.start, x);
            EXPECT_LT(x, hour.end);
        }
    }
}

TEST(GridPillars, NatalRulesOnTheDateItself) {
    MYiDateEx calendar;
    const TDateRec morning{2010, 3, 1, 10, 0};
    // Under zishi rule 0, the pillars read at a morning moment match the calendar's own day pillar
    // and the HourGanzhi hour pillar.
    const TGridPillars p = GridPillars(morning, 0, calendar);
    EXPECT_EQ(p.pillarYear, 2010);
    EXPECT_EQ(p.pillars.year, 27);
    EXPECT_EQ(p.pillars.month, 15);  // 戊寅
    EXPECT_EQ(p.pillars.day, MYiDateEx::DayGanzhi(morning));
    EXPECT_EQ(p.pillars.hour, MYiDateEx::HourGanzhi(10, p.pillars.day));
    // Before 立春 the year and month are the old ones.
    EXPECT_EQ(GridPillars({2010, 2, 1, 10, 0}, 0, calendar).pillarYear, 2009);
    // At the minute of a 节 the new month has begun, two minutes before it has not.
    const TDateRec jie = calendar.TermTime(2010, 3, true);
    // Month pillar 16 follows 15, so the instant of the 节 already belongs to the new month.
    EXPECT_EQ(GridPillars(jie, 0, calendar).pillars.month, 16);  // 己卯
    EXPECT_EQ(GridPillars(MYiDateEx::DateOfJd(MYiDateEx::JdOfDate(jie) - 2.0 / 1440), 0, calendar)
                  .pillars.month,
              15);
    // Around every 立春 the grid's year and month change together.
    for (int year = 1600; year <= 2200; ++year) {
        const TDateRec spring = calendar.TermTime(year, 2, true);
        for (int k = -2; k <= 2; ++k) {
            const TDateRec r = MYiDateEx::DateOfJd(MYiDateEx::JdOfDate(spring) + k / 1440.0);
            const TGridPillars q = GridPillars(r, 0, calendar);
            ASSERT_EQ(q.pillars.month % 12 == 3, q.pillarYear == year) << year << " minute " << k;
        }
    }
    // 23:30 by the four zishi rules.
    const TDateRec late{2010, 3, 1, 23, 30};
    TDateRec next = late;
    MYiDateEx::NextDay(next);
    const int today = MYiDateEx::DayGanzhi(late);
    const int tomorrow = MYiDateEx::DayGanzhi(next);
    const int ziTomorrow = MYiDateEx::HourGanzhi(0, tomorrow);
    // 48 is −12 modulo 60, so ziToday is the 子-hour pillar twelve places before tomorrow's, which
    // is today's 子 hour.
    const int ziToday = (ziTomorrow + 48) % 60;
    const struct {
        int zishi, day, hour;
    } cases[] = {{0, tomorrow, ziTomorrow},
                 {1, tomorrow, ziToday},
                 {2, today, ziTomorrow},
                 {3, today, ziToday}};
    // The four rules choose independently whether 23:30 takes tomorrow's or today's day pillar,
    // and tomorrow's or today's 子 hour pillar. There is one case for each combination.
    for (const auto& c : cases) {
        const TGridPillars q = GridPillars(late, c.zishi, calendar);
        EXPECT_EQ(q.pillars.day, c.day) << c.zishi;
        EXPECT_EQ(q.pillars.hour, c.hour) << c.zishi;
    }
}

}  // namespace
}  // namespace tavrel
