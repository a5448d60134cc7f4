#include "astronomy/pluto_series.h"

#include <array>

#include "astronomy/constants.h"
#include "astronomy/cosines.h"
#include "astronomy/tables/pluto_table.h"

namespace tavrel {
namespace {

// The number of terms before each series' terminator, so that the loops below know their
// lengths in advance and vectorise.
std::array<int, 9> SeriesLengths() {
    std::array<int, 9> lengths{};
    for (int i = 0; i < 9; ++i) {
        while (PlutoSeries[i][lengths[i]].a != PLUTO_TERMINATOR) ++lengths[i];
    }
    return lengths;
}

}  // namespace

TRectangular PlutoCoord(double t) {
    static const std::array<int, 9> lengths = SeriesLengths();
    // x runs from −1 to +1 over 2185000 days starting 1825394.5 days before J2000.
    const double x = -1 + 2 * (t * 36525 + 1825394.5) / 2185000;
    const double bigT = t / 1e8;
    const double c0 = PI_VALUE / 180 / 100000;
    double arg[PLUTO_SERIES_SLOT];
    double s[PLUTO_SERIES_SLOT];
    double r[3] = {0, 0, 0};
    for (int i = 0; i < 9; ++i) {
        const PlutoTerm* terms = PlutoSeries[i];
        const int n = lengths[i];
        for (int k = 0; k < n; ++k) {
            arg[k] = static_cast<double>(terms[k].b) * bigT + static_cast<double>(terms[k].c) * c0;
        }
        Sines(arg, s, n);
        double v = 0;
        for (int k = 0; k < n; ++k) v += static_cast<double>(terms[k].a) * s[k];
        const int q = i % 3;
        if (q == 1) v *= x;
        if (q == 2) v *= x * x;
        r[i / 3] += v / 1e8;
    }
    r[0] += 9.922274 + 0.154154 * x;
    r[1] += 10.016090 + 0.064073 * x;
    r[2] += -3.947474 - 0.042746 * x;
    return {r[0], r[1], r[2]};
}

}  // namespace tavrel
