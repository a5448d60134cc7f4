#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "astronomy/time_scales.h"
#include "chart/age_limits.h"
#include "chart/chart_records.h"
#include "chart/chart_request.h"
#include "chart/load_settings.h"
#include "platform/shown_text.h"
#include "records/case_events.h"
#include "research/rectification_rules.h"

namespace tavrel {

// Candidate birth times: offsets in minutes from the given clock time, every `step` minutes
// from `from` to `to`. The birth entry keeps hours and minutes, so a step is whole minutes.
struct TScanWindow {
    int from = -120;
    int to = 120;
    int step = 1;
};

// Limits of a scan the engine holds to, whatever asks for it.
inline constexpr int kLongestScanMinutes = 24 * 60;

// How far a scan on another thread has come, and the flag that stops it: a window polls `done`
// against `total` and sets `cancelled`; the scan then stops at its next candidate or shuffle.
struct TScanProgress {
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    std::atomic<bool> cancelled{false};
};

// What a rectification needs of one candidate's cast, kept so scoring needs no engine.
struct TCandidateChart {
    TDateRec clock{};    // the birth entry's clock at this candidate
    int offset = 0;      // minutes from the given time
    bool cast = false;   // false: the engine refused this time, see reason
    std::string reason;  //
    bool male = true;
    int lifePalace = 0;  // palace index of 命宫
    int hourPillar = 0;  // sexagenary indexes
    int dayPillar = 0;
    int pillarYear = 0;  // of nominal age 1
    double birthJd = 0;  // Beijing time
    TDateRec beijing{};  // the birth on the Beijing clock, whose birthdays start annual charts
    // Edges of the age-limit rows: row r (0 the childhood limit) runs limitEdges[r] … [r + 1].
    std::array<double, kAgeLimitRows + 1> limitEdges{};
    // The ten luck cycles: cycle i runs luckEdges[i] … [i + 1] under pillar luckPillars[i].
    std::array<double, 11> luckEdges{};
    std::array<int, 10> luckPillars{};
    std::array<std::uint8_t, kStarCount> natalPalace{};  // palace index of each natal star
};

// The candidates of a window cast in full on worker threads, with the palaces of the stars in
// the annual charts of every year from the birth to `lastJd` for each candidate.
class CRectificationCharts {
  public:
    // False with `error` when the given birth cannot be cast; a candidate that cannot be cast
    // is kept with cast = false. `threads` 0: every core. With `progress`, each candidate cast
    // counts one done; once it is cancelled the rest are left uncast and the result is not to
    // be used.
    bool Cast(const TChartRequest& birth, const TChartConfiguration& configuration,
              const TScanWindow& window, double lastJd, unsigned threads, std::string& error,
              TScanProgress* progress = nullptr);

    const std::vector<TCandidateChart>& Candidates() const { return candidates_; }
    // Birth of the given time (Beijing time).
    double GivenBirthJd() const { return givenBirthJd_; }
    // The given time as a solar reading of the entry's clock.
    const TDateRec& GivenClock() const { return givenClock_; }
    // The year of the year pillar at a Beijing-time Julian day within the cast years.
    int PillarYearAt(double jd) const;
    // Palace index of `star` in candidate `c`'s annual chart of `year` (the one starting on its
    // birthday that year); -1 when the years cast do not hold it or it lies beyond the limits.
    int AnnualPalace(std::size_t c, int year, int star) const {
        const std::size_t y = static_cast<std::size_t>(year - firstYear_);
        if (year < firstYear_ || y >= annualOf_.size()) return -1;
        return annualPalaces_[annualOf_[y][c]][static_cast<std::size_t>(star)];
    }
    // Casts of annual charts the scan made, for the benchmark and tests.
    std::size_t AnnualCasts() const { return annualCasts_; }

  private:
    // Julian day (Beijing time) of candidate `c`'s birthday in `year`.
    double BirthdayJd(std::size_t c, int year) const;

