// The terms of every year of the range, walked as one chain from the first year to the last.

#include <gtest/gtest.h>

#include <vector>

#include "astronomy/constants.h"
#include "astronomy/delta_t.h"
#include "astronomy/sun_moon_events.h"
#include "astronomy/time_scales.h"
#include "calendar/lunar_calendar.h"

namespace tavrel {
namespace {

// The year's terms searched the plain way: every passage of 285° + 15° j near the year whose
// instant lies inside it, each one from the full inversion.
std::vector<TermEntry> TermsSearchedIn(int year) {
    std::vector<TermEntry> found;
    for (int j = -6; j < 30; ++j) {
        const double W = TWO_PI * ((year - 2000) + 1) + (j * 15 - 75) * PI_VALUE / 180;
        const double d = SunLongitudeTime(W) * 36525;
        const TDateRec date = DateOfJd(d + 2451545 - DeltaT(d) + BEIJING_OFFSET);
        if (date.year == year) found.push_back({date, (j % 24 + 24) % 24});
    }
    return found;
}

std::vector<TermEntry> WithoutClosingEntry(std::vector<TermEntry> terms) {
    EXPECT_FALSE(terms.empty());
    if (!terms.empty()) {
        EXPECT_EQ(terms.back().date.year, -5000);
        terms.pop_back();
    }
    return terms;
}

// Every year lists its terms in order, the list of one year goes on where the year before
// ended, and no year lists a term outside itself; so every term of the range is listed once.
// A year has 24 terms; 23 or 25 where a term lies at the turn of the year and the leap days
// move it from one side to the other, and 23 in 1582, which lost ten days to the reform.
TEST(YearTerms, EveryYearOfTheRangeListsItsTermsAsOneChain) {
    MYiDateEx calendar;
    int previousLast = -1;
    for (int year = -4712; year <= 9999; ++year) {
        const std::vector<TermEntry> terms = WithoutClosingEntry(calendar.YearTerms(year));
        ASSERT_GE(terms.size(), 23u) << year;
        ASSERT_LE(terms.size(), 25u) << year;
        for (size_t i = 0; i < terms.size(); ++i) {
            ASSERT_EQ(terms[i].date.year, year) << year;
            if (i > 0) {
                ASSERT_EQ(terms[i].index, (terms[i - 1].index + 1) % 24) << year;
            }
        }
        if (previousLast >= 0) {
            ASSERT_EQ(terms.front().index, (previousLast + 1) % 24) << year;
        }
        previousLast = terms.back().index;
    }
}

TEST(YearTerms, AgreeWithTheTermsSearchedInTheYear) {
    MYiDateEx calendar;
    // The range ends, the drift years 833 … 1582, the reform, the ΔT years near 9999 and a
    // sample between them.
    std::vector<int> years = {-4712, -4711, -3448, -3447, 832,  833,  936,  937,  1200,
                              1582,  1583,  2024,  9244,  9245, 9988, 9989, 9998, 9999};
    for (int year = -4700; year < 10000; year += 487) years.push_back(year);
    for (int year : years) {
        EXPECT_EQ(WithoutClosingEntry(calendar.YearTerms(year)), TermsSearchedIn(year)) << year;
    }
}

}  // namespace
}  // namespace tavrel
