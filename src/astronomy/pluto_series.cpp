#include "astronomy/pluto_series.h"

#include "astronomy/constants.h"
#include "astronomy/cosines.h"
#include "astronomy/tables/pluto_table.h"

namespace tavrel {
namespace {

constexpr double kC0 = PI_VALUE / 180 / 100000;

// The nine series in doubles, a column for each part of a term and the phase C c0 worked out
// once: the loops below read them without conversions and vectorise.
struct PlutoColumns {
    int length[9] = {};
    double a[9][PLUTO_SERIES_SLOT] = {};
    double b[9][PLUTO_SERIES_SLOT] = {};
    double phase[9][PLUTO_SERIES_SLOT] = {};
};

PlutoColumns MakeColumns() {
    PlutoColumns columns;
    for (int i = 0; i < 9; ++i) {
        int& n = columns.length[i];
        for (const PlutoTerm* term = PlutoSeries[i]; term->a != PLUTO_TERMINATOR; ++term, ++n) {
            columns.a[i][n] = static_cast<double>(term->a);
            columns.b[i][n] = static_cast<double>(term->b);
            columns.phase[i][n] = static_cast<double>(term->c) * kC0;
        }
    }
    return columns;
}

}  // namespace

TRectangular PlutoCoord(double t) {
    static const PlutoColumns columns = MakeColumns();
    // x runs from −1 to +1 over 2185000 days starting 1825394.5 days before J2000.
    const double x = -1 + 2 * (t * 36525 + 1825394.5) / 2185000;
    const double bigT = t / 1e8;
    double arg[PLUTO_SERIES_SLOT];
    double s[PLUTO_SERIES_SLOT];
    double r[3] = {0, 0, 0};
    for (int i = 0; i < 9; ++i) {
        const int n = columns.length[i];
        const double* b = columns.b[i];
        const double* phase = columns.phase[i];
        for (int k = 0; k < n; ++k) arg[k] = b[k] * bigT + phase[k];
        Sines(arg, s, n);
        const double* a = columns.a[i];
        double v = 0;
        for (int k = 0; k < n; ++k) v += a[k] * s[k];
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
