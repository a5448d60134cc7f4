#pragma once

#include <string>
#include <vector>

#include "astronomy/astro_calc.h"
#include "calendar/lunar_calendar.h"
#include "calendar/time_block.h"
#include "chart/annual_chart.h"
#include "chart/boundaries.h"
#include "chart/chart_layouts.h"
#include "chart/chart_records.h"
#include "chart/chart_request.h"
#include "chart/chart_settings.h"
#include "chart/load_settings.h"
#include "chart/mansions.h"
#include "chart/palace_table.h"
#include "chart/time_grid.h"
#include "chart/xiang_definitions.h"
#include "pillars/four_pillars.h"

namespace tavrel {

// The chart engine: one birth entry in, the natal chart with its moving chart out, and annual
// charts of later moments on demand. It keeps the calendar and the astronomy objects (and so the
// station cache) for the whole run; single-threaded. Every result is a fixed-size record.
//
// A cast computes, in this order: the settings, the birth time, the instant, the mansion origin,
// the fourteen stars with their motion, ascendant, midheaven and houses, the equatorial map when
// chosen, the four pillars, sunrise and sunset, the life, body and fortune points with every
// star's palace and mansion, the year's sound element and the disk's base angle, the childhood
// limit, the four-pillars data, the natal star layout with its aspects, the natal palace table
// with the year's spirits, the age-limit table (level 0 of the grid) and the moving chart.
class CZxChina {
  public:
    // The natal chart of `request` under `configuration`, which the annual, moving and pair
    // charts of this cast keep using. False with the reason in lastError() when the entry has no
    // date the chart can use or its luck start cannot be dated; every result is then cleared and
    // chartKind() is -1.
    bool Cast(const TChartRequest& request, const TChartConfiguration& configuration);

    // The annual chart of a Julian day on the clock of the request's zone. False with lastError()
    // before any natal chart, for a moment that is not a date or one outside the age limits; the
    // annual results then stay as they were.
    bool CastAnnualChart(double jd);

    // The grid's chosen moment for the computer's clock `now`, or two minutes after the birth when
    // now lies outside the age limits; false with lastError() when the grid cannot hold it.
    bool DefaultAnnualMoment(const TDateRec& now);

    // CastAnnualChart for the grid's chosen moment, which is Beijing time.
    bool CastChosenAnnualChart();

    // The hour, day, month and year pillars, the life palace's sign and the life degree's mansion
    // that change within `window` minutes of the last natal cast's birth (FindBoundaries);
    // nothing before a cast.
    std::vector<TBoundary> FindBoundaries(int window);

    // The annual-time picker's hold on the grid: a cell chosen (ChooseGridCell's result,
    // lastError() on an empty cell) and a typed moment (Beijing time; false with lastError() when
    // the grid has no cell for it).
    int ChooseGridCell(int level, int cell);
    bool SetAnnualMoment(const TDateRec& moment);

    // The pair chart (合盘): the natal chart `second` has cast is placed on this natal chart as
    // its outer ring, with the aspects across the two charts under this chart's settings;
    // false with lastError() before either cast or when their star maps differ. A new natal cast
    // clears it.
    bool CastPairChart(const CZxChina& second);
    bool HasPairChart() const { return hasPair_; }
    // The entry of the second person and its stars placed on this chart's palaces and mansions.
    const TChartRequest& PairRequest() const { return pairRequest_; }
    const TPositionSheet& PairSheet() const { return pairSheet_; }
    const TPalaceTable& PairTable() const { return pairTable_; }

    const std::string& lastError() const { return lastError_; }
    // -1 no chart; 0 after a cast, the natal chart; 1 after an annual chart.
    int chartKind() const { return chartKind_; }
    int activeStarCount() const { return activeStarCount_; }
    // The settings of the last cast, which its annual, moving and pair charts keep using.
    const TChartConfiguration& Configuration() const { return configuration_; }
    const TChartSettings& Settings() const { return configuration_.settings; }
    const TXiangRelate& GetAspectDefinitions() const { return configuration_.aspects; }
    // The entry of the last cast, its leap flag that of the computed lunar date.
    const TChartRequest& Request() const { return request_; }
    // The last cast's zone as applied to its clock.
    const TAppliedZone& Zone() const { return zone_; }
    // Hours east of Greenwich of the last cast's standard time (5.5 for India).
    double ZoneHours() const { return zone_.StandardSeconds() / 3600.0; }
    // Hours east of Greenwich of the birth's zone at the moment `jd` of its clock, summer time
    // included: a named zone's history holds for annual moments too.
    double ZoneHoursAt(double jd) const;
    const TTimeBlock& Time() const { return time_; }
    // The calendar the casts reckon terms and lunar dates with.
    const MYiDateEx& Calendar() const { return calendar_; }
    const TPositionSheet& Natal() const { return natal_; }
    const TPositionSheet& AnnualSheet() const { return annualSheet_; }
    const TPositionSheet& MovingSheet() const { return movingSheet_; }
    // Start of mansion 0 on the chart's star map (a right ascension on the equatorial map).
    const TMansionOrigin& MansionOrigin() const { return mansionOrigin_; }
    // Julian day (Beijing time) at which the running limits start, the end of the childhood limit.
    double RunningStart() const { return runningStart_; }
    const TFourPillars& FourPillars() const { return fourPillars_; }
    const TPalaceTable& NatalTable() const { return natalTable_; }
    const TPalaceTable& AnnualTable() const { return annualTable_; }
    const TPalaceTable& MovingTable() const { return movingTable_; }
    // The moment, pillars and limits of the last annual chart.
    const TAnnualState& Annual() const { return annual_; }
    const TChartLayouts& Layouts() const { return layouts_; }
    // A copy of the natal (0), annual (1), moving (2) or pair (3) layout; false for another kind.
    bool GetStarLayout(int kind, StarLayout& copy) const;
    // Level 0 holds the age-limit table; the lower levels follow the chosen annual moment.
    const TTimeGrid& Grid() const { return grid_; }

  private:
    // Steps of a cast from the instants on: star positions, angles, pillars, sunrise and sunset,
    // the palaces.
    void PlaceSheet(TTimeBlock& time, TPositionSheet& sheet, TMansionOrigin& origin);
    void CastMovingChart();
    void BuildLayout(ChartKind kind);
    void BuildTable(const TPositionSheet& sheet, int yearPillar, TPalaceTable& table) const;
    void ClearResults();

    MYiDateEx calendar_;
    MAstroCalc astro_;
    TChartConfiguration configuration_ = DefaultChartConfiguration();
    TChartRequest request_;
    TAppliedZone zone_ = FixedZone(8);
    TTimeBlock time_{};
    TMansionOrigin mansionOrigin_{};
    TPositionSheet natal_{};
    TPositionSheet working_{};  // the second chart being cast: annual or moving
    TPositionSheet annualSheet_{};
    TPositionSheet movingSheet_{};
    TChartLayouts layouts_{};
    double runningStart_ = 0;
    TFourPillars fourPillars_{};
    TPalaceTable natalTable_{};
    TPalaceTable annualTable_{};
    TPalaceTable movingTable_{};
    TAnnualState annual_{};
    TChartRequest pairRequest_;
    TPositionSheet pairSheet_{};
    TPalaceTable pairTable_{};
    bool hasPair_ = false;
    TTimeGrid grid_{};
    int activeStarCount_ = 14;
    int chartKind_ = -1;
    std::string lastError_;
};

}  // namespace tavrel
