/*
 * Gives a chart its positions at one Beijing-time instant: SetInstant keeps the UT Julian day and
 * the part of the apparent positions that BodyPosition then reuses for each star. Node, Purple Qi
 * and apogee longitudes are linear in whole days since 1600, and MotionState reads the station
 * table before searching through the cache.
 */
#include "astronomy/astro_calc.h"

#include <cmath>
#include <optional>

#include "astronomy/constants.h"

namespace tavrel {

namespace {

// Reduces to [0, 360) for either sign; for example −30 gives −30 − (−1) × 360 = 330.
double Reduce360(double x) { return x - std::floor(x / 360) * 360; }

double BeijingJd(const TDateRec& r) {
    return JulianDay(r.year, r.month, r.day + (r.hour + r.minute / 60.0) / 24);
}

}  // namespace

void MAstroCalc::SetInstant(const TDateRec& beijing) { SetInstantJd(BeijingJd(beijing)); }

void MAstroCalc::SetInstantJd(double jdBeijing) {
    jd_ = jdBeijing - BEIJING_OFFSET;
    instant_ = ApparentInstantOf(jd_ - 2451545);
}

bool MAstroCalc::BodyPosition(int star, double& lon, double& lat) const {
    if (star < 0 || star >= CHART_STAR_COUNT || STAR_BODY[star] == 0) return false;
    return ApparentPosition(STAR_BODY[star], instant_, lon, lat);
}

double MAstroCalc::RemainderDays() const { return std::trunc(jd_ - JulianDay(1600, 1, 1.0) + 1); }

void MAstroCalc::NodeLongitudes(double& rahu, double& ketu, bool rahuAscending) const {
    // The mean ascending node moves backwards, one turn in 18.6 years.
    double ascending = 301.540314 - Reduce360(RemainderDays() * 0.052953924);
    // The subtraction leaves ascending in (−58.46, 301.54]; one turn added brings it into [0,
    // 360).
    if (ascending < 0) ascending += 360;
    const double descending = Reduce360(ascending + 180);
    rahu = rahuAscending ? ascending : descending;
    ketu = rahuAscending ? descending : ascending;
}

void MAstroCalc::QiAndApogee(double& purpleQi, double& apogee) const {
    const double k = RemainderDays();
    purpleQi = Reduce360(k * 0.035200938 + 85.92762053);
    apogee = Reduce360(k * 0.111365843 + 193.110485);
}

int MAstroCalc::MotionState(int star, const TDateRec& beijing) {
    if (star < 0 || star >= CHART_STAR_COUNT) return 0;
    const int body = STAR_BODY[star];
    if (body == 0 || body > 7) return 0;
    const double g = BeijingJd(beijing);
    // g stays in Beijing time, the scale of both the table and the station lists.
    if (const std::optional<int> state = TabulatedMotion(body, beijing.year, g)) return *state;
    return MotionOfStations(stations_.Get(body, beijing.year - 3), g);
}

}  // namespace tavrel
