/*
 * Gathers a cast chart into a CastDescription, with names looked up and dates written once here.
 * It covers the request, times, pillars, star and point positions, palace tables, limits, luck
 * cycles and, when asked, the annual chart. DescribeCast drives it, calling the per-part helpers
 * in turn. DescribePoint fills the shared point fields that DescribeStars extends with id, name
 * and dignities, and DescribeTable serves the natal, moving and annual tables alike. The annual
 * part is read only when the outcome is kCast, and lastError only when it is kFailed, so the chart
 * must already hold that annual result.
 */
#include "presentation/cast_description.h"

#include "calendar/calendar_names.h"
#include "calendar/display_date.h"
#include "chart/dignities.h"
#include "chart/mansions.h"
#include "chart/palaces.h"
#include "chart/position_text.h"
#include "chart/star_list.h"
#include "pillars/luck_cycles.h"
#include "platform/string_util.h"
#include "presentation/information_text.h"

namespace tavrel {

namespace {

// Branch numbers index BRANCH_NAME directly, so they must lie within the table.
std::string Branch(int branch) { return std::string(BRANCH_NAME[static_cast<size_t>(branch)]); }

std::string JdText(double jd) { return FormatDisplayMinute(DateOfJd(jd)); }

// Zone offsets are whole minutes, so the instant of an entered minute is a whole minute too.
// To the nearest second: the offsets of mean times have seconds.
std::string UtcText(double jd) {
    // Adding half a second before splitting into fields rounds instead of truncating. An instant
    // stored a hair under 12:00:00 then prints 12:00:00, not 11:59:59.
    const TDateTimeSec c = CalendarOf(jd + 0.5 / 86400);
    return FormatText("%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                      c.second);
}

std::string LunarText(const TDateRec& lunar, bool leap) {
    return std::to_string(DisplayYearOf(lunar.year)) + "年" + LunarMonthName(lunar.month, leap) +
           LunarDayName(lunar.day);
}

PillarNames NamesOf(const TPillars& pillars) {
    return {CycleName(pillars.year), CycleName(pillars.month), CycleName(pillars.day),
            CycleName(pillars.hour)};
}

// Leaves id −1 and an empty name and dignities. The life, body and fortune points keep these, and
// DescribeStars overwrites them for stars.
PointDescription DescribePoint(const TPlacedPoint& point, bool male) {
    PointDescription d;
    d.longitude = point.longitude;
    d.latitude = point.latitude;
    d.mansion = std::string(MANSIONS[point.mansion].name);
    d.mansionDegree = point.degreeInMansion;
    d.palace = Branch(point.palace);
    d.palaceName = std::string(PalaceName(point.palaceNumber, male, false));
    d.signDegree = point.degreeInSign;
    d.motion = point.motion;
    d.mansionText = FormatMansionDegree(point);
    d.signText = FormatSignDegree(point);
    return d;
}

std::vector<PointDescription> DescribeStars(const TPositionSheet& sheet, bool male) {
    std::vector<PointDescription> stars;
    // One entry per chart point in id order, so stars[i].id equals i.
    for (int star = 0; star < kChartPointCount; ++star) {
        PointDescription d = DescribePoint(sheet.points[star], male);
        d.id = star;
        d.name = std::string(STAR_NAME[static_cast<size_t>(star)]);
        d.dignities = Dignities(star, sheet.points[star]);
        stars.push_back(std::move(d));
    }
    return stars;
}

RequestDescription DescribeRequest(const TChartRequest& request) {
    // The date is written from the fields as entered, whether they were lunar or solar; the lunar
    // flag tells which.
    const TDateRec entered{request.year, request.month, request.day, request.hour, request.minute};
    RequestDescription d;
    d.name = request.name;
    d.male = request.isMale != 0;
    d.date = FormatDisplayMinute(entered);
    d.lunar = request.isLunar != 0;
    d.leap = request.isLeapMonth != 0;
    d.zone = request.zone;
    d.tz = request.tz;
    d.province = request.provinceIndex;
    d.city = request.cityIndex;
    d.longitude = request.longitude;
    d.latitude = request.latitude;
    d.place = request.placeText;
    return d;
}

TimeDescription DescribeTime(const CZxChina& chart) {
    const TTimeBlock& time = chart.Time();
    const TChartRequest& request = chart.Request();
    const bool leap = request.isLeapMonth != 0;
    TimeDescription d;
    d.entered = FormatDisplayMinute(
        TDateRec{request.year, request.month, request.day, request.hour, request.minute});
    d.enteredLunar = request.isLunar != 0;
    const TAppliedZone& zone = chart.Zone();
    d.zoneHours = chart.ZoneHours();
    d.tz = zone.tz;
    d.utcOffsetSeconds = zone.offsetSeconds;
    d.summer = zone.Summer();
    d.zoneApplied = AppliedZoneText(zone);
    // UTC is the input instant less kClockReadingSecond and the zone offset in days. An offset of
    // 28800 seconds subtracts one third of a day.
    d.utc = UtcText(time.jdInput - kClockReadingSecond - zone.offsetSeconds / 86400.0);
    d.beijing = FormatDisplayMinute(time.beijingTime);
    d.localMean = JdText(time.jdLocalMean);
    d.trueSolar = JdText(time.jdTrueSolar);
    d.pillarTime = FormatDisplayMinute(time.pillarTime);
    d.lunarYear = DisplayYearOf(time.lunarDate.year);
    d.lunarMonth = time.lunarDate.month;
    d.lunarDay = time.lunarDate.day;
    // The leap flag comes from the request, not from the computed lunar date.
    d.lunarLeap = leap;
    d.lunarMonthLength = time.lunarMonthLength;
    d.lunarText = LunarText(time.lunarDate, leap);
    d.pillarYear = DisplayYearOf(time.pillarYear);
    d.jdInput = time.jdInput;
    d.jdBeijing = time.jdBeijing;
    d.jdTrueSolar = time.jdTrueSolar;
    d.jdLocalMean = time.jdLocalMean;
    d.termPrev = time.termPrev;
    d.termMid = time.termMid;
    d.termNext = time.termNext;
    return d;
}

PalaceTableDescription DescribeTable(const TPalaceTable& table, bool male) {
    PalaceTableDescription cells;
    // All twelve cells are described in palace-number order: the palace name follows the index,
    // the branch the cell's own palace.
    for (int number = 0; number < 12; ++number) {
        const TPalaceCell& cell = table.cells[number];
        PalaceCellDescription d;
        d.palace = Branch(cell.palace);
        d.palaceName = std::string(PalaceName(number, male, false));
        d.startLongitude = cell.startLongitude;
        d.mansion = std::string(MANSIONS[cell.mansion].name);
        // Only the first starCount stars and spiritCount spirits of each cell are read.
        for (int i = 0; i < cell.starCount; ++i) d.stars.emplace_back(STAR_NAME[cell.stars[i]]);
        for (int i = 0; i < cell.spiritCount; ++i) d.spirits.emplace_back(cell.Spirit(i));
        cells.push_back(std::move(d));
    }
    return cells;
}

// Names in a text where each is followed by a blank.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        if (!word.empty()) words.emplace_back(word);
        if (blank == std::string_view::npos) break;
        text.remove_prefix(blank + 1);
    }
    return words;
}

AnnualDescription DescribeAnnual(const CZxChina& chart, bool male) {
    const TAnnualState& state = chart.Annual();
    AnnualDescription d;
    d.moment = JdText(state.jdBeijing);
    d.jdBeijing = state.jdBeijing;
    d.pillars = NamesOf(state.pillars);
    d.age = state.age;
    d.years = state.years;
    d.smallLimit = Branch(state.smallLimit);
    d.monthLimit = Branch(state.monthLimit);
    d.runningLongitude = state.runningLongitude;
    d.stars = DescribeStars(chart.AnnualSheet(), male);
    d.table = DescribeTable(chart.AnnualTable(), male);
    return d;
}

}  // namespace

