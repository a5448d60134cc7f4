#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/shown_text.h"
#include "research/rectification_scan.h"

namespace tavrel {

// The life palaces and the hour pillars an interval spans, in order.
struct TIntervalCharts {
    std::vector<std::string> lifePalaces;
    std::vector<std::string> hourPillars;
};

TIntervalCharts IntervalChartsOf(const TRectificationReport& report,
                                 const TCandidateInterval& interval);

// "第 1 名  1962-08-14 10:51 — 11:19  得分 16  命宫在卯 时柱庚午", the end's date only when the
// interval passes midnight.
ShownText IntervalHeading(const TRectificationReport& report, std::size_t rank);

// The heading and a line for each hit, indented, each line ending in "\n".
ShownText IntervalText(const TRectificationReport& report, std::size_t rank);

// "第 1 名比第 2 名高 1.3 分（计入宽度…）", without a line end; empty with fewer than two
// intervals.
std::string GapText(const TRectificationRanking& ranking);

// How many shuffles reached the best score, and the share; empty without shuffles.
std::string LuckText(const TRectificationReport& report);

}  // namespace tavrel
