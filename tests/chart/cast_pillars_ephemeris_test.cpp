// Twenty births over 1600–2200 cast without error, and their four pillars agree with a count made
// here from first principles: the Sun's apparent longitude and the 立春 instant from the Swiss
// Ephemeris, the day from the Julian day number, the month and hour stems by the 五虎遁 and
// 五鼠遁 rules.

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <string>

#include "chart/zx_china.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

// Builds each test birth either from a solar-term crossing found with the Swiss Ephemeris or from
// a fixed Beijing clock time, casts it with CZxChina, and compares the four pillars with
// Reference. Reference works in Beijing time and converts to UT only for the ephemeris calls. It
// numbers each pillar with 0 = 甲子 internally before shifting to the chart's numbering. The
// ephemeris path is set once before the suite, and swe_close runs once after it.
struct Moment {
    int year, month, day, hour, minute;
};

// The index of the sexagenary cycle as the chart keeps it (1 = 甲子 … 0 = 癸亥) from stem
// 0 = 甲 … 9 and branch 0 = 子 … 11.
int CycleIndex(int stem, int branch) { return (((6 * stem - 5 * branch) % 60 + 60) % 60 + 1) % 60; }

// Gives a remainder in 0 … n−1 even for negative x; for example, Mod(−1, 60) = 59.
int Mod(int x, int n) { return (x % n + n) % n; }

class CastPillarsEphemeris : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // swe_set_ephe_path takes a non-const char pointer, hence the writable array.
        char path[] = "/usr/share/libswe/ephe";
        swe_set_ephe_path(path);
    }
    static void TearDownTestSuite() { swe_close(); }

    static double BeijingJd(const Moment& m) {
        // Gives the Julian day of the Beijing clock reading itself; callers subtract eight hours
        // where UT is needed.
        return swe_julday(m.year, m.month, m.day, m.hour + m.minute / 60.0, SE_GREG_CAL);
    }

    // The Beijing minute `offset` minutes from the instant the Sun reaches `longitude` in `year`.
    static Moment NearTerm(int year, double longitude, int offset) {
        char error[AS_MAXCH] = {};
        const double crossing =
            swe_solcross_ut(longitude, swe_julday(year, 1, 1, 0, SE_GREG_CAL), SEFLG_SWIEPH, error);
        // Adding eight hours and the offset turns the crossing into Beijing time, and the count is
        // then rounded to a whole minute. The half day added here is taken back before swe_revjul.
        const double minutes = std::round((crossing + 8.0 / 24 + offset / 1440.0 + 0.5) * 1440);
        int y = 0, mo = 0, d = 0;
        double hours = 0;
        swe_revjul(minutes / 1440 - 0.5, SE_GREG_CAL, &y, &mo, &d, &hours);
        // Rounding the fractional hours to minutes absorbs floating error, so 10.99999 h becomes
        // 660 minutes, which is 11:00.
        const int total = static_cast<int>(std::lround(hours * 60));
        return {y, mo, d, total / 60, total % 60};
    }

    struct Pillars {
        int year, month, day, hour;
    };

    // Beijing time, the late 子 hour counted to the next day.
    static Pillars Reference(const Moment& m) {
        const double jdBeijing = BeijingJd(m);
        const double jdUt = jdBeijing - 8.0 / 24;
        char error[AS_MAXCH] = {};
        // 立春 is the Sun at 315°, searched from 1 January, so a birth before it still belongs to
        // the previous pillar year.
        const double spring =
            swe_solcross_ut(315, swe_julday(m.year, 1, 1, 0, SE_GREG_CAL), SEFLG_SWIEPH, error);
        const int pillarYear = jdUt < spring ? m.year - 1 : m.year;
        const int yearNumber = Mod(pillarYear - 1984, 60);  // 1984 is 甲子

        double xx[6] = {};
        swe_calc_ut(jdUt, SE_SUN, SEFLG_SWIEPH, xx, error);
        // Counts thirty-degree months from 315°, with 0 as the 寅 month. Adding 720 keeps fmod's
        // argument positive; for example, a Sun at 300° gives 705 mod 360 = 345, which is month
        // 11.
        const int fromTiger = static_cast<int>(std::floor(std::fmod(xx[0] - 315 + 720, 360) / 30));
        // A year stem of 甲 or 己 gives 2, 乙 or 庚 gives 4, and so on around the five pairs.
        const int tigerStem = (yearNumber % 10 % 5 * 2 + 2) % 10;  // 甲己之年丙作首
        // The stem steps with the month from the 寅 month's stem, while the branch starts at 寅 = 2.
        const int month = CycleIndex((tigerStem + fromTiger) % 10, (2 + fromTiger) % 12);

        // floor(jd + 0.5) is the civil day's Julian day number. A birth in the 23:00 hour counts
        // as the next day.
        const long dayNumber = static_cast<long>(std::floor(jdBeijing + 0.5)) + (m.hour == 23);
        // The offset 49 makes JDN 2451545 (1 January 2000) give 5 + 49 = 54, which is stem 4 and
        // branch 6 with 0 = 甲子.
        const int day = static_cast<int>(Mod(static_cast<int>(dayNumber % 60) + 49, 60));
        // Each branch spans two clock hours, with 子 centred on midnight: 23 → 12 % 12 = 0, 0 → 0,
        // 1 → 1, 22 → 11.
        const int hourBranch = (m.hour + 1) / 2 % 12;
        // A day stem of 甲 or 己 starts the 子 hour at 甲 = 0, 乙 or 庚 starts it at 丙 = 2, and so on.
        const int ratStem = day % 10 % 5 * 2;  // 甲己还加甲
        const int hour = CycleIndex((ratStem + hourBranch) % 10, hourBranch);
        // Year and day move from 0 = 甲子 to the chart's 1 = 甲子 … 0 = 癸亥. Month and hour already
        // come from CycleIndex in that numbering.
        return {(yearNumber + 1) % 60, month, (day + 1) % 60, hour};
    }

    static TChartRequest Request(const Moment& m) {
        TChartRequest request;
        request.year = static_cast<int16_t>(m.year);
        request.month = static_cast<int16_t>(m.month);
        request.day = static_cast<int16_t>(m.day);
        request.hour = static_cast<int16_t>(m.hour);
        request.minute = static_cast<int16_t>(m.minute);
        // Zone 8 makes the request's clock reading the Beijing time that Reference assumes.
        request.zone = 8;
        request.isMale = 1;
        request.longitude = 116.4F;
        request.latitude = 39.9F;
        return request;
    }

    static void ExpectPillars(const CZxChina& chart, const Moment& m, const std::string& label) {
        const Pillars want = Reference(m);
        const TTimeBlock& time = chart.Time();
        EXPECT_EQ(time.yearPillar, want.year) << label;
        EXPECT_EQ(time.monthPillar, want.month) << label;
        EXPECT_EQ(time.dayPillar, want.day) << label;
        EXPECT_EQ(time.hourPillar, want.hour) << label;
    }

    testing::TempFolder folder_;
    CZxChina chart_;
    // Read from a set.ini in this test's own temporary folder.
    TChartConfiguration settings_ = LoadSettingsFile(folder_.File("set.ini"));
};

