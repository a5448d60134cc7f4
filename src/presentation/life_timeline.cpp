/*
 * Collects a cast's periods that overlap a span of calendar years into a timeline: age limits,
 * small limits, luck cycles and year pillars, appended in that order of kind. Each adder tests its
 * periods against one Range, from 1 January of fromYear to 1 January after toYear. Periods that
 * overlap it even partly are kept whole, not clipped. Also converts year starts and events to
 * Julian days.
 */
#include "presentation/life_timeline.h"

#include <algorithm>
#include <utility>

#include "calendar/calendar_names.h"
#include "chart/age_limits.h"
#include "presentation/cast_description.h"

namespace tavrel {

namespace {

constexpr int kLuckCycleYears = 10;

// The same date and clock some years on, the part of a minute kept.
double YearsLater(double jd, int years) {
    TDateRec date = DateOfJd(jd);
    // rest is the part of jd that the date record does not carry. It is added back after the year
    // changes, so the time of day survives the shift.
    const double rest = jd - JdOfDate(date);
    date.year = static_cast<int16_t>(date.year + years);
    return JdOfDate(date) + rest;
}

struct Range {
    double start;
    double end;
    // The overlap test is half-open. For a range [10, 20), a period [20, 30) does not touch it,
    // while [19, 21) does.
    bool Touches(double from, double to) const { return from < end && to > start; }
};

void AddLimits(const CZxChina& chart, Range range, std::vector<TTimelinePeriod>& periods) {
    // Only the first level of the age-limit grid is read. Its first row is taken as the childhood
    // limit and every later row as a running limit.
    const std::vector<LimitDescription> limits = DescribeLimits(chart.Grid().levels[0]);
    for (std::size_t i = 0; i < limits.size(); ++i) {
        const LimitDescription& row = limits[i];
        if (!range.Touches(row.start, row.end)) continue;
        periods.push_back({i == 0 ? PeriodKind::kChildhood : PeriodKind::kRunning, row.label,
                           row.start, row.end});
    }
}

// Pillar years from the birth's on: the small limit follows the nominal age, which turns at
// 立春; the birth year starts at the birth.
void AddSmallLimits(const CZxChina& chart, Range range, std::vector<TTimelinePeriod>& periods) {
    const MYiDateEx& calendar = chart.Calendar();
    const TTimeBlock& time = chart.Time();
    const int lifePalace = chart.Natal().lifePalace.palace;
    const int last = PillarYearAt(calendar, range.end);
    // The loop starts at the later of the birth's pillar year and the range's, so no small limit
    // is listed before the birth.
    for (int year = std::max(time.pillarYear, PillarYearAt(calendar, range.start)); year <= last;
         ++year) {
        // The birth's pillar year starts at the birth moment rather than at its 立春.
        const double start = year == time.pillarYear ? time.jdBeijing : SpringJd(calendar, year);
        const double end = SpringJd(calendar, year + 1);
        if (!range.Touches(start, end)) continue;
        // Nominal age is year - pillarYear + 1: the birth's pillar year is age 1, the next is age
        // 2.
        const int palace = SmallLimitPalace(lifePalace, year - time.pillarYear + 1);
        periods.push_back({PeriodKind::kSmall,
                           std::string(BRANCH_NAME[static_cast<std::size_t>(palace)]), start, end});
    }
}

void AddLuckCycles(const CZxChina& chart, Range range, std::vector<TTimelinePeriod>& periods) {
    const FourPillarsDescription pillars = DescribeFourPillars(chart);
    const double first = chart.FourPillars().luckStartJd;
    for (std::size_t i = 0; i < pillars.luck.size(); ++i) {
        // Cycle i runs from 10·i to 10·i + 10 years after luckStartJd. For example, cycle 2 covers
        // years 20 to 30, each end found by calendar date rather than by a fixed count of days.
        const int years = static_cast<int>(i) * kLuckCycleYears;
        const double start = YearsLater(first, years);
        const double end = YearsLater(first, years + kLuckCycleYears);
        if (range.Touches(start, end)) {
            periods.push_back({PeriodKind::kLuck, pillars.luck[i].pillar, start, end});
        }
    }
}

void AddYearPillars(const CZxChina& chart, Range range, std::vector<TTimelinePeriod>& periods) {
    const MYiDateEx& calendar = chart.Calendar();
    const int last = PillarYearAt(calendar, range.end);
    // Year pillars are not limited to the years after the birth; every pillar year that overlaps
    // the range is listed.
    for (int year = PillarYearAt(calendar, range.start); year <= last; ++year) {
        const double start = SpringJd(calendar, year);
        const double end = SpringJd(calendar, year + 1);
        if (range.Touches(start, end)) {
            periods.push_back({PeriodKind::kYear, CycleName(YearPillarOf(year)), start, end});
        }
    }
}

}  // namespace

// Midnight at the start of 1 January of the year.
double YearStartJd(int year) { return JdOfDate(TDateRec{static_cast<int16_t>(year), 1, 1, 0, 0}); }

double EventJd(const TCaseEvent& event) {
    // A negative hour marks an unknown time of day. The event is then put at 12:00, and its minute
    // is ignored.
    const bool timed = event.hour >= 0;
    return JdOfDate(TDateRec{event.year, event.month, event.day,
                             static_cast<int16_t>(timed ? event.hour : 12),
                             static_cast<int16_t>(timed ? event.minute : 0)});
}

TLifeTimeline BuildLifeTimeline(const CZxChina& chart, int fromYear, int toYear,
                                std::vector<TCaseEvent> events) {
    TLifeTimeline timeline;
    timeline.fromYear = fromYear;
    timeline.toYear = toYear;
    timeline.birthJd = chart.Time().jdBeijing;
    timeline.birthPillarYear = chart.Time().pillarYear;
    timeline.events = std::move(events);
    // The range ends at the start of the year after toYear, so toYear itself is fully included.
    const Range range{YearStartJd(fromYear), YearStartJd(toYear + 1)};
    AddLimits(chart, range, timeline.periods);
    AddSmallLimits(chart, range, timeline.periods);
    AddLuckCycles(chart, range, timeline.periods);
    AddYearPillars(chart, range, timeline.periods);
    return timeline;
}

TDateRec AnnualMomentOfYear(const CZxChina& chart, int year) {
    TDateRec birthday = chart.Time().beijingTime;
    birthday.year = static_cast<int16_t>(year);
    // The round trip through JdOfDate and DateOfJd turns a birthday that the year lacks into a
    // real date.
    return DateOfJd(JdOfDate(birthday));
}

}  // namespace tavrel
