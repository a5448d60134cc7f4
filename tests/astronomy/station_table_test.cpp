#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "astronomy/station_lists.h"
#include "astronomy/tables/station_table.h"
#include "astronomy/time_scales.h"

namespace tavrel {
namespace {

// Both sides are constant between two stations, so agreeing at the start of the year, at every
// station inside it and just before each one means agreeing at every instant of the year.
TEST(TabulatedMotion, EqualsTheSearchThroughSampledYears) {
    for (int year :
         {1600, 1601, 1687, 1776, 1851, 1900, 1949, 1984, 2000, 2033, 2118, 2199, 2200}) {
        const double start = JulianDay(year, 1, 1.0);
        const double end = JulianDay(year + 1, 1, 1.0);
        for (int body = 1; body <= 7; ++body) {
            const StationList list = ComputeStationList(body, year - 3);
            auto expectSame = [&](double g) {
                EXPECT_EQ(TabulatedMotion(body, year, g), MotionOfStations(list, g))
                    << body << " " << year << " " << g;
            };
            expectSame(start);
            expectSame(std::nextafter(end, start));
            for (int i = 0; i < STATION_COUNT; ++i) {
                for (double s : {list.begins[i], list.ends[i]}) {
                    if (s <= start || s >= end) continue;
                    expectSame(s);
                    expectSame(std::nextafter(s, start));
                }
            }
        }
    }
}

struct Outside {
    int body;
    int year;
    double g;
};

TEST(TabulatedMotion, NothingOutsideTheTable) {
    const double mid1600 = JulianDay(1600, 7, 1.0);
    const Outside cases[] = {
        {0, 1600, mid1600},                                       // the Sun
        {8, 1600, mid1600},                                       // Pluto
        {3, 1599, JulianDay(1599, 7, 1.0)},                       // before the first year
        {3, 2201, JulianDay(2201, 7, 1.0)},                       // after the last
        {3, 1600, std::nextafter(JulianDay(1600, 1, 1.0), 0.0)},  // before the year
        {3, 1600, JulianDay(1601, 1, 1.0)},                       // after it
    };
    for (const Outside& c : cases) {
        EXPECT_EQ(TabulatedMotion(c.body, c.year, c.g), std::nullopt) << c.body << " " << c.year;
    }
}

TEST(StationTable, YearsCloseInOrder) {
    for (int i = 0; i < 7 * STATION_TABLE_YEARS; ++i) {
        ASSERT_LE(STATION_YEARS[i].first, STATION_YEARS[i + 1].first) << i;
        for (int k = STATION_YEARS[i].first; k + 1 < STATION_YEARS[i + 1].first; ++k) {
            ASSERT_LT(STATION_CHANGES[k], STATION_CHANGES[k + 1]) << i;
        }
    }
}

}  // namespace
}  // namespace tavrel
