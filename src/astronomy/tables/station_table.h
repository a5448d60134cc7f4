#pragma once

#include <cstdint>

namespace tavrel {

// The motion of planets 1 … 7 through each Beijing-time calendar year 1600 … 2200, exactly as
// MotionOfStations gives it from the station list that starts three years before: the state at
// the first instant of the year, then each instant in the year where it changes. Written by
// tools/station_table.cpp.
inline constexpr int STATION_TABLE_FIRST_YEAR = 1600;
inline constexpr int STATION_TABLE_LAST_YEAR = 2200;
inline constexpr int STATION_TABLE_YEARS = STATION_TABLE_LAST_YEAR - STATION_TABLE_FIRST_YEAR + 1;

// One planet's year: its changes are STATION_CHANGES[first] up to the next year's first.
struct StationYear {
    std::uint16_t first;
    std::uint8_t initialState;
};

// Indexed by (body − 1) · STATION_TABLE_YEARS + year − STATION_TABLE_FIRST_YEAR, with one more
// entry that closes the last year.
extern const StationYear STATION_YEARS[7 * STATION_TABLE_YEARS + 1];

// Beijing-time Julian days of the changes and the state from each one on.
extern const double STATION_CHANGES[];
extern const std::uint8_t STATION_CHANGE_STATES[];

}  // namespace tavrel