std::vector<LimitDescription> DescribeLimits(const TGridLevel& limits) {
    std::vector<LimitDescription> rows;
    // Only the first count rows are used; the start is also written as a date by JdText.
    for (int i = 0; i < limits.count; ++i) {
        const TGridRow& row = limits.rows[static_cast<size_t>(i)];
        rows.push_back({row.label, row.start, row.end, JdText(row.start), row.years, row.startAge,
                        row.endAge});
    }
    return rows;
}

FourPillarsDescription DescribeFourPillars(const CZxChina& chart) {
    const TFourPillars& data = chart.FourPillars();
    const TTimeBlock& time = chart.Time();
    FourPillarsDescription d;
    d.direction = data.luckDirection;
    d.minutes = data.luckMinutes;
    d.startAge = data.luckStartAge;
    d.startDate = {data.luckStartDate[0], data.luckStartDate[1], data.luckStartDate[2]};
    // Ten luck cycles, numbered 1 to 10, each stepping from the month pillar in the luck
    // direction. Each cycle's age and display year derive from the start age and the pillar year
    // for that step.
    for (int i = 1; i <= 10; ++i) {
        d.luck.push_back({CycleName(LuckPillar(time.monthPillar, data.luckDirection, i)),
                          LuckCycleAge(data.luckStartAge, i),
                          DisplayYearOf(LuckCycleYear(time.pillarYear, data.luckStartAge, i))});
    }
    for (int i = 0; i < 4; ++i) {
        // Each pillar's spirit text is kept trimmed and is also split into names at blanks.
        d.spiritText[i] = std::string(Trim(data.pillarSpiritText[i].View()));
        d.spiritNames[i] = Words(data.pillarSpiritText[i].View());
    }
    d.notes = std::string(Trim(data.specialNotes.View()));
    return d;
}