std::string Label(const Moment& m) {
    return std::to_string(m.year) + "-" + std::to_string(m.month) + "-" + std::to_string(m.day) +
           " " + std::to_string(m.hour) + ":" + std::to_string(m.minute);
}

TEST_F(CastPillarsEphemeris, SolarBirths) {
    struct Near {
        int year;
        double longitude;
        int offset;  // minutes; wider where ΔT is least known
    };
    // Each birth lies some minutes before or after a term crossing, where the month pillar
    // changes, and at 315° the year pillar changes too.
    const Near nearTerms[] = {
        {1600, 315, -40}, {1600, 315, 40}, {1700, 345, -30}, {1850, 15, 20},  {1949, 45, -10},
        {1984, 315, -8},  {2024, 315, 8},  {2050, 255, -10}, {2100, 285, 10}, {2199, 225, -40},
    };
    int cast = 0;
    for (const Near& near : nearTerms) {
        const Moment m = NearTerm(near.year, near.longitude, near.offset);
        ASSERT_TRUE(chart_.Cast(Request(m), settings_)) << Label(m) << " " << chart_.lastError();
        ExpectPillars(chart_, m, Label(m));
        ++cast;
    }
    // Several fall in the 23:00 hour, which checks that the chart moves the day and hour pillars
    // to the next day as Reference does.
    const Moment fixed[] = {
        {1650, 7, 15, 23, 30}, {1800, 3, 1, 0, 10},  {2000, 1, 1, 23, 59},  {2150, 12, 31, 23, 5},
        {1900, 1, 31, 12, 0},  {1976, 7, 28, 3, 42}, {2200, 12, 31, 12, 0},
    };
    for (const Moment& m : fixed) {
        ASSERT_TRUE(chart_.Cast(Request(m), settings_)) << Label(m) << " " << chart_.lastError();
        ExpectPillars(chart_, m, Label(m));
        ++cast;
    }
    // Ten term births plus seven fixed ones.
    EXPECT_EQ(cast, 17);
}

TEST_F(CastPillarsEphemeris, LunarBirthsInLeapMonths) {
    struct Lunar {
        Moment lunar;
        Moment solar;  // the published first day of the leap month
    };
    const Lunar births[] = {
        {{2023, 2, 1, 10, 0}, {2023, 3, 22, 10, 0}},
        {{2020, 4, 1, 8, 0}, {2020, 5, 23, 8, 0}},
        {{2017, 6, 1, 20, 0}, {2017, 7, 23, 20, 0}},
    };
    for (const Lunar& birth : births) {
        TChartRequest request = Request(birth.lunar);
        // With the leap flag set, month 2 of 2023 must resolve to 22 March rather than to the
        // ordinary second month.
        request.isLunar = 1;
        request.isLeapMonth = 1;
        ASSERT_TRUE(chart_.Cast(request, settings_))
            << Label(birth.lunar) << " " << chart_.lastError();
        const TDateRec& beijing = chart_.Time().beijingTime;
        // The converted Beijing time keeps the given hour, with minute 0.
        EXPECT_EQ(beijing, (TDateRec{static_cast<int16_t>(birth.solar.year),
                                     static_cast<int16_t>(birth.solar.month),
                                     static_cast<int16_t>(birth.solar.day),
                                     static_cast<int16_t>(birth.solar.hour), 0}));
        EXPECT_EQ(chart_.Request().isLeapMonth, 1);
        EXPECT_EQ(chart_.Time().lunarDate.month, birth.lunar.month);
        EXPECT_EQ(chart_.Time().lunarDate.day, 1);
        // Pillars are checked against the solar date, since Reference works only from the
        // Gregorian calendar.
        ExpectPillars(chart_, birth.solar, Label(birth.solar));
    }
}

}  // namespace
}  // namespace tavrel
