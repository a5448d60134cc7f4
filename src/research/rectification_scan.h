#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "research/rectification.h"

namespace tavrel {

// A rectification as a practitioner asks for it: a birth with its events, the rules, the
// candidate window and the shuffles of the luck figure.
struct TRectificationInput {
    TChartRequest birth;
    TChartConfiguration configuration = DefaultChartConfiguration();
    std::vector<TCaseEvent> events;
    TRectificationRules rules;
    TScanWindow window;
    int shuffles = 200;
    std::uint64_t seed = 1;
    double todayJd = 0;  // Beijing time; events after it are refused
    unsigned threads = 0;
};

struct TRectificationReport {
    CRectificationCharts charts;
    std::vector<TScoredEvent> events;
    TRectificationRanking ranking;
    int shuffles = 0;
    int lucky = 0;                    // shuffles scoring at least the best interval
    std::vector<ShownText> warnings;  // events not scored, a single event
    bool inputRefused = false;        // Rectify failed on the input, not on a cast
};

// Checks the input, casts the candidates, ranks them and counts the lucky shuffles. False with
// `error` for a window or step out of bounds, no events, an event before the birth's date or
// after today, no event whose kind the rules score, or a birth that cannot be cast.
bool Rectify(const TRectificationInput& input, TRectificationReport& report, ShownText& error);

// The share of lucky shuffles, 0 … 1; 1 without shuffles.
double LuckShare(const TRectificationReport& report);

}  // namespace tavrel
