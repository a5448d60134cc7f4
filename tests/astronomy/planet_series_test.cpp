/*
 * Tests the flat planet series tables and PlanetCoord, which sums them. Each body's table starts
 * with a divisor and the offsets of its series, followed by term triples of amplitude, phase and
 * frequency. Series are indexed by coordinate (longitude, latitude, radius) and power 0 to 5.
 * PlanetCoord takes t in Julian centuries from J2000, evaluates the series in tau = t / 10, and
 * uses a term count where -1 means every term. The tests check leading terms against reference
 * values, full evaluation against checked positions, truncation and capping of term counts, and
 * PlanetMotion's short-range form for the Earth.
 */
#include "astronomy/planet_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astronomy/constants.h"
#include "astronomy/tables/planet_tables.h"
#include "data/planet_checks.h"

namespace tavrel {
namespace {

struct Term {
    double a, phase, frequency;
};

// Term k (from 0) of series (coordinate, power) of a body, read from the flat table.
Term TableTerm(int body, int coordinate, int power, int k) {
    // A coordinate owns six consecutive offsets, one per power, and each term takes three doubles.
    // For example, body 0, coordinate 2, power 0, term 1 starts at PlanetSeriesOffsets[0][12] + 3.
    const int start = PlanetSeriesOffsets[body][coordinate * 6 + power] + 3 * k;
    const double* t = PlanetSeries[body] + start;
    return {t[0], t[1], t[2]};
}

int SeriesTerms(int body, int coordinate, int power) {
    const int* o = PlanetSeriesOffsets[body] + coordinate * 6;
    // The term count is the gap to the next offset divided by three. For power 5 of coordinate 2
    // this reads the nineteenth offset (index 18), which marks the end of the last series.
    return (o[power + 1] - o[power]) / 3;
}

TEST(PlanetTables, HoldTheLeadingTermsInPublishedOrder) {
    struct Row {
        int body, coordinate, power, k;
        Term term;
    };
    const Row rows[] = {
        {0, 0, 0, 0, {17534704567, 0, 0}},
        {0, 0, 0, 1, {334165646, 4.669256804, 6283.075849991}},
        {0, 0, 0, 2, {3489428, 4.6261024, 12566.1517}},
        {0, 0, 1, 0, {62833196674749, 0, 0}},
        {0, 1, 0, 0, {27962, 3.1987, 84334.66158}},
        {0, 2, 0, 0, {10001398880, 0, 0}},
        {0, 2, 0, 1, {167069963, 3.098463508, 6283.075849991}},
        {1, 0, 0, 0, {4402507101, 0, 0}},
        {1, 0, 0, 1, {409894150, 1.483020342, 26087.903141574}},
        {1, 0, 1, 0, {26088147062227, 0, 0}},
        {4, 0, 0, 0, {59954691, 0, 0}},
        {4, 0, 0, 1, {9695899, 5.0619179, 529.6909651}},
        {7, 0, 0, 0, {531188633, 0, 0}},
    };
    for (const Row& r : rows) {
        const Term t = TableTerm(r.body, r.coordinate, r.power, r.k);
        EXPECT_EQ(t.a, r.term.a) << r.body << ' ' << r.coordinate << ' ' << r.power << ' ' << r.k;
        EXPECT_EQ(t.phase, r.term.phase) << r.body << ' ' << r.coordinate << ' ' << r.power;
        EXPECT_EQ(t.frequency, r.term.frequency) << r.body << ' ' << r.coordinate;
    }
    // Entry 0 is the divisor of the amplitudes. Entries 1 to 19 repeat the nineteen offsets, and
    // the first offset is 20, so the terms start right after this header.
    const double divisors[8] = {1e10, 1e9, 1e9, 1e9, 1e8, 1e8, 1e8, 1e8};
    for (int body = 0; body < 8; ++body) {
        EXPECT_EQ(PlanetSeries[body][0], divisors[body]);
        EXPECT_EQ(PlanetSeries[body][1], 20);
        for (int i = 1; i <= 19; ++i)
            EXPECT_EQ(PlanetSeries[body][i], PlanetSeriesOffsets[body][i - 1]);
        // The end of the last series must fit in the slot given to one body.
        EXPECT_LE(PlanetSeriesOffsets[body][18], PLANET_SERIES_SLOT);
    }
    EXPECT_EQ(SeriesTerms(0, 0, 0), 186);
    EXPECT_EQ(SeriesTerms(5, 2, 0), 355);
    // The Earth's latitude series of power 3 is empty.
    EXPECT_EQ(SeriesTerms(0, 1, 3), 0);
}

// The model offsets added to the series (frame and fit corrections), in the unit of the result.
double ModelOffset(int body, int coordinate, double tau) {
    // tau is in Julian millennia. For the Earth, longitude and latitude are polynomials divided by
    // RAD_ARCSEC, and the radius polynomial is scaled by 1e-6. Every other body adds a constant
    // per coordinate, and its longitude also takes -3 tau.
    const double tau2 = tau * tau;
    const double tau3 = tau2 * tau;
    if (body == 0) {
        const double earth[3] = {
            (-0.0728 - 2.7702 * tau - 1.1019 * tau2 - 0.0996 * tau3) / RAD_ARCSEC,
            (0.0004 * tau + 0.0004 * tau2 - 0.0026 * tau3) / RAD_ARCSEC,
            (-0.0020 + 0.0044 * tau + 0.0213 * tau2 - 0.0250 * tau3) * 1e-6};
        return earth[coordinate];
    }
    const double k[7][3] = {{-0.08631, 0.00039, -0.00008},  {-0.07447, 0.00006, 0.00017},
                            {-0.07135, -0.00026, -0.00176}, {-0.20239, 0.00273, -0.00347},
                            {-0.25486, 0.00276, 0.42926},   {0.24588, 0.00345, -14.46266},
                            {-0.95116, 0.02481, 58.30651}};
    // Row body - 1, so only bodies 1 to 7 may reach here.
    const double c = k[body - 1][coordinate];
    if (coordinate == 2) return c * 1e-6;
    return (coordinate == 0 ? -3 * tau : 0) / RAD_ARCSEC + c / RAD_ARCSEC;
}

TEST(PlanetCoord, AgreesWithTheFullSeriesWithinTheDroppedAmplitudes) {
    // Ten dates from 1100 to 2000 per planet; the bound is the sum of every dropped amplitude.
    for (const testing::PlanetCheck& check : testing::PLANET_CHECKS) {
        // Julian centuries from J2000; ModelOffset is given tau = t / 10.
        const double t = (check.jd - 2451545.0) / 36525;
        for (int c = 0; c < 3; ++c) {
            double diff = PlanetCoord(check.body, c, t, -1) - check.value[c] -
                          ModelOffset(check.body, c, t / 10);
            // The longitude difference is wrapped into [-π, π], so a whole turn counts as no
            // difference.
            if (c == 0) diff = std::remainder(diff, 2 * std::numbers::pi);
            EXPECT_LE(std::abs(diff), check.bound[c] + 1e-9)
                << "body " << check.body << " coordinate " << c << " JD " << check.jd;
        }
    }
}

// The sum over the first counts[p] terms of each series, evaluated from the table itself.
double SumOfLeadingTerms(int body, int coordinate, double t, const int (&counts)[6]) {
    const double tau = t / 10;
    double v = 0;
    for (int p = 0; p < 6; ++p) {
        double s = 0;
        for (int k = 0; k < counts[p]; ++k) {
            const Term term = TableTerm(body, coordinate, p, k);
            s += term.a * std::cos(term.phase + term.frequency * tau);
        }
        v += s * std::pow(tau, p);
    }
    // The summed amplitudes are divided by the table's divisor, and the model offset is added as
    // it is for full evaluation. A truncated PlanetCoord is therefore expected to include that
    // offset too.
    return v / PlanetSeries[body][0] + ModelOffset(body, coordinate, tau);
}

TEST(PlanetCoord, CutsEveryPowerInProportionPlusOneTerm) {
    const double t = -2.7;
    // counts[p] is the number of leading terms expected in the series of power p when n terms are
    // asked for the constant series.
    struct Case {
        int body, coordinate, n;
        int counts[6];
    };
    const Case cases[] = {
        // The cut is made in doubles: 3 × 8 × 114 / 186 + 0.5 → 15 doubles, five terms, plus
        // one; for power 3, 3 × 8 × 8 / 186 + 0.5 → 1 double still takes a whole term.
        {0, 0, 8, {8, 6, 4, 2, 2, 2}},
        // No term of the constant series, one of each higher series; the empty latitude
        // series of powers 3 … 5 take nothing.
        {0, 0, 0, {0, 1, 1, 1, 1, 1}},
        {0, 1, 0, {0, 1, 1, 0, 0, 0}},
        {0, 2, 50, {50, 31, 19, 2, 3, 2}},
        {5, 2, 10, {10, 10, 8, 6, 3, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PlanetCoord(c.body, c.coordinate, t, c.n),
                    SumOfLeadingTerms(c.body, c.coordinate, t, c.counts), 1e-15)
            << c.body << ' ' << c.coordinate << ' ' << c.n;
    }
}

TEST(PlanetCoord, CapsLargeTermCountsAtTheSeriesEnd) {
    for (int body = 0; body < 8; ++body) {
        for (int c = 0; c < 3; ++c) {
            // With -1, 400 and the largest int the results must be equal: any count past a series'
            // end takes the whole series.
            const double all = PlanetCoord(body, c, 0.37, -1);
            EXPECT_EQ(PlanetCoord(body, c, 0.37, 400), all);
            EXPECT_EQ(PlanetCoord(body, c, 0.37, 2147483647), all);
        }
    }
}

TEST(PlanetCoord, GivesZeroForBodiesAndCoordinatesItDoesNotHave) {
    // A body outside 0 to 7, or a coordinate of 3, gives exactly zero.
    EXPECT_EQ(PlanetCoord(8, 0, 0.1, -1), 0.0);
    EXPECT_EQ(PlanetCoord(-1, 0, 0.1, -1), 0.0);
    EXPECT_EQ(PlanetCoord(3, 3, 0.1, -1), 0.0);
}

TEST(PlanetCoord, GivesNumbersAcrossItsRange) {
    // Sixty centuries either side of J2000, with every term, with 8 terms and with 0 terms.
    for (double t = -60; t <= 60; t += 0.731) {
        for (int body = 0; body < 8; ++body) {
            ASSERT_TRUE(std::isfinite(PlanetCoord(body, 0, t, -1))) << body << ' ' << t;
            ASSERT_TRUE(std::isfinite(PlanetCoord(body, 1, t, 8))) << body << ' ' << t;
            ASSERT_TRUE(std::isfinite(PlanetCoord(body, 2, t, 0))) << body << ' ' << t;
        }
    }
}

TEST(EarthCoords, CollectsTheThreeCoordinates) {
    // The three term counts after t go to longitude, latitude and radius in that order.
    const TSpherical e = EarthCoords(0.25, 10, -1, 3);
    EXPECT_EQ(e.lon, PlanetCoord(0, 0, 0.25, 10));
    EXPECT_EQ(e.lat, PlanetCoord(0, 1, 0.25, -1));
    EXPECT_EQ(e.r, PlanetCoord(0, 2, 0.25, 3));
}

}  // namespace
}  // namespace tavrel

namespace tavrel {
namespace {

// The Earth a quarter of a day either side, more than the light time of Pluto: the third-order
// term left out stays near 1e-9, a ten-thousandth of the series' own precision.
TEST(PlanetMotion, GivesTheEarthAQuarterOfADayAway) {
    // The motion is built once at t and evaluated up to a quarter of a day either side (days /
    // 36525 centuries). It must stay within 2e-9 of the full series.
    for (double t = -4; t < 2; t += 0.0731) {
        for (int c = 0; c < 3; ++c) {
            const PlanetCoordMotion m = PlanetMotion(0, c, t);
            for (double days : {0.0, -0.25, 0.25, -0.01}) {
                const double at = t + days / 36525;
                EXPECT_NEAR(m.At(at), PlanetCoord(0, c, at, -1), 2e-9)
                    << c << ' ' << t << ' ' << days;
            }
        }
    }
}

TEST(EarthMotionAt, CollectsTheEarthsThreeCoordinates) {
    // EarthMotionAt must give exactly what three separate PlanetMotion calls for body 0 give at
    // the same instant.
    const TSpherical e = EarthMotionAt(0.25).At(0.25 - 1e-6);
    EXPECT_EQ(e.lon, PlanetMotion(0, 0, 0.25).At(0.25 - 1e-6));
    EXPECT_EQ(e.lat, PlanetMotion(0, 1, 0.25).At(0.25 - 1e-6));
    EXPECT_EQ(e.r, PlanetMotion(0, 2, 0.25).At(0.25 - 1e-6));
}

}  // namespace
}  // namespace tavrel
