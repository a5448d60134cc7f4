/*
 * Turns a choice of stems and branches into four pillar indices and searches forward from a start
 * year for a moment that carries them. ReadPillars checks the start year and the stem and branch
 * pairs. It derives the month and hour pillars from the year and day stems and stores the set that
 * PillarSearch looks for. PillarSearch depends on searchPillars and startYear from a successful
 * ReadPillars, and HandOver passes on the moment it found.
 */
#include "pillars/pillar_search.h"

#include <cmath>
#include <cstdio>

#include "calendar/display_year.h"
#include "platform/cycles.h"

namespace tavrel {

namespace {

// List indices start at 甲 and 子, one past the stem and branch numbering, which starts at 癸 and 亥.
int StemNumber(int listIndex) { return (listIndex + 1) % 10; }
int BranchNumber(int listIndex) { return (listIndex + 1) % 12; }

// The stem number counted 1 … 10, with 6 … 10 folded onto 1 … 5 (甲/己, 乙/庚 … 戊/癸).
int StemPair(int number) {
    int c = Mod(number, 10);
    if (c == 0) c = 10;
    return c < 6 ? c : c - 5;
}

}  // namespace

PillarChoice PresetChoice(const std::array<std::uint8_t, 4>& stored) {
    // The inverse of StemNumber and BranchNumber: one is taken off each number to get the list
    // index.
    const auto stem = [](int n) { return (n % 10 + 9) % 10; };
    const auto branch = [](int n) { return (n % 12 + 11) % 12; };
    return {stem(stored[0]), branch(stored[0]), branch(stored[1]),
            stem(stored[2]), branch(stored[2]), branch(stored[3])};
}

int MonthPillarOf(int yearNumber, int monthBranch) {
    const int m = (monthBranch + 10) % 12;  // 寅 = 0
    // The 寅 month's stem is 2 × pair + 1: a 甲 year (stem 1) gives 3, 丙, so its 寅 month is 丙寅.
    const int stem = (m + (2 * StemPair(yearNumber) + 1) % 10) % 10;
    return MYiDateEx::GanzhiIndex(stem, BranchNumber(monthBranch));
}

int HourPillarOf(int dayNumber, int hourBranch) {
    // The 子 hour's stem is 2 × pair − 1: a 甲 day gives 1, so its 子 hour is 甲子, and later hours
    // count on from it.
    const int stem = ((2 * StemPair(dayNumber) - 1) % 10 + hourBranch) % 10;
    return MYiDateEx::GanzhiIndex(stem, BranchNumber(hourBranch));
}

bool MPillarSearch::ReadStemBranch(int stemIndex, int branchIndex, std::string_view word,
                                   int& number) {
    const int s = StemNumber(stemIndex);
    const int b = BranchNumber(branchIndex);
    // A stem and a branch of unequal parity never meet in the sixty-pillar cycle.
    if (s % 2 != b % 2) {
        lastError = "不存在这个" + std::string(word) + "柱！";
        lastErrorCaption = kInvalidPillarCaption;
        return false;
    }
    number = MYiDateEx::GanzhiIndex(s, b);
    return true;
}

bool MPillarSearch::ReadPillars(std::string_view startYearText, const PillarChoice& choice) {
    const int y = ReadYearField(startYearText, kUnreadableStartYear);
    if (y < -4713 || y > 9999 || y == 0) {
        lastError = kStartYearMessage;
        lastErrorCaption = kStartYearCaption;
        return false;
    }
    found = false;
    FourPillars pillars{};
    if (!ReadStemBranch(choice.yearStem, choice.yearBranch, "年", pillars[0])) return false;
    pillars[1] = MonthPillarOf(pillars[0], choice.monthBranch);
    if (!ReadStemBranch(choice.dayStem, choice.dayBranch, "日", pillars[2])) return false;
    pillars[3] = HourPillarOf(pillars[2], choice.hourBranch);
    searchPillars = pillars;
    startYear = CalendarYearOf(y);
    return true;
}

bool MPillarSearch::PillarSearch() {
    const auto [Y, M, D, H] = searchPillars;
    const int b = M % 12;
    const int g = b <= 1 ? b + 11 : b - 1;  // Gregorian month of the month's opening jie
    const int h = H % 12 == 0 ? 11 : H % 12 - 1;
    found = false;
    // Moments past 9999 lie outside the calendar: such a search finds nothing.
    for (int a = startYear + Mod(Y - startYear - 6897, 60); a <= 9999 && !found; a += 60) {
        // The 丑 month opens with its 节 in January, after the Gregorian year in which the pillar
        // year began.
        const int year = g == 1 ? a + 1 : a;
        const TDateRec jie = calendar_.TermTime(year, g, true);
        const TDateRec nextJie =
            g == 12 ? calendar_.TermTime(year + 1, 1, true) : calendar_.TermTime(year, g + 1, true);
        // The month runs between the exact instants of its 节, as the pillars reckon it.
        const double T1 = calendar_.TermInstant(year, g, true);
        const double T2 = g == 12 ? calendar_.TermInstant(year + 1, 1, true)
                                  : calendar_.TermInstant(year, g + 1, true);
        const double J1 = MYiDateEx::JdOfDate({jie.year, jie.month, jie.day, 12, 30});
        const double J2 = MYiDateEx::JdOfDate({nextJie.year, nextJie.month, nextJie.day, 12, 30});
        // Whole days from the first 节 day of the month to the next one. The day pillar may fall on
        // any of them, the last included.
        const int n = static_cast<int>(std::floor(J2 - J1));
        const int d0 = MYiDateEx::DayGanzhi(MYiDateEx::DateOfJd(J1));
        const int k = Mod(D - d0, 60);
        if (k <= n) {
            // Midnight of the term day, k days on, at the even hour opening the hour branch.
            const double t = J1 - 0.5208333333333334 + k + 2.0 * h / 24;
            // The 节 days are split between two months, so the candidate hour must lie inside the
            // exact interval.
            if (T1 <= t && t < T2) {
                const TDateRec moment = MYiDateEx::DateOfJd(t);
                // A moment past year 9999 ends the search with nothing found.
                if (moment.year > 9999) break;
                foundMoment = moment;
                foundMoment.minute = 0;
                found = true;
            }
        }
    }
    if (!found) {
        resultText = kNotFoundText;
        return false;
    }
    char line[96];
    std::snprintf(line, sizeof line, "%d年 %d月 %d日 %d时 %d分", DisplayYearOf(foundMoment.year),
                  foundMoment.month, foundMoment.day, foundMoment.hour, 0);
    // Appended to resultText; only a failed search replaces it.
    resultText += "符合四柱：\r\n" + std::string(line) + "\r\n\r\n";
    return true;
}

PillarHandOver MPillarSearch::HandOver(bool male) const {
    return {DisplayYearOf(foundMoment.year),
            foundMoment.month,
            foundMoment.day,
            foundMoment.hour,
            0,
            male};
}

}  // namespace tavrel
