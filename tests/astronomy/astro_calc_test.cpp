/*
 * Tests MAstroCalc on the lunar nodes, Qi and apogee, body positions and the motion state of
 * planets. Instants are local clock times eight hours ahead of UT, as the comments on SetInstant
 * show. BodyPosition is compared exactly with ApparentPosition at the calculator's Julian day.
 * MotionState is compared with MotionOfStations over a station list searched from three years
 * before the instant's year. Two more tests build a station list by hand for MotionOfStations, and
 * check that StationCache returns the same bytes as a fresh search.
 */
#include "astronomy/astro_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "astronomy/apparent_position.h"
#include "astronomy/station_lists.h"

namespace tavrel {
namespace {

// Folds hour and minute into the day fraction and applies no zone shift. For example, 12:00 on the
// 15th becomes day 15.5. The MotionState comparisons below evaluate the searched lists at this
// same day.
double BeijingJd(const TDateRec& r) {
    return JulianDay(r.year, r.month, r.day + (r.hour + r.minute / 60.0) / 24);
}

TEST(MAstroCalc, RemaindersOnTheFirstDayOf1600) {
    MAstroCalc calc;
    calc.SetInstant({1600, 1, 1, 8, 30});  // 00:30 UT
    double rahu = 0;
    double ketu = 0;
    // With true the outputs come in Rahu, Ketu order; with false the same two values are swapped,
    // as checked below.
    calc.NodeLongitudes(rahu, ketu, true);
    EXPECT_NEAR(rahu, 301.540314 - 0.052953924, 1e-9);
    EXPECT_NEAR(ketu, 121.540314 - 0.052953924, 1e-9);
    double swappedRahu = 0;
    double swappedKetu = 0;
    calc.NodeLongitudes(swappedRahu, swappedKetu, false);
    EXPECT_EQ(swappedRahu, ketu);
    EXPECT_EQ(swappedKetu, rahu);
    double qi = 0;
    double apogee = 0;
    calc.QiAndApogee(qi, apogee);
    EXPECT_NEAR(qi, 85.962821468, 1e-8);
    EXPECT_NEAR(apogee, 193.221850843, 1e-8);
}

TEST(MAstroCalc, NodesStayInOneTurnAcrossCenturies) {
    MAstroCalc calc;
    for (int16_t year : {1600, 1750, 1999, 2200}) {
        calc.SetInstant({year, 6, 15, 12, 0});
        double rahu = -1;
        double ketu = -1;
        double qi = -1;
        double apogee = -1;
        calc.NodeLongitudes(rahu, ketu, true);
        calc.QiAndApogee(qi, apogee);
        for (double v : {rahu, ketu, qi, apogee}) {
            EXPECT_GE(v, 0) << year;
            EXPECT_LT(v, 360) << year;
        }
        // std::remainder puts the difference in [-180, 180]. Opposite nodes therefore give ±180
        // whichever is larger, and the absolute value is 180.
        EXPECT_NEAR(std::abs(std::remainder(ketu - rahu, 360.0)), 180, 1e-9) << year;
    }
}

TEST(MAstroCalc, BodyPositionIsTheApparentPositionAtTheUtInstant) {
    MAstroCalc calc;
    calc.SetInstant({2000, 1, 1, 20, 0});  // 12:00 UT
    // 12:00 UT on 2000-01-01 is the J2000 epoch, Julian day 2451545. That is why Jd() - 2451545
    // below counts days from J2000.
    EXPECT_EQ(calc.Jd(), 2451545);
    // A second instant after the first: what the bodies of an instant share follows it.
    for (const TDateRec at : {TDateRec{2000, 1, 1, 20, 0}, TDateRec{1987, 6, 14, 6, 30}}) {
        calc.SetInstant(at);
        // Each index is mapped through STAR_BODY, and the result must equal ApparentPosition bit
        // for bit.
        for (int star : {0, 1, 2, 6, 11, 13}) {
            double lon = 0;
            double lat = 0;
            double expectedLon = 0;
            double expectedLat = 0;
            ASSERT_TRUE(calc.BodyPosition(star, lon, lat)) << star;
            ASSERT_TRUE(
                ApparentPosition(STAR_BODY[star], calc.Jd() - 2451545, expectedLon, expectedLat));
            EXPECT_EQ(lon, expectedLon) << star << " " << at.year;
            EXPECT_EQ(lat, expectedLat) << star << " " << at.year;
        }
    }
    // These indices have no body. The call must return false and leave the sentinels 123 and 45
    // untouched.
    for (int star : {-1, 7, 8, 9, 10, 14}) {
        double lon = 123;
        double lat = 45;
        EXPECT_FALSE(calc.BodyPosition(star, lon, lat)) << star;
        EXPECT_EQ(lon, 123);
        EXPECT_EQ(lat, 45);
    }
}

TEST(MAstroCalc, MotionStateOfKnownRetrogradePeriods) {
    // state 2 lies inside a retrograde period and 1 outside it. Indices 0, 1, 7, 10, 13, 14 and -1
    // always give 0.
    struct Case {
        int star;
        TDateRec at;
        int state;
    };
    // Jupiter retrograde 2000-09-29 … 2001-01-25, Mercury 2000-06-23 … 2000-07-17.
    const Case cases[] = {
        {5, {2000, 8, 1, 12, 0}, 1},  {5, {2000, 11, 15, 12, 0}, 2}, {5, {2001, 3, 1, 0, 0}, 1},
        {2, {2000, 7, 5, 12, 0}, 2},  {2, {2000, 8, 5, 12, 0}, 1},   {6, {2000, 10, 1, 0, 0}, 2},
        {0, {2000, 7, 5, 12, 0}, 0},  {1, {2000, 7, 5, 12, 0}, 0},   {13, {2000, 7, 5, 12, 0}, 0},
        {7, {2000, 7, 5, 12, 0}, 0},  {10, {2000, 7, 5, 12, 0}, 0},  {14, {2000, 7, 5, 12, 0}, 0},
        {-1, {2000, 7, 5, 12, 0}, 0},
    };
    MAstroCalc calc;
    for (const Case& c : cases) {
        EXPECT_EQ(calc.MotionState(c.star, c.at), c.state) << c.star << " " << c.at.month;
    }
}

// Past the station table the motion is searched as before.
TEST(MAstroCalc, MotionStateAfterTheTableIsSearched) {
    MAstroCalc calc;
    for (int star : {2, 3, 4, 5, 6, 11, 12}) {
        const TDateRec at{2230, 6, 15, 12, 0};
        // 2230 is past the table, so the expected value comes from a list searched from 2227. That
        // is three years before the instant, the same gap as 1984 for 1987 below.
        const int searched =
            MotionOfStations(ComputeStationList(STAR_BODY[star], 2227), BeijingJd(at));
        EXPECT_EQ(calc.MotionState(star, at), searched) << star;
    }
}

TEST(MotionOfStations, OutsideTheListIsNeither) {
    StationList list;
    for (int i = 0; i < STATION_COUNT; ++i) {
        list.begins[i] = 1000 + 100 * i;
        list.ends[i] = 1020 + 100 * i;
    }
    // Periods run from begins[i] to ends[i]. A begin day itself counts as retrograde (2), and an
    // end day as direct (1), up to the next begin.
    EXPECT_EQ(MotionOfStations(list, 999.5), 0);  // before the first retrograde start
    EXPECT_EQ(MotionOfStations(list, 1000), 2);
    EXPECT_EQ(MotionOfStations(list, 1020), 1);
    EXPECT_EQ(MotionOfStations(list, 1099.9), 1);
    EXPECT_EQ(MotionOfStations(list, 1100), 2);
    EXPECT_EQ(MotionOfStations(list, 2900), 0);  // the last period is never closed
}

// Station lists straight from the search and from the cache, across more keys than the cache
// holds, so that evicted entries are searched again.
TEST(StationCache, GivesTheSearchedListsBitForBit) {
    // Five years times seven bodies gives 35 keys. The second round asks for all of them again
    // after later keys may have pushed them out. memcmp then demands every byte equal, not just
    // equal values.
    StationCache cache;
    for (int round = 0; round < 2; ++round) {
        for (int year = 1995; year < 2000; ++year) {
            for (int body = 1; body <= 7; ++body) {
                const StationList searched = ComputeStationList(body, year);
                const StationList& cached = cache.Get(body, year);
                EXPECT_EQ(std::memcmp(&searched, &cached, sizeof searched), 0) << body << year;
            }
        }
    }
}

TEST(MAstroCalc, MotionStateWithTheCacheWarmMatchesAFreshSearch) {
    // One calculator is shared across all twelve months and seven stars. Later calls may therefore
    // reuse lists cached by earlier ones, and each must still match a fresh search from 1984.
    MAstroCalc warm;
    for (int16_t month = 1; month <= 12; ++month) {
        const TDateRec at{1987, month, 14, 6, 30};
        for (int star : {2, 3, 4, 5, 6, 11, 12}) {
            const int fresh =
                MotionOfStations(ComputeStationList(STAR_BODY[star], 1984), BeijingJd(at));
            EXPECT_EQ(warm.MotionState(star, at), fresh) << star << " " << month;
        }
    }
}

}  // namespace
}  // namespace tavrel
