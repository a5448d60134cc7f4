/*
 * Builds and navigates a drill-down grid of time ranges held as Julian days. Under the selected
 * row of level 0 come its pillar years, under a year its solar months, under a month its days, and
 * under a day its double hours. Each level is built from the selected row of the level above, so
 * any change of selection must be followed by rebuilding the levels below; rebuildLevel names the
 * level whose selection changed. ChooseGridCell and the annual-moment functions end by setting
 * chosenMoment, and on failure they leave a message in context.lastError.
 */
#include "chart/time_grid.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "calendar/calendar_names.h"
#include "calendar/late_zi_hour.h"
#include "chart/age_limits.h"

namespace tavrel {

namespace {

// One minute as a fraction of a day; kMinute / 60 is one second.
constexpr double kMinute = 1.0 / 1440;
// The month of a grid date is looked up 59 seconds on, so that a 节 inside its minute counts.
constexpr double kMonthLookup = 0.00068287;
// Days after the first are looked up 61 minutes past their 23:00 start.
constexpr double kDayLookup = 0.0423611;
constexpr double kDoubleHour = 1.0 / 12;
constexpr double kEmptyHalf = 0.0000591;
constexpr const char* kEmptyCell = "空白格子没有时间可以选择！";

TGridRow& Row(TGridLevel& level, int i) { return level.rows[static_cast<size_t>(i)]; }
const TGridRow& Row(const TGridLevel& level, int i) { return level.rows[static_cast<size_t>(i)]; }

const TGridRow& Selected(const TTimeGrid& grid, int level) {
    return Row(grid.levels[static_cast<size_t>(level)],
               grid.selections[static_cast<size_t>(level)].selected);
}

// Pages a level whose rows exceed the cells, and resets both its selection and its first shown row
// to 0, so a rebuilt level always starts on its first row.
void FinishLevel(TTimeGrid& grid, int level, int count) {
    TGridLevel& target = grid.levels[static_cast<size_t>(level)];
    target.count = static_cast<int16_t>(count);
    target.paged = count > kGridCells ? 1 : 0;
    target.shown = static_cast<int16_t>(target.paged ? kGridPageRows : count);
    grid.selections[static_cast<size_t>(level)].selected = 0;
    grid.selections[static_cast<size_t>(level)].firstShown = 0;
}

// A date at 23:xx belongs to the next day.
TDateRec CivilDay(TDateRec date) {
    if (date.hour == 23) MYiDateEx::NextDay(date);
    return date;
}

void SetLunarDate(TGridRow& row, const TDateRec& day, MYiDateEx& calendar) {
    bool leap = false;
    calendar.SolarToLunar(day, row.lunarDate, leap);
    row.isLeapMonth = leap ? 1 : 0;
}

std::string Label(const char* format, int value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string BranchLabel(int pillar, std::string_view suffix) {
    return std::string(BRANCH_NAME[static_cast<size_t>(pillar % 12)]) + std::string(suffix);
}

void BuildYears(TTimeGrid& grid, const MYiDateEx& calendar) {
    const TGridRow limit = Selected(grid, 0);
    TGridLevel& years = grid.levels[1];
    years = TGridLevel{};
    // Every pillar year the limit touches gets a row, the last one ending with the limit.
    const int last = PillarYearAt(calendar, limit.end - kMinute) - limit.pillarYear;
    int count = 0;
    for (int j = 0; j <= last && count < kGridRowCapacity; ++j, ++count) {
        TGridRow& row = Row(years, j);
        row.level = 2;
        row.pillarYear = limit.pillarYear + j;
        row.age = static_cast<int16_t>(limit.startAge + j);
        // Inner rows run from 立春 to 立春; only the first and last rows are clipped to the limit.
        row.start = j == 0 ? limit.start : SpringJd(calendar, row.pillarYear);
        row.end = j == last ? limit.end : SpringJd(calendar, row.pillarYear + 1);
        row.pillar = static_cast<int16_t>(YearPillarOf(row.pillarYear));
        row.label = Label("%d岁", row.age);
    }
    FinishLevel(grid, 1, count);
}

void BuildMonths(TTimeGrid& grid, const TGridContext& context) {
    const TGridRow year = Selected(grid, 1);
    TGridLevel& months = grid.levels[2];
    months = TGridLevel{};
    const TGridPillars first =
        GridPillars(MYiDateEx::DateOfJd(year.start), context.zishi, context.calendar);
    int p = first.pillars.month;
    int y = first.pillarYear;
    // Derives the month number g from the pillar's branch: branch 3 gives 2, branch 2 gives 1 and
    // moves y to the next year, and branches 0 and 1 give 11 and 12.
    int g = p % 12 - 1;
    if (g < 1) g += 12;
    if (g == 1) ++y;
    double start = year.start;
    int count = 0;
    while (start < year.end && count < kGridRowCapacity) {
        TGridRow& row = Row(months, count);
        row.level = 3;
        row.start = start;
        row.date = MYiDateEx::DateOfJd(start);
        SetLunarDate(row, CivilDay(row.date), context.calendar);
        const int nextG = g == 12 ? 1 : g + 1;
        const int nextY = g == 12 ? y + 1 : y;
        // Each month ends at the term instant of the next month number, which also becomes the
        // next row's start, so the rows tile without gaps.
        row.end = context.calendar.TermInstant(nextY, nextG, true);
        row.pillar = static_cast<int16_t>(p);
        row.label = BranchLabel(p, "月");
        ++count;
        g = nextG;
        y = nextY;
        p = (p + 1) % 60;
        start = row.end;
    }
    FinishLevel(grid, 2, count);
}

void BuildDays(TTimeGrid& grid, const TGridContext& context) {
    const TGridRow month = Selected(grid, 2);
    const double yearEnd = Selected(grid, 1).end;
    TGridLevel& days = grid.levels[3];
    days = TGridLevel{};
    double s = month.start;
    int count = 0;
    // The first row is always built; later rows stop at the year's end, at a change of month
    // pillar, or at capacity.
    while (count < kGridRowCapacity && (count == 0 || s < yearEnd)) {
        const TDateRec lookup = MYiDateEx::DateOfJd(count == 0 ? s : s + kDayLookup);
        // The day a row stands for: a start at 23:xx belongs to the next day.
        const TDateRec day = CivilDay(lookup);
        const TGridPillars pillars = GridPillars(lookup, context.zishi, context.calendar);
        if (pillars.pillars.month != month.pillar) break;
        TGridRow& row = Row(days, count);
        row.level = 4;
        row.start = s;
        row.pillar = static_cast<int16_t>(pillars.pillars.day);
        row.date = MYiDateEx::DateOfJd(s);
        SetLunarDate(row, day, context.calendar);
        char text[32];
        std::snprintf(text, sizeof text, "%d-%d%s日", day.month, day.day,
                      BRANCH_NAME[static_cast<size_t>(row.pillar % 12)].data());
        row.label = text;
        // Moves s to one second before 23:00 on the eve of the row's civil day, so adding a day
        // ends the row at 22:59:59. A month starting at 10:23 on the 5th gives a first row ending
        // at 22:59:59 on the 5th; later rows then run from 22:59:59 to 22:59:59.
        if (count == 0) {
            TDateRec evening = day;
            evening.hour = 0;
            evening.minute = 0;
            s = MYiDateEx::JdOfDate(evening) - kMinute / 60 - 1.0 / 24;
        }
        s += 1;
        row.end = s;
        ++count;
    }
    FinishLevel(grid, 3, count);
}

void BuildDoubleHours(TTimeGrid& grid, const TGridContext& context) {
    const TGridRow day = Selected(grid, 3);
    const double yearEnd = Selected(grid, 1).end;
    TGridLevel& hours = grid.levels[4];
    hours = TGridLevel{};
    double s = day.start;
    int p = GridPillars(MYiDateEx::DateOfJd(s), context.zishi, context.calendar).pillars.hour;
    int count = 0;
    for (;;) {
        TGridRow& row = Row(hours, count);
        row.level = 5;
        row.start = s;
        row.pillar = static_cast<int16_t>(p);
        row.label = BranchLabel(p, "时");
        row.date = MYiDateEx::DateOfJd(s);
        if (count == 0) {
            TDateRec branchStart = CivilDay(row.date);
            // Snaps the first row's end to a double-hour boundary: p % 12 = 2 gives hour 2, which
            // puts s at 00:59:59 and ends the row at 02:59:59. p % 12 = 1 gives hour 0, the
            // boundary at 23:00 the day before.
            branchStart.hour = static_cast<int16_t>(2 * ((p % 12 + 11) % 12));
            branchStart.minute = 0;
            s = MYiDateEx::JdOfDate(branchStart) - kMinute / 60 - 1.0 / 24;
        }
        s += kDoubleHour;
        row.end = s;
        ++count;
        p = (p + 1) % 60;
        // Stops before a pillar with branch value 1, whose boundary starts at 23:00 the day
        // before, so each list ends at its day's last double hour. It also stops at the year's end
        // or at capacity.
        if (p % 12 == 1 || s >= yearEnd || count == kGridRowCapacity) break;
    }
    FinishLevel(grid, 4, count);
}

// Builds one level from the selection of the level above it.
void BuildLevel(TTimeGrid& grid, int level, const TGridContext& context) {
    if (grid.levels[static_cast<size_t>(level - 1)].count <= 0) {
        // Below a level without rows there is nothing to build.
        grid.levels[static_cast<size_t>(level)] = TGridLevel{};
        FinishLevel(grid, level, 0);
    } else if (level == 1) {
        BuildYears(grid, context.calendar);
    } else if (level == 2) {
        BuildMonths(grid, context);
    } else if (level == 3) {
        BuildDays(grid, context);
    } else {
        BuildDoubleHours(grid, context);
    }
}

void Select(TTimeGrid& grid, int level, int row, int firstShown) {
    TGridSelection& selection = grid.selections[static_cast<size_t>(level)];
    selection.selected = static_cast<int16_t>(row);
    selection.firstShown = static_cast<int16_t>(firstShown);
}

// Selects row `row` of level `level` and rebuilds the levels below it.
void Choose(TTimeGrid& grid, int level, int row, int firstShown, const TGridContext& context) {
    Select(grid, level, row, firstShown);
    // The last level has no levels below it to rebuild.
    if (level < kGridLevelCount - 1) {
        grid.rebuildLevel = level;
        RebuildGrid(grid, context);
    }
}

}  // namespace

TGridPillars GridPillars(const TDateRec& date, int zishi, const MYiDateEx& calendar) {
    TGridPillars result{};
    // Year and month are read at the same instant, so that they change together at 立春.
    const double lookup = MYiDateEx::JdOfDate(date) - 1.0 / 86400 + kMonthLookup;
    result.pillarYear = PillarYearAt(calendar, lookup);
    TPillars& pillars = result.pillars;
    pillars.year = YearPillarOf(result.pillarYear);
    pillars.month = calendar.MonthGanzhiAt(pillars.year, lookup);
    // The day and hour come from the date itself under the zishi rule, not from the shifted lookup
    // instant.
    const TDayHourPillars dayHour = DayHourPillars(date, zishi);
    pillars.day = dayHour.day;
    pillars.hour = dayHour.hour;
    return result;
}

void RebuildGrid(TTimeGrid& grid, const TGridContext& context) {
    // Rebuilds each level below rebuildLevel in order, each from the reset selection (row 0) of
    // the level above.
    for (int level = grid.rebuildLevel + 1; level < kGridLevelCount; ++level) {
        BuildLevel(grid, level, context);
    }
}

bool LocateMoment(TTimeGrid& grid, const TDateRec& date, const TGridContext& context) {
    const double x = MYiDateEx::JdOfDate(date);
    // Going down, only the next level is built from each new selection; the deeper ones would
    // be built again from the following selection anyway.
    for (int level = 0; level < kGridLevelCount; ++level) {
        const TGridLevel& rows = grid.levels[static_cast<size_t>(level)];
        const int row = FindGridRow(rows, x);
        if (row < 0) {
            // The levels below stay as the choice above left them: from their first rows.
            if (level < kGridLevelCount - 1) {
                grid.rebuildLevel = level;
                RebuildGrid(grid, context);
            }
            return false;
        }
        // The first shown row is the start of the page holding the row: row 23 with 10 shown gives
        // 20.
        Select(grid, level, row, row / rows.shown * rows.shown);
        if (level < kGridLevelCount - 1) {
            grid.rebuildLevel = level;
            BuildLevel(grid, level + 1, context);
        }
    }
    return true;
}

bool SetAnnualMoment(TTimeGrid& grid, const TDateRec& date, const TGridContext& context) {
    const TGridLevel& limits = grid.levels[0];
    const double x = MYiDateEx::JdOfDate(date);
    // The moment must lie in [first limit's start, last limit's end); an empty limits level fails
    // as well.
    if (limits.count <= 0 || x < Row(limits, 0).start || x >= Row(limits, limits.count - 1).end) {
        context.lastError = "流年时间必须在大限范围内！";
        return false;
    }
    // chosenMoment is set before the rows are located, and it stays set even when locating fails.
    grid.chosenMoment = x;
    if (!LocateMoment(grid, date, context)) {
        context.lastError = "流年时间越界！";
        return false;
    }
    return true;
}

bool DefaultAnnualMoment(TTimeGrid& grid, const TDateRec& now, const TGridContext& context) {
    const TGridLevel& limits = grid.levels[0];
    const double x = MYiDateEx::JdOfDate(now);
    TDateRec moment = now;
    // A current time outside the limits falls back to two minutes after the first limit's start.
    // With no limits, the current time is passed on unchanged and then rejected.
    if (limits.count > 0 && (x < Row(limits, 0).start || x >= Row(limits, limits.count - 1).end)) {
        moment = MYiDateEx::DateOfJd(Row(limits, 0).start + 2 * kMinute);
    }
    return SetAnnualMoment(grid, moment, context);
}

TDateRec LocalClockNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r is the re-entrant POSIX form; the seconds are dropped from the result.
    localtime_r(&now, &local);
    return {static_cast<int16_t>(local.tm_year + 1900), static_cast<int16_t>(local.tm_mon + 1),
            static_cast<int16_t>(local.tm_mday), static_cast<int16_t>(local.tm_hour),
            static_cast<int16_t>(local.tm_min)};
}

int ChooseGridCell(TTimeGrid& grid, int level, int c, const TGridContext& context) {
    if (level < 0 || level >= kGridLevelCount || c < 0 || c >= kGridCells) {
        context.lastError = kEmptyCell;
        // Returns 1 with the empty-cell message for any rejected cell, and 0 after a successful
        // choice.
        return 1;
    }
    const TGridSelection& selection = grid.selections[static_cast<size_t>(level)];
    const TGridLevel& rows = grid.levels[static_cast<size_t>(level)];
    int row = selection.selected;
    int firstShown = selection.firstShown;
    // On a paged level, the first and last cells page back or forward and select the page's first
    // row, or keep the current selection when no such page exists. Other cells show rows from
    // firstShown, with cell 1 being firstShown: with 10 shown and firstShown 10, cell 0 selects
    // row 0 and cell 3 selects row 12.
    if (rows.paged) {
        if (c == 0 || c == kGridCells - 1) {
            const int page = c == 0 ? firstShown - rows.shown : firstShown + rows.shown;
            if (page >= 0 && page < rows.count) row = firstShown = page;
        } else {
            row = c + firstShown - 1;
        }
    } else {
        row = c;
    }
    if (row < 0 || row >= rows.count) {
        context.lastError = kEmptyCell;
        return 1;
    }
    // Choosing rebuilds every level below, resetting their selections to row 0, so the hour read
    // next is the first double hour under the new choice, unless the chosen level is the last.
    Choose(grid, level, row, firstShown, context);
    const TGridLevel& hours = grid.levels[kGridLevelCount - 1];
    const int hour = grid.selections[kGridLevelCount - 1].selected;
    if (hour < 0 || hour >= hours.count) {
        context.lastError = kEmptyCell;
        return 1;
    }
    const TGridRow& chosen = Row(hours, hour);
    const double half = (chosen.end - chosen.start) / 2;
    // The chosen moment is the middle of the selected double hour; a row of zero or negative
    // length gets a small fixed offset from its start instead.
    grid.chosenMoment = chosen.start + (half > 0 ? half : kEmptyHalf);
    return 0;
}

}  // namespace tavrel
