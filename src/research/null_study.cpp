/*
 * Builds births that carry no effect on purpose and counts how many grid cells each control still
 * marks. Each birth's year span, day, place, minute and sex come from one seeded generator.
 * RunNullStudy casts the births in parallel and keeps those that cast. Against every control it
 * builds the palace, mansion and sign grids and records, per grid, the cells below 5 %, the
 * Bonferroni marks and the false-discovery marks. Any mark is therefore chance, which is what the
 * rows measure.
 */
#include "research/null_study.h"

#include <algorithm>
#include <random>

#include <date/date.h>

#include "research/case_research.h"
#include "research/parallel_casts.h"

namespace tavrel {

namespace {

struct StudyPlace {
    const char* name;
    float longitude;
    float latitude;
    const char* tz;
};

// Places from the far north to the tropics, in zones with and without summer time.
constexpr StudyPlace kPlaces[] = {
    {"北京", 116.41f, 39.90f, "Asia/Shanghai"},
    {"上海", 121.47f, 31.23f, "Asia/Shanghai"},
    {"广州", 113.26f, 23.13f, "Asia/Shanghai"},
    {"哈尔滨", 126.53f, 45.80f, "Asia/Shanghai"},
    {"成都", 104.07f, 30.67f, "Asia/Shanghai"},
    {"乌鲁木齐", 87.62f, 43.83f, "Asia/Urumqi"},
    {"台北", 121.56f, 25.04f, "Asia/Taipei"},
    {"香港", 114.17f, 22.32f, "Asia/Hong_Kong"},
    {"新加坡", 103.85f, 1.29f, "Asia/Singapore"},
    {"旧金山", -122.42f, 37.77f, "America/Los_Angeles"},
    {"伦敦", -0.13f, 51.51f, "Europe/London"},
    {"悉尼", 151.21f, -33.87f, "Australia/Sydney"},
};

// Decades weighted as a collection gathered over a working life: most births in the middle of
// the century, a tail on either side.
constexpr std::pair<int, int> kYearSpans[] = {
    {1940, 1959}, {1960, 1969}, {1985, 1994}, {1920, 1939}, {2000, 2015}};
// Weights pair with kYearSpans by position and must match its length. discrete_distribution
// divides by their total of 100, so 1940–1959 is drawn 45 times in 100 and 2000–2015 five times.
constexpr double kSpanWeights[] = {45, 25, 15, 10, 5};

}  // namespace

// The same count and seed always give the same births. Every value comes from the one mt19937,
// drawn per birth in a fixed order: span, day, place, minute, sex.
std::vector<TChartRequest> NullStudyBirths(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::discrete_distribution<std::size_t> span(std::begin(kSpanWeights), std::end(kSpanWeights));
    std::uniform_int_distribution<std::size_t> place(0, std::size(kPlaces) - 1);
    // Any minute of the day from 0 to 1439; 1439 becomes 23:59.
    std::uniform_int_distribution<int> minute(0, 24 * 60 - 1);
    std::vector<TChartRequest> births;
    births.reserve(count);
    while (births.size() < count) {
        const auto [first, last] = kYearSpans[span(random)];
        const date::sys_days from{date::year{first} / 1 / 1};
        const date::sys_days to{date::year{last} / 12 / 31};
        // The day is uniform over the whole span, both ends included. For 1960–1969 the offset
        // runs from 0 to 3652 days, because the span holds the leap years 1960, 1964 and 1968.
        const date::year_month_day day{
            from + date::days{std::uniform_int_distribution<int>(0, (to - from).count())(random)}};
        const StudyPlace& where = kPlaces[place(random)];
        const int at = minute(random);
        TChartRequest birth;
        // date::year converts to int and month and day to unsigned, so each value passes through
        // that type before narrowing to the request's int16 fields.
        birth.year = static_cast<std::int16_t>(static_cast<int>(day.year()));
        birth.month = static_cast<std::int16_t>(static_cast<unsigned>(day.month()));
        birth.day = static_cast<std::int16_t>(static_cast<unsigned>(day.day()));
        birth.hour = static_cast<std::int16_t>(at / 60);
        birth.minute = static_cast<std::int16_t>(at % 60);
        birth.tz = where.tz;
        birth.longitude = where.longitude;
        birth.latitude = where.latitude;
        birth.placeText = where.name;
        // The low bit of a raw draw, so about half the births are male.
        birth.isMale = static_cast<std::uint8_t>(random() % 2);
        births.push_back(std::move(birth));
    }
    return births;
}

// rows is cleared first. After a false return it holds only the rows of controls finished before
// the failure.
bool RunNullStudy(const TNullStudyPlan& plan, const TChartConfiguration& configuration,
                  const std::atomic<bool>& stop, std::vector<TNullStudyRow>& rows,
                  std::string& message) {
    rows.clear();
    std::vector<TChartRequest> births = NullStudyBirths(plan.births, plan.seed);
    std::vector<const TChartRequest*> requests;
    // requests points into births, so births must not grow while the caster runs.
    for (const TChartRequest& birth : births) requests.push_back(&birth);
    std::vector<TChartFeatures> charts;
    std::vector<std::uint8_t> cast;
    ParallelCaster(configuration, plan.threads).Cast(requests, charts, cast);
    // Births that fail to cast are dropped from both vectors together, so castBirths[i] and
    // group[i] stay paired by index.
    std::vector<TChartRequest> castBirths;
    std::vector<TChartFeatures> group;
    for (std::size_t i = 0; i < births.size(); ++i) {
        if (cast[i] == 0) continue;
        castBirths.push_back(births[i]);
        group.push_back(charts[i]);
    }
    // At least two cast charts are required so that the half split below leaves a chart on each
    // side.
    if (group.size() < 2) {
        message = "模拟出生无法排盘。";
        return false;
    }
    // groupCharts and controlCharts point into group or into this iteration's moments. Each grid
    // is built before moments goes out of scope.
    for (const TControlName& control : kControlNames) {
        std::vector<const TChartFeatures*> groupCharts;
        std::vector<const TChartFeatures*> controlCharts;
        std::vector<TChartFeatures> moments;
        // For these controls every cast birth forms the group, and the control is the moments cast
        // from castBirths. Their seed, seed + 1, differs from the one the births were drawn with.
        if (CastsMoments(control.kind)) {
            if (!CastRandomControl(control.kind, castBirths, plan.samples, plan.seed + 1,
                                   configuration, plan.threads, stop, moments, message)) {
                return false;
            }
            for (const TChartFeatures& chart : group) groupCharts.push_back(&chart);
            for (const TChartFeatures& chart : moments) controlCharts.push_back(&chart);
        } else {
            // Otherwise the cast births are shuffled with seed + 2 and split. The first half,
            // rounded down, is the group and the rest the control, so 2999 charts split into 1499
            // and 1500.
            std::vector<std::size_t> order(group.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::mt19937 random(plan.seed + 2);
            std::shuffle(order.begin(), order.end(), random);
            for (std::size_t i = 0; i < order.size(); ++i) {
                (i < order.size() / 2 ? groupCharts : controlCharts).push_back(&group[order[i]]);
            }
        }
        // One row per control and grid: controls in kControlNames order, each with palaces, then
        // mansions, then signs.
        for (const GridKind kind : {GridKind::kPalaces, GridKind::kMansions, GridKind::kSigns}) {
            const TFeatureGrid grid = BuildFeatureGrid(kind, groupCharts, controlCharts);
            TNullStudyRow& row = rows.emplace_back();
            row.control = control.kind;
            row.grid = kind;
            row.cells = grid.cells.size();
            for (const TGridCell& cell : grid.cells) {
                // Raw p below 0.05 is counted beside the two corrected marks, to show how many
                // cells pass when no correction is made.
                row.belowFivePercent += cell.comparison.pValue < 0.05 ? 1 : 0;
                row.bonferroni += Marked(cell, GridRule::kBonferroni) ? 1 : 0;
                row.falseDiscovery += Marked(cell, GridRule::kFalseDiscovery) ? 1 : 0;
            }
        }
    }
    return true;
}

}  // namespace tavrel
