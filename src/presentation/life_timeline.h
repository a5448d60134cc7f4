#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "chart/zx_china.h"
#include "records/case_events.h"

namespace tavrel {

// The kinds of period on a life's timeline, in the order of the timeline's bands.
enum class PeriodKind { kChildhood, kRunning, kSmall, kLuck, kYear };
inline constexpr std::array<std::string_view, 5> kPeriodKindNames = {"童限", "行限", "小限", "大运",
                                                                     "流年"};

struct TTimelinePeriod {
    PeriodKind kind = PeriodKind::kYear;
    std::string label;  // palace of a limit, branch of a small limit, pillar of a cycle or year
    double start = 0;   // Julian days, Beijing time
    double end = 0;
    friend bool operator==(const TTimelinePeriod&, const TTimelinePeriod&) = default;
};

// What a timeline of the years fromYear … toYear (calendar years, both shown) is drawn from.
struct TLifeTimeline {
    int fromYear = 0;
    int toYear = 0;
    double birthJd = 0;                    // Beijing time
    int birthPillarYear = 0;               // the pillar year of nominal age 1
    std::vector<TTimelinePeriod> periods;  // by kind, each kind by date
    std::vector<TCaseEvent> events;        // by date
};

// The periods of the last cast that touch the years: the childhood and running limits of the
// age-limit table as the cast lists them, the small limit of each pillar year from the birth,
// the ten luck cycles from their start, each ten years on from the one before, and the year
// pillars from 立春 to 立春. The events keep their order.
TLifeTimeline BuildLifeTimeline(const CZxChina& chart, int fromYear, int toYear,
                                std::vector<TCaseEvent> events);

// Julian day (Beijing time) of the first moment of a calendar year.
double YearStartJd(int year);

// Julian day of an event, noon when its time of day is not known.
double EventJd(const TCaseEvent& event);

// The moment whose annual chart stands for a year of the life: the birthday in that year at the
// birth's Beijing clock (1 March for 29 February in a common year).
TDateRec AnnualMomentOfYear(const CZxChina& chart, int year);

}  // namespace tavrel
