/*
 * Runs the chart engine's casts. Cast resets the results, converts the birth entry and places the
 * natal sheet with PlaceSheet. It then adds the sound element, base angle, childhood limit and
 * four-pillars data, the natal layout and table, grid level 0 and the moving chart, and only then
 * sets chartKind_ to 0. Moving and annual charts share working_ as scratch and keep their own
 * copies; astro_'s instant is shared state that FindBoundaries restores after probing.
 */
#include "chart/zx_china.h"

#include "chart/age_limits.h"
#include "chart/birth_time.h"
#include "chart/build_star_layout.h"
#include "chart/equatorial_map.h"
#include "chart/houses.h"
#include "chart/moving_chart.h"
#include "chart/pair_chart.h"
#include "chart/palace_placement.h"
#include "chart/pillars.h"
#include "chart/star_list.h"
#include "chart/star_positions.h"
#include "chart/sunrise_sunset.h"
#include "chart/xiang_lists.h"
#include "chart/year_stars.h"

namespace tavrel {

void CZxChina::PlaceSheet(TTimeBlock& time, TPositionSheet& sheet, TMansionOrigin& origin) {
    astro_.SetInstantJd(time.jdBeijing - kClockReadingSecond);
    // The caller owns `origin`, so a boundary probe can pass a scratch one and leave
    // mansionOrigin_ as cast.
    origin = MansionOriginOfYear(time.pillarTime.year);
    FillStarPositions(astro_, Settings().luoji, time.beijingTime, sheet);
    // RAMC needs the Sun's longitude, so the stars are filled first; the ascendant, midheaven and
    // cusps all come from this one RAMC.
    const double ramc = ComputeRamc(sheet.points[kSun].longitude, request_.longitude,
                                    time.beijingTime, time.jdBeijing);
    sheet.ascendant = ComputeAscendant(ramc, request_.latitude);
    sheet.midheaven = ComputeMidheaven(ramc);
    ComputeHouseCusps(ramc, request_.latitude, sheet.ascendant, sheet.midheaven, sheet.houseCusps);
    // Sunrise needs the Sun's declination, so its ecliptic place is kept before the map turns.
    const TPlacedPoint eclipticSun = sheet.points[kSun];
    if (Settings().guidao == 1) ToEquatorialMap(sheet, origin.origin);

    // Pillars come after the map turn and before PlacePalaces, which reads the hour pillar's
    // branch: an hour pillar of 13 gives 1.
    ComputePillars(time, Settings().zishi, calendar_);
    ComputeSunriseSunset(sheet, time, eclipticSun.longitude, eclipticSun.latitude,
                         request_.longitude, request_.latitude);
    PlacePalaces(sheet, Settings(), time.hourPillar % 12, origin.origin);
}

std::vector<TBoundary> CZxChina::FindBoundaries(int window) {
    // chartKind_ is −1 before a successful cast, so there is no birth to probe.
    if (chartKind_ < 0) return {};
    const BoundaryProbe probe = [&](int minutes, TBoundaryState& state) {
        // The moment `minutes` away on the birth's own clock and offset.
        TChartRequest request = request_;
        TTimeBlock time{};
        std::string error;
        // minutes / 1440.0 turns the offset into days, so 90 minutes adds 0.0625 day to the input
        // clock. The probe works on copies, so time_ and the natal sheet stay unchanged.
        const TDateRec clock = DateOfJd(time_.jdInput + minutes / 1440.0);
        if (!ConvertSolarClock(request, clock, zone_, Settings(), calendar_, time, error)) {
            return false;
        }
        TPositionSheet sheet{};
        TMansionOrigin origin{};
        PlaceSheet(time, sheet, origin);
        state = {time.hourPillar, time.dayPillar,          time.monthPillar,
                 time.yearPillar, sheet.lifePalace.palace, sheet.points[kLifeDegree].mansion};
        return true;
    };
    std::vector<TBoundary> found = tavrel::FindBoundaries(probe, window);
    // Each probe left astro_ at its own instant, so the birth instant is set back.
    astro_.SetInstantJd(time_.jdBeijing - kClockReadingSecond);
    return found;
}

void CZxChina::BuildLayout(ChartKind kind) {
    BuildStarLayout(kind, StarLayoutContext{Settings(), GetAspectDefinitions()},
                    StarLayoutCharts{natal_, layouts_.natal, working_, layouts_.working});
}

void CZxChina::BuildTable(const TPositionSheet& sheet, int yearPillar, TPalaceTable& table) const {
    // Every table is laid against the natal life palace, whichever sheet it shows.
    BuildPalaceTable(sheet, natal_.lifePalace.longitude, natal_.lifePalace.palace,
                     mansionOrigin_.origin, Settings().bHideKing, yearPillar, table);
}

// The moving chart turns the natal stars; its life degree stays the natal one, so the aspect of
// the two life degrees (always 0°) says nothing and is taken out.
void CZxChina::CastMovingChart() {
    const double angle = MovingTurnAngle(natal_, time_, Settings().iDongCalc);
    working_ = TurnMovingChart(natal_, angle, mansionOrigin_.origin);
    BuildLayout(ChartKind::kMoving);
    RemoveLifeDegreeCrossAspects(layouts_.natal, layouts_.working);
    // Copied after the cross aspect is removed; CastAnnualChart later overwrites working_, but
    // this copy stays.
    movingSheet_ = working_;
    StoreWorkingLayout(layouts_, ChartKind::kMoving);
    BuildTable(movingSheet_, time_.yearPillar, movingTable_);
    SetSourceBranches(movingTable_, natal_.points[kSun].palace, movingSheet_.points[kSun].palace);
}

// configuration_, request_, time_, zone_, mansionOrigin_ and lastError_ are not reset here.
// chartKind_ −1 makes FindBoundaries and CastPairChart refuse until a cast succeeds.
void CZxChina::ClearResults() {
    natal_ = TPositionSheet{};
    working_ = TPositionSheet{};
    annualSheet_ = TPositionSheet{};
    movingSheet_ = TPositionSheet{};
    layouts_ = TChartLayouts{};
    runningStart_ = 0;
    fourPillars_ = TFourPillars{};
    natalTable_ = TPalaceTable{};
    annualTable_ = TPalaceTable{};
    movingTable_ = TPalaceTable{};
    annual_ = TAnnualState{};
    pairRequest_ = TChartRequest{};
    pairSheet_ = TPositionSheet{};
    pairTable_ = TPalaceTable{};
    hasPair_ = false;
    grid_ = TTimeGrid{};
    chartKind_ = -1;
}

bool CZxChina::GetStarLayout(int kind, StarLayout& copy) const {
    return tavrel::GetStarLayout(layouts_, kind, copy);
}

double CZxChina::ZoneHoursAt(double jd) const {
    if (zone_.tz.empty()) return ZoneHours();
    // A moment in a changed hour is read as standard time: no one is asked about an annual moment.
    const TClockResolution clock = ResolveClock(zone_.tz, DateOfJd(jd), RepeatedHour::kStandard);
    // A clock that does not fit the zone's rules falls back to the standard offset.
    return clock.fit == ClockFit::kFits ? clock.applied.offsetSeconds / 3600.0 : ZoneHours();
}

bool CZxChina::CastAnnualChart(double jd) {
    // The work is done on a copy, so a failed PrepareAnnualChart keeps the previous annual state;
    // the copy is committed only after the layout is built.
    TAnnualState state = annual_;
    const TAnnualInputs inputs{chartKind_, ZoneHoursAt(jd), request_.longitude, Settings(),
                               time_,      natal_,          grid_.levels[0]};
    if (!PrepareAnnualChart(jd, inputs, calendar_, state, lastError_)) return false;
    chartKind_ = 1;
    const TDateRec moment = DateOfJd(state.jdBeijing);
    astro_.SetInstant(moment);
    TPositionSheet stars{};
    FillStarPositions(astro_, Settings().luoji, moment, stars);
    if (Settings().guidao == 1) {
        // On the equatorial map, each star's longitude is replaced in turn by a right ascension
        // computed from its longitude and latitude.
        for (int star = 0; star < kStarCount; ++star) {
            TPlacedPoint& point = stars.points[star];
            point.longitude = ToRightAscension(point.longitude, point.latitude);
        }
    }
    working_ = PlaceAnnualSheet(natal_, stars, state.runningLongitude, mansionOrigin_.origin);
    BuildLayout(ChartKind::kAnnual);
    annual_ = state;
    annualSheet_ = working_;
    StoreWorkingLayout(layouts_, ChartKind::kAnnual);
    BuildTable(annualSheet_, state.pillars.year, annualTable_);
    return true;
}

bool CZxChina::CastPairChart(const CZxChina& second) {
    if (chartKind_ < 0 || second.chartKind() < 0) {
        lastError_ = "请先排两人的本命盘";
        return false;
    }
    // Longitudes of different star maps cannot share one disk.
    if (second.Settings().guidao != Settings().guidao ||
        second.Settings().luoji != Settings().luoji) {
        lastError_ = "两人的星图设置不同，请重排第二人";
        return false;
    }
    pairRequest_ = second.Request();
    pairSheet_ = PlacePairSheet(natal_, second.Natal(), mansionOrigin_.origin);
    BuildPairLayouts(StarLayoutContext{Settings(), GetAspectDefinitions()}, natal_, pairSheet_,
                     layouts_);
    BuildTable(pairSheet_, time_.yearPillar, pairTable_);
    hasPair_ = true;
    return true;
}

bool CZxChina::DefaultAnnualMoment(const TDateRec& now) {
    return tavrel::DefaultAnnualMoment(grid_, now,
                                       TGridContext{calendar_, Settings().zishi, lastError_});
}

bool CZxChina::CastChosenAnnualChart() {
    // The chosen moment is Beijing time (UTC+8). Shifting it by the standard offset estimates the
    // zone's clock, and the offset in force there, summer time included, gives the final clock.
    // With standard +1 and summer +2, 12:00 Beijing estimates 05:00 (12:00 − 7 h), where the
    // offset is 2, so the chart is cast for 06:00 local clock.
    const double standardClock = grid_.chosenMoment - (8 - ZoneHours()) / 24.0;
    return CastAnnualChart(grid_.chosenMoment - (8 - ZoneHoursAt(standardClock)) / 24.0);
}

int CZxChina::ChooseGridCell(int level, int cell) {
    // The context refers to calendar_ and lastError_, so grid errors land in this engine's
    // lastError().
    return tavrel::ChooseGridCell(grid_, level, cell,
                                  TGridContext{calendar_, Settings().zishi, lastError_});
}

bool CZxChina::SetAnnualMoment(const TDateRec& moment) {
    return tavrel::SetAnnualMoment(grid_, moment,
                                   TGridContext{calendar_, Settings().zishi, lastError_});
}

bool CZxChina::Cast(const TChartRequest& request, const TChartConfiguration& configuration) {
    // Stored before ClearResults and kept even when the cast fails.
    configuration_ = configuration;

    request_ = request;
    ClearResults();
    activeStarCount_ = ActiveStarCount(Settings());
    // ClearResults has already run, so a failure here leaves every result empty and chartKind_ at
    // −1.
    if (!ConvertBirthTime(request_, Settings(), calendar_, time_, zone_, lastError_)) {
        return false;
    }

    PlaceSheet(time_, natal_, mansionOrigin_);
    natal_.soundElement = static_cast<uint8_t>(SoundElement(time_.yearPillar));
    natal_.baseAngle = BaseAngle(Settings());

    const bool male = request_.isMale != 0;
    runningStart_ = ComputeChildhoodLimit(natal_, time_, Settings().iTongXian, calendar_);
    // The natal results are already filled at this point, so they are cleared again and the
    // calendar's error is passed on.
    if (!FourPillarsData(time_, male, Settings().iYunLi, calendar_, fourPillars_)) {
        lastError_ = calendar_.lastError;
        ClearResults();
        return false;
    }
    BuildLayout(ChartKind::kNatal);
    BuildTable(natal_, time_.yearPillar, natalTable_);
    // The age-limit table needs runningStart_ from the childhood limit above.
    BuildLimitTable(grid_.levels[0], natal_, time_, runningStart_, male, calendar_);
    CastMovingChart();
    chartKind_ = 0;
    return true;
}

}  // namespace tavrel