CastDescription DescribeCast(const CZxChina& chart, const DiskGeometry& geometry,
                             AnnualOutcome annual) {
    const TTimeBlock& time = chart.Time();
    const TPositionSheet& sheet = chart.Natal();
    const bool male = chart.Request().isMale != 0;
    CastDescription d;
    d.request = DescribeRequest(chart.Request());
    d.time = DescribeTime(chart);
    // The four natal pillars are packed into a TPillars only so that NamesOf names them.
    d.pillars =
        NamesOf(TPillars{time.yearPillar, time.monthPillar, time.dayPillar, time.hourPillar});
    d.stars = DescribeStars(sheet, male);
    d.lifePalace = DescribePoint(sheet.lifePalace, male);
    d.bodyPalace = DescribePoint(sheet.bodyPalace, male);
    d.fortune = DescribePoint(sheet.fortunePoint, male);
    d.houseCusps.assign(std::begin(sheet.houseCusps), std::end(sheet.houseCusps));
    d.ascendant = sheet.ascendant;
    d.midheaven = sheet.midheaven;
    d.sunrise = {sheet.jdSunrise, JdText(sheet.jdSunrise), Branch(sheet.sunriseBranch)};
    d.sunset = {sheet.jdSunset, JdText(sheet.jdSunset), Branch(sheet.sunsetBranch)};
    d.dayBirth = sheet.dayBirth != 0;
    d.soundElement = std::string(SOUND_ELEMENT_NAME[sheet.soundElement]);
    d.yearStars = YearStars(time.yearPillar, sheet.lifePalace.palace, sheet.soundElement);
    // The label layout is measured against the given geometry and hides the outer planets when the
    // settings ask, so it matches a disk drawn the same way.
    d.layout = ReportStarLayout(chart.Layouts().natal, geometry, chart.GetAspectDefinitions(),
                                chart.Settings().bHideKing);
    d.aspects = chart.GetAspectDefinitions();
    d.natalTable = DescribeTable(chart.NatalTable(), male);
    d.movingTable = DescribeTable(chart.MovingTable(), male);
    // Only grid level 0, the age-limit table, is described.
    d.limits = DescribeLimits(chart.Grid().levels[0]);
    d.childhoodYears = sheet.childhoodYears;
    d.childhoodDays = sheet.childhoodDays;
    d.limitStartAge = sheet.limitStartAge;
    d.fourPillars = DescribeFourPillars(chart);
    d.movingStars = DescribeStars(chart.MovingSheet(), male);
    d.annualOutcome = annual;
    // With kNotAsked both annual and annualError stay empty; each is filled only for its own
    // outcome.
    if (annual == AnnualOutcome::kCast) d.annual = DescribeAnnual(chart, male);
    if (annual == AnnualOutcome::kFailed) d.annualError = chart.lastError();
    return d;
}

}  // namespace tavrel
