#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "research/rectification.h"

namespace tavrel {

class CZxChina;

// Where the candidates lie: around the given time, over its double hour (时辰), or its day.
enum class ScanWindowKind { kAround, kShichen, kDay };

// The candidate window in minutes from the given clock time of `given`, a cast of the birth:
// `around` minutes either side, the double hour on the clock the hour pillar is read on (from
// its odd hour), or the given date from 00:00 to 23:59; it starts on a multiple of `step`.
TScanWindow ScanWindowOf(ScanWindowKind kind, int around, int step, const CZxChina& given);

// What the user chose for a scan; the defaults are the command line's.
struct TRectificationChoice {
    ScanWindowKind kind = ScanWindowKind::kAround;
    int around = 120;  // minutes either side, for kAround
    int step = 1;      // minutes
    int shuffles = 200;
};

struct TRectificationInput;

// The rectification of a birth with its events: the rules of the file at `rulesPath`, the
// candidates the choice gives around the entered time, events after today refused. False with
// `error` when the rules are refused or the birth cannot be cast; the events are checked by
// Rectify.
bool PrepareRectification(const std::string& rulesPath, const TChartConfiguration& configuration,
                          const TChartRequest& birth, std::vector<TCaseEvent> events,
                          const TRectificationChoice& choice, TRectificationInput& input,
                          std::string& error);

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
    TScanProgress* progress = nullptr;  // counts candidates and shuffles, and stops the scan
};

struct TRectificationReport {
    CRectificationCharts charts;
    std::vector<TScoredEvent> events;
    TRectificationRanking ranking;
    int shuffles = 0;
    int lucky = 0;                    // shuffles scoring at least the best interval
    std::vector<ShownText> warnings;  // events not scored, a single event
    bool inputRefused = false;        // Rectify failed on the input, not on a cast
    bool cancelled = false;           // the scan was stopped through its progress
};

// Checks the input, casts the candidates, ranks them and counts the lucky shuffles. False with
// `error` for a window or step out of bounds, no events, an event before the birth's date or
// after today, no event whose kind the rules score, or a birth that cannot be cast; false with
// `cancelled` set when the scan was stopped.
bool Rectify(const TRectificationInput& input, TRectificationReport& report, ShownText& error);

// The default scan of a birth and its events (±2 hours at a minute, 200 shuffles), as a printed
// report shows it; null with `problem` when the rules, the birth or the events are refused.
std::shared_ptr<const TRectificationReport> DefaultRectification(
    const std::string& rulesPath, const TChartConfiguration& configuration,
    const TChartRequest& birth, const std::vector<TCaseEvent>& events, ShownText& problem);

// The share of lucky shuffles, 0 … 1; 1 without shuffles.
double LuckShare(const TRectificationReport& report);

}  // namespace tavrel
