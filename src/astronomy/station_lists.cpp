/*
 * Finds when planets 1 … 7 turn retrograde and direct, in Beijing-time Julian days.
 * ComputeStationList searches twenty of each forward from a year's start, MotionOfStations places
 * a day among them, TabulatedMotion reads the generated table for 1600 … 2200 instead, and
 * StationCache keeps lists so that repeated years search once.
 */
#include "astronomy/station_lists.h"

#include "astronomy/constants.h"
#include "astronomy/delta_t.h"
#include "astronomy/stations.h"
#include "astronomy/tables/station_table.h"
#include "astronomy/time_scales.h"

namespace tavrel {

namespace {

// Retrograde starts or ends from the start estimate t on, as Beijing-time Julian days.
void FillStations(int body, double t, StationKind kind, double* out) {
    for (int i = 0; i < STATION_COUNT; ++i) {
        const double s = StationTime(body, t, kind);
        // The next search starts one synodic period on; s is TT in centuries, and less DeltaT plus
        // the zone offset gives a Beijing-time Julian day.
        t = s + SYNODIC_DAYS[body] / 36525.0;
        out[i] = s * 36525 + 2451545 - DeltaT(s * 36525) + BEIJING_OFFSET;
    }
}

}  // namespace

StationList ComputeStationList(int body, int startYear) {
    const double t = (JulianDay(startYear, 1, 1.0) - 2451545) / 36525;
    StationList list;
    FillStations(body, t, StationKind::kBegins, list.begins);
    FillStations(body, t, StationKind::kEnds, list.ends);
    return list;
}

int MotionOfStations(const StationList& list, double g) {
    for (int i = 0; i + 1 < STATION_COUNT; ++i) {
        // A day before begins[0], or from begins[19] on, passes neither test and gives 0.
        if (list.begins[i] <= g && g < list.ends[i]) return 2;
        if (list.ends[i] <= g && g < list.begins[i + 1]) return 1;
    }
    return 0;
}

std::optional<int> TabulatedMotion(int body, int year, double g) {
    if (body < 1 || body > 7 || year < STATION_TABLE_FIRST_YEAR || year > STATION_TABLE_LAST_YEAR) {
        return std::nullopt;
    }
    if (g < JulianDay(year, 1, 1.0) || g >= JulianDay(year + 1, 1, 1.0)) return std::nullopt;
    const int index = (body - 1) * STATION_TABLE_YEARS + year - STATION_TABLE_FIRST_YEAR;
    int state = STATION_YEARS[index].initialState;
    // The next entry's first ends this year's changes; the closing entry serves the last year.
    for (int i = STATION_YEARS[index].first; i < STATION_YEARS[index + 1].first; ++i) {
        if (g < STATION_CHANGES[i]) break;
        state = STATION_CHANGE_STATES[i];
    }
    return state;
}

const StationList& StationCache::Get(int body, int startYear) {
    for (const Entry& entry : entries_) {
        if (entry.body == body && entry.startYear == startYear) return entry.list;
    }
    Entry& entry = entries_[next_];
    next_ = (next_ + 1) % SLOTS;
    entry.body = body;
    entry.startYear = startYear;
    entry.list = ComputeStationList(body, startYear);
    return entry.list;
}

}  // namespace tavrel
