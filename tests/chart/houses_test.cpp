/*
 * Tests the house and angle arithmetic: ascendant and midheaven from RAMC and latitude, Placidus
 * cusps against reference values, the polar fallback, and RAMC from a civil time. It also covers
 * the equation-of-time table and its lookup, ecliptic-to-equatorial conversion, and degree
 * truncation. Angles are compared through Gap, so values either side of 0° count as close.
 */
#include "chart/houses.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/chart_angles.h"
#include "chart/equatorial_map.h"
#include "chart/tables/equation_of_time_table.h"
#include "data/house_checks.h"

namespace tavrel {
namespace {

// Gives the shortest distance around the circle; for example, 359° and 1° give ReduceDegrees(358)
// = 358, then min(358, 2) = 2.
double Gap(double a, double b) {
    const double d = std::fabs(ReduceDegrees(a - b));
    return std::min(d, 360 - d);
}

TEST(Houses, AscendantAtTheEquator) {
    // On the equator the ascendant lies 90° ahead of RAMC. 270 + 90 wraps to 0, hence Gap.
    EXPECT_NEAR(ComputeAscendant(0, 0), 90, 1e-5);
    EXPECT_NEAR(ComputeAscendant(90, 0), 180, 1e-5);
    EXPECT_LT(Gap(ComputeAscendant(270, 0), 0), 1e-5);
}

TEST(Houses, MidheavenKeepsTheQuadrantOfTheMeridian) {
    EXPECT_NEAR(ComputeMidheaven(0), 0, 1e-5);
    EXPECT_NEAR(ComputeMidheaven(90), 90, 1e-3);
    EXPECT_NEAR(ComputeMidheaven(180), 180, 1e-5);
    // Away from the quadrant points the midheaven differs from RAMC: 300 gives 297.911.
    EXPECT_NEAR(ComputeMidheaven(300), 297.9110, 1e-3);
}

TEST(Houses, PlacidusCuspsAgreeWithTheSwissEphemeris) {
    // Each check holds a RAMC, a latitude and the twelve reference cusps, with cusps[0] the
    // ascendant and cusps[9] the midheaven.
    for (const auto& check : testing::HOUSE_CHECKS) {
        const double asc = ComputeAscendant(check.ramc, check.latitude);
        const double mc = ComputeMidheaven(check.ramc);
        EXPECT_LT(Gap(asc, check.cusps[0]), 1e-4) << check.ramc << " " << check.latitude;
        // The midheaven uses cos ε rounded to 0.9175, which costs up to about 50″.
        EXPECT_LT(Gap(mc, check.cusps[9]), 0.015) << check.ramc << " " << check.latitude;
        float cusps[12];
        ComputeHouseCusps(check.ramc, check.latitude, asc, mc, cusps);
        for (int k = 0; k < 12; ++k) {
            // k % 3 == 0 picks cusps 0, 3, 6 and 9, which get the midheaven's tolerance; the
            // others must agree to 1e-4.
            const double tolerance = k % 3 == 0 ? 0.015 : 1e-4;
            EXPECT_LT(Gap(cusps[k], check.cusps[k]), tolerance)
                << "cusp " << k << " at " << check.ramc << " " << check.latitude;
        }
    }
}

TEST(Houses, BeyondThePolarCirclesTheQuadrantsAreTrisected) {
    // All four latitudes lie beyond the polar circles, and 90.0 is the pole itself.
    for (double latitude : {70.0, -75.0, 89.9, 90.0}) {
        for (double ramc = 0; ramc < 360; ramc += 15) {
            const double asc = ComputeAscendant(ramc, latitude);
            const double mc = ComputeMidheaven(ramc);
            float cusps[12];
            ComputeHouseCusps(ramc, latitude, asc, mc, cusps);
            // The walk starts at cusp 9 and goes 10, 11, 0 … 9, so the last step closes the circle
            // back at the midheaven.
            double previous = cusps[9];
            for (int step = 1; step <= 12; ++step) {
                const float cusp = cusps[(9 + step) % 12];
                ASSERT_TRUE(std::isfinite(cusp)) << ramc << " " << latitude;
                ASSERT_GE(cusp, 0);
                ASSERT_LT(cusp, 360);
                // Each cusp lies ahead of the one before, by less than half a turn.
                EXPECT_LT(ReduceDegrees(cusp - previous), 180) << ramc << " " << latitude;
                previous = cusp;
            }
        }
    }
}

TEST(Houses, RamcFromTheSunAndTheApparentTime) {
    // 2000-03-20 12:00 Beijing at 120° E: the Sun near 0°, apparent noon 7.6 minutes late, so
    // the meridian stands 180° from the Sun less the 1.9° of the equation of time.
    const TDateRec noon{2000, 3, 20, 12, 0};
    const double ramc = ComputeRamc(0, 120, noon, JdOfDate(noon));
    EXPECT_NEAR(ramc, 360 - 1.9, 0.15);
    // 90° further west the meridian is 30° of time earlier.
    EXPECT_NEAR(ReduceDegrees(ramc - ComputeRamc(0, 90, noon, JdOfDate(noon))), 30, 1e-9);
}

TEST(Houses, EquationOfTimeTableHoldsTheKnownValues) {
    struct Known {
        int day;
        float minutes;
    };
    const Known known[] = {
        {0, -3.40F},   {1, -3.83F},   {2, -4.34F},   {3, -4.80F},   {4, -5.25F},
        {5, -5.70F},   {6, -6.14F},   {41, -14.32F}, {42, -14.32F}, {307, 16.40F},
        {309, 16.40F}, {364, -2.30F}, {365, -2.80F},
    };
    // Exact float equality: the table must hold these literal values.
    for (const Known& k : known) EXPECT_EQ(EQUATION_OF_TIME_TABLE[k.day], k.minutes) << k.day;
    // The extremes fall on their own days only; every other day lies strictly between them.
    for (int day = 0; day < kEquationOfTimeDays; ++day) {
        const float value = EQUATION_OF_TIME_TABLE[day];
        if (day != 41 && day != 42) {
            EXPECT_GT(value, -14.32F) << day;
        }
        if (day != 307 && day != 309) {
            EXPECT_LT(value, 16.40F) << day;
        }
    }
}

TEST(Houses, EquationOfTimeTableIsReadByTheDayOfTheYear) {
    struct Case {
        TDateRec date;
        int row;
    };
    // The row is the day of the year less one. 2024 is a leap year, so 1 March is row 60 against
    // 59 in 2023. 1700 is not a leap year and 1600 is, giving rows 364 and 365 for 31 December.
    const Case cases[] = {
        {{2001, 1, 1, 0, 0}, 0},     {{2001, 1, 7, 0, 0}, 6},     {{2001, 2, 11, 0, 0}, 41},
        {{2023, 3, 1, 0, 0}, 59},    {{2024, 3, 1, 0, 0}, 60},    {{2024, 2, 29, 0, 0}, 59},
        {{2001, 11, 4, 0, 0}, 307},  {{2000, 11, 4, 0, 0}, 308},  {{2023, 12, 31, 0, 0}, 364},
        {{2024, 12, 31, 0, 0}, 365}, {{1700, 12, 31, 0, 0}, 364}, {{1600, 12, 31, 0, 0}, 365},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(TableEquationOfTimeSeconds(c.date), EQUATION_OF_TIME_TABLE[c.row] * 60.0)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
    }
    // By the hour toward the next row: from 31 December of a common year to row 365, of a leap
    // year back to row 0.
    const TDateRec commonNoon{2023, 12, 31, 12, 0};
    // Noon lies halfway between the rows, so the mean of the two minute values times 60 equals
    // their sum times 30.
    EXPECT_NEAR(TableEquationOfTimeSeconds(commonNoon),
                (EQUATION_OF_TIME_TABLE[364] + EQUATION_OF_TIME_TABLE[365]) * 30.0, 1e-4);
    const TDateRec leapNoon{2024, 12, 31, 12, 0};
    EXPECT_NEAR(TableEquationOfTimeSeconds(leapNoon),
                (EQUATION_OF_TIME_TABLE[365] + EQUATION_OF_TIME_TABLE[0]) * 30.0, 1e-4);
}

TEST(EquatorialMap, RightAscensionOfEclipticPoints) {
    struct Case {
        double longitude;
        double latitude;
        double rightAscension;
    };
    // On the ecliptic, 45° and 135° differ from their right ascensions by the same 2.4643° in
    // opposite directions, while 0° and 90° map to themselves.
    const Case cases[] = {
        {45, 0, 42.5357},   {0, 5, 358.0068},   {0, 0, 0},          {90, 0, 90},
        {135, 0, 137.4643}, {225, 0, 222.5357}, {315, 0, 317.4643}, {180, -5, 178.0068},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ToRightAscension(c.longitude, c.latitude), c.rightAscension, 1e-4)
            << c.longitude << " " << c.latitude;
    }
    EXPECT_NEAR(Declination(90, 0), 23.4400, 1e-4);  // ε = 0.40910518 rad
    EXPECT_NEAR(Declination(0, 5), 4.5864, 1e-3);
}

TEST(ChartAngles, DegreesAndMinutesAreTruncated) {
    EXPECT_EQ(TruncateToMinutes(12.5).degrees, 12);
    EXPECT_EQ(TruncateToMinutes(12.5).minutes, 30);
    // 17.9999° is 17°59.994′, which truncation keeps as 17°59′ rather than rounding up to 18°0′.
    EXPECT_EQ(TruncateToMinutes(17.9999).minutes, 59);
    EXPECT_EQ(TruncateToMinutes(17.9999).degrees, 17);
    // 0.0166° is 0.996′, which truncates to 0.
    EXPECT_EQ(TruncateToMinutes(0.0166).minutes, 0);
    // A tiny negative angle must reduce to 0, not to 360, so results stay within 0 … 360.
    EXPECT_EQ(ReduceDegrees(-1e-18), 0);
    EXPECT_DOUBLE_EQ(ReduceDegrees(-30), 330);
    EXPECT_DOUBLE_EQ(ReduceDegrees(725), 5);
}

}  // namespace
}  // namespace tavrel
