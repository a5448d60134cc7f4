#include "astronomy/moon_series.h"

#include <algorithm>
#include <cmath>

#include "astronomy/constants.h"
#include "astronomy/cosines.h"
#include "astronomy/tables/moon_table.h"

namespace tavrel {
namespace {

constexpr int kPowers = 4;
constexpr int kTermSize = 6;

// The mean longitude W1 plus the general precession in longitude, in arcseconds. The series
// count longitude from the J2000 departure point on the ecliptic of date; the precession
// brings it to the mean equinox of date.
double MeanLongitudeOfDate(double t) {
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    const double t5 = t4 * t;
    double v = (3.81034409 + 8399.684730072 * t - 3.319e-5 * t2 + 3.11e-8 * t3 - 2.033e-10 * t4) *
               RAD_ARCSEC;
    v += 5028.792262 * t + 1.1124406 * t2 + 0.00007699 * t3 - 0.000023479 * t4 - 0.0000000178 * t5;
    // A quadratic fit keeps the longitude on the long-range ephemeris after the year 3000.
    const double tx = t - 10;
    if (tx > 0) v += -0.866 + 1.43 * tx + 0.054 * tx * tx;
    return v;
}

// Σ A cos(B + C t + D t2 + E t3 + F t4) over the terms (A … F) in [0, end) of s, a chunk of
// cosines at a time so that they vectorise.
double SeriesSum(const double* s, int end, double t, double t2, double t3, double t4) {
    constexpr int kChunk = 64;
    double x[kChunk];
    double c[kChunk];
    double sum = 0;
    for (int k = 0; k < end; k += kTermSize * kChunk) {
        const double* term = s + k;
        // A part of a term still counts as the whole term.
        const int m = std::min(kChunk, (end - k + kTermSize - 1) / kTermSize);
        for (int i = 0; i < m; ++i) {
            const double* a = term + kTermSize * i;
            x[i] = a[1] + a[2] * t + a[3] * t2 + a[4] * t3 + a[5] * t4;
        }
        Cosines(x, c, m);
        for (int i = 0; i < m; ++i) sum += term[kTermSize * i] * c[i];
    }
    return sum;
}

}  // namespace

double MoonCoord(int coordinate, double t, int n) {
    if (coordinate < 0 || coordinate > 2) return 0;
    double v = coordinate == 0 ? MeanLongitudeOfDate(t) : 0;
    const double t2 = t * t / 1e4;
    const double t3 = t * t * t / 1e8;
    const double t4 = t * t * t * t / 1e8;
    const int* lengths = MoonSeriesLength[coordinate];
    // The cut is counted in doubles (six per term), in double so that no n overflows.
    const double wanted = n < 0 ? lengths[0] : 6.0 * n;
    double tp = 1;
    for (int p = 0; p < kPowers; ++p, tp *= t) {
        const int length = lengths[p];
        double end = std::floor(wanted * length / lengths[0] + 0.5);
        if (p > 0) end += kTermSize;
        const int last = end >= length ? length : static_cast<int>(end);
        v += SeriesSum(MoonSeries[coordinate][p], last, t, t2, t3, t4) * tp;
    }
    return coordinate == 2 ? v : v / RAD_ARCSEC;
}

TSpherical MoonCoords(double t, int nL, int nB, int nR) {
    return {MoonCoord(0, t, nL), MoonCoord(1, t, nB), MoonCoord(2, t, nR)};
}

}  // namespace tavrel