    using Palaces = std::array<std::int8_t, kStarCount>;
    std::vector<TCandidateChart> candidates_;
    std::vector<TChartRequest> requests_;
    double givenBirthJd_ = 0;
    TDateRec givenClock_{};
    int firstYear_ = 0;
    std::vector<double> springs_;  // 立春 of firstYear_ - 1 on
    // By year from firstYear_, then by candidate: the index of its palaces in annualPalaces_.
    std::vector<std::vector<std::uint16_t>> annualOf_;
    std::vector<Palaces> annualPalaces_;
    std::size_t annualCasts_ = 0;
};

// An event dated for scoring.
struct TScoredEvent {
    double jd = 0;     // Beijing time, noon when the time of day is not known
    std::string date;  // as the hits write it
    std::string kind;
};

// One technique pointing an event at its matter for one candidate.
struct TTimingHit {
    std::uint16_t event = 0;
    std::uint8_t technique = 0;  // TimingTechnique
    std::int8_t palace = -1;     // palace number the technique lands in
    std::uint16_t stars = 0;  // bits of the stars met (流年宫, 流年主: annual; 限星: natal)
    std::int8_t lord = -1;    // the matter palace's lord (流年主)
    std::int8_t pillar = -1;  // the luck pillar (大运)
    std::int8_t god = -1;     // its ten god
    std::int16_t points = 0;
    friend bool operator==(const TTimingHit&, const TTimingHit&) = default;
};

// The score of candidate `c` for the events under the rules; the hits are appended when asked.
// Events whose kind has no rule score nothing.
int ScoreCandidate(const TRectificationRules& rules, const CRectificationCharts& charts,
                   std::size_t c, const std::vector<TScoredEvent>& events,
                   std::vector<TTimingHit>* hits);

// The hit in words: "2008-05-01 婚姻：行限在妻妾宫 +3".
ShownText HitText(const TTimingHit& hit, const std::vector<TScoredEvent>& events, bool male);

// Neighbouring candidates with the same hits, ranked.
struct TCandidateInterval {
    std::size_t first = 0;  // candidate indexes, both in the interval
    std::size_t last = 0;
    int score = 0;
    // The score plus the binary logarithm of the interval's width in minutes, what ranks it:
    // a point counts as doubling the odds of a time, and twice the minutes hold the true time
    // twice as often, so an interval's share of the odds goes as its width times 2^score.
    double standing = 0;
    std::vector<TTimingHit> hits;
};

struct TRectificationRanking {
    std::vector<int> scores;                    // by candidate, -1 where not cast
    std::vector<TCandidateInterval> intervals;  // best first: standing, then time
    int top = 0;     // the highest score of any candidate, which shuffles must reach
    double gap = 0;  // the best interval's standing over the next one's; 0 with a single one
    // The best two intervals share no life palace and have the same hits of the limits,
    // the small limit and the luck pillars: only the annual charts tell them apart. The limits
    // follow the Sun's degree and the small limit the age, so no event's date at a limit's
    // edge speaks for one life palace or the other.
    bool sameTiming = false;
};

TRectificationRanking RankCandidates(const TRectificationRules& rules,
                                     const CRectificationCharts& charts,
                                     const std::vector<TScoredEvent>& events);

// How many of `shuffles` shuffles of the events' dates (each kind kept, each date drawn anew
// between the given birth and `lastJd`) give some candidate a score of at least `best`. With
// `progress`, each shuffle scored counts one done; a cancelled count is not to be used.
int LuckyShuffles(const TRectificationRules& rules, const CRectificationCharts& charts,
                  const std::vector<TScoredEvent>& events, int best, int shuffles,
                  std::uint64_t seed, double lastJd, unsigned threads,
                  TScanProgress* progress = nullptr);

// The scored event of a case event: its Julian day (noon when the time of day is not known).
TScoredEvent ScoredEventOf(const TCaseEvent& event);

// What a practitioner must keep in mind reading a ranking.
inline constexpr std::string_view kRectificationCaveat =
    "此结果只为候选时间排名，不能证明哪一个是真实的出生时间。命宫与时柱一两个小时才变一次，"
    "而限运的起止日期每差出生时间 12 分钟只移动约一天，所以只有靠近某一限运交界的事件才能分辨"
    "几分钟之差。";

}  // namespace tavrel
