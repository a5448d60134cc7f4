/*
 * Ranks candidate birth minutes by how well their timing techniques match dated events. Cast casts
 * one chart per offset in the window. For every year it also records each candidate's annual-chart
 * star palaces, and casts extra annual charts only where the window's ends disagree. Prepare turns
 * each event into bit masks, years and a remaining-score bound once. ScorePrepared sums rule
 * weights over running limit, limit stars, small limit, luck pillar, annual palace and annual
 * lord. RankCandidates merges neighbours with equal hits into intervals, and LuckyShuffles counts
 * random redatings that reach the best score. Cast must run before any scoring.
 */
#include "research/rectification.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <random>
#include <thread>

#include "calendar/calendar_names.h"
#include "calendar/display_date.h"
#include "chart/palaces.h"
#include "chart/zx_china.h"
#include "pillars/luck_cycles.h"
#include "pillars/ten_gods.h"
#include "platform/cycles.h"
#include "records/case_event_text.h"

namespace tavrel {

namespace {

// Each luck pillar spans ten years, so the eleven luck edges run from the luck start to a hundred
// years after it.
constexpr int kLuckCycleYears = 10;

// The same date and clock some years on, the part of a minute kept.
double YearsLater(double jd, int years) {
    // rest holds the part of jd that DateOfJd does not keep, and it is added back after the year
    // is changed.
    TDateRec date = DateOfJd(jd);
    const double rest = jd - JdOfDate(date);
    date.year = static_cast<int16_t>(date.year + years);
    return JdOfDate(date) + rest;
}

// Index of the span holding t in ascending edges, -1 outside them.
template <std::size_t N>
int SpanOf(const std::array<double, N>& edges, double t) {
    // Spans are half open: t on an inner edge belongs to the span starting there, and t on the
    // last edge is outside. With edges {0, 10, 20}, t = 10 is span 1 and t = 20 is -1.
    if (t < edges.front() || t >= edges.back()) return -1;
    int span = 0;
    while (edges[static_cast<std::size_t>(span) + 1] <= t) ++span;
    return span;
}

bool LeapYear(int year) {
    // Julian rule before 1583, Gregorian from then on: 1500 counts as leap, 1700 does not.
    if (year < 1583) return year % 4 == 0;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A moment within its year as one number, to compare with a birthday: MMDDhhmm.
int InYear(int month, int day, int hour, int minute) {
    // Each field has two decimal digits, so comparing these numbers orders moments within a year.
    // 3 March 08:05 gives 3030805.
    return ((month * 100 + day) * 100 + hour) * 100 + minute;
}

// On the birthday that starts an annual chart the Sun stands where it stood at the birth, and
// Mercury and Venus, never far from it, stand near their natal places: in the annual chart they
// mark no year, and would reward some life palaces for every event whatever its date. The Moon
// goes round the signs every month, so its sign in the annual chart marks the hour the chart
// is cast at, not the year: it would split candidates minutes apart on nothing but that hour.
bool MarksYears(int star) {
    return star != kSun && star != kMoon && star != kMercury && star != kVenus;
}

// What scoring needs of an event, worked out once for every candidate.
struct PreparedEvent {
    // Null when the event's kind has no rule; such an event scores nothing and adds nothing to
    // rest.
    const TEventKindRule* rule;
    std::uint16_t palaces;              // bits of the rule's palace numbers
    std::array<std::uint16_t, 2> gods;  // bits of its ten gods, by sex
    double jd;
    int year;        // calendar year of its Beijing date
    bool leap;       // of that year
    int inYear;      // InYear of its moment
    int pillarYear;  // the year of its year pillar
    int rest;        // the most this event and those after it can score
};

// Palace and god numbers become bits so scoring tests membership with one shift. Each number must
// be below 16 to fit the masks.
std::vector<PreparedEvent> Prepare(const TRectificationRules& rules,
                                   const CRectificationCharts& charts,
                                   const std::vector<TScoredEvent>& events) {
    std::vector<PreparedEvent> prepared;
    prepared.reserve(events.size());
    for (const TScoredEvent& event : events) {
        const TDateRec d = DateOfJd(event.jd);
        const TEventKindRule* rule = rules.Find(event.kind);
        std::uint16_t palaces = 0;
        std::array<std::uint16_t, 2> gods{};
        if (rule != nullptr) {
            for (const int number : rule->palaces)
                palaces |= static_cast<std::uint16_t>(1U << number);
            for (std::size_t sex = 0; sex < 2; ++sex) {
                for (const int god : rule->gods[sex]) {
                    gods[sex] |= static_cast<std::uint16_t>(1U << god);
                }
            }
        }
        prepared.push_back({rule, palaces, gods, event.jd, d.year, LeapYear(d.year),
                            InYear(d.month, d.day, d.hour, d.minute), charts.PillarYearAt(event.jd),
                            0});
    }
    // rest is a suffix sum built from the last event backwards. For three events whose weights
    // total 5, 3 and 2, rest is 10, 5 and 2. ScorePrepared uses it to stop early.
    int rest = 0;
    for (auto e = prepared.rbegin(); e != prepared.rend(); ++e) {
        if (e->rule != nullptr) {
            for (const int weight : e->rule->weights) rest += weight;
        }
        e->rest = rest;
    }
    return prepared;
}

// Copies out of the engine everything scoring needs, so the engine can go on to the next
// candidate.
TCandidateChart Extract(const CZxChina& chart, const TDateRec& clock, int offset) {
    TCandidateChart c;
    c.clock = clock;
    c.offset = offset;
    c.cast = true;
    c.male = chart.Request().isMale != 0;
    const TTimeBlock& time = chart.Time();
    c.lifePalace = chart.Natal().lifePalace.palace;
    c.hourPillar = time.hourPillar;
    c.dayPillar = time.dayPillar;
    c.pillarYear = time.pillarYear;
    c.birthJd = time.jdBeijing;
    c.beijing = time.beijingTime;
    // kAgeLimitRows + 1 edges: the start of every row on the grid's first level plus the end of
    // the last row, searched with SpanOf.
    const TGridLevel& limits = chart.Grid().levels[0];
    for (int r = 0; r < kAgeLimitRows; ++r) {
        c.limitEdges[static_cast<std::size_t>(r)] = limits.rows[static_cast<std::size_t>(r)].start;
    }
    c.limitEdges[kAgeLimitRows] = limits.rows[kAgeLimitRows - 1].end;
    const TFourPillars& pillars = chart.FourPillars();
    // Eleven edges bound ten cycles. Cycle i holds the (i + 1)th luck pillar counted from the
    // month pillar in the luck direction.
    for (int i = 0; i <= 10; ++i) {
        c.luckEdges[static_cast<std::size_t>(i)] =
            YearsLater(pillars.luckStartJd, i * kLuckCycleYears);
    }
    for (int i = 0; i < 10; ++i) {
        c.luckPillars[static_cast<std::size_t>(i)] =
            LuckPillar(time.monthPillar, pillars.luckDirection, i + 1);
    }
    for (int s = 0; s < kStarCount; ++s) {
        c.natalPalace[static_cast<std::size_t>(s)] = chart.Natal().points[s].palace;
    }
    return c;
}

// Runs work(engine, i) for i < count on the engines, one thread each.
template <typename Work>
void OnEngines(std::vector<std::unique_ptr<CZxChina>>& engines, std::size_t count, Work work) {
    std::atomic<std::size_t> next{0};
    const auto run = [&](CZxChina& engine) {
        for (std::size_t i = next++; i < count; i = next++) work(engine, i);
    };
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < engines.size(); ++t)
        workers.emplace_back(run, std::ref(*engines[t]));
    run(*engines.front());
    for (std::thread& worker : workers) worker.join();
}

}  // namespace

double CRectificationCharts::BirthdayJd(std::size_t c, int year) const {
    TDateRec birthday = candidates_[c].beijing;
    birthday.year = static_cast<int16_t>(year);
    // 29 February of a common year falls on 1 March.
    return JdOfDate(DateOfJd(JdOfDate(birthday)));
}

bool CRectificationCharts::Cast(const TChartRequest& birth,
                                const TChartConfiguration& configuration, const TScanWindow& window,
                                double lastJd, unsigned threads, std::string& error,
                                TScanProgress* progress) {
    // Every member is reset first, so a failed cast leaves no candidates and no annual tables from
    // an earlier call.
    candidates_.clear();
    requests_.clear();
    annualOf_.clear();
    annualPalaces_.clear();
    annualCasts_ = 0;
    if (threads == 0) threads = std::max(1U, std::thread::hardware_concurrency());
    std::vector<std::unique_ptr<CZxChina>> engines;
    for (unsigned t = 0; t < threads; ++t) engines.push_back(std::make_unique<CZxChina>());
    CZxChina& first = *engines.front();
    // The given birth is cast first. If it fails, nothing else is tried and the engine's error is
    // returned.
    if (!first.Cast(birth, configuration)) {
        error = first.lastError();
        return false;
    }
    givenBirthJd_ = first.Time().jdBeijing;
    // Candidates are offsets from jdInput. givenBirthJd_, from jdBeijing, sets the first year and
    // the start of LuckyShuffles' dates.
    const double given = first.Time().jdInput;
    givenClock_ = DateOfJd(given);

    // Each candidate as a solar clock reading, so a lunar entry's neighbours need no lunar
    // arithmetic across a day's end.
    for (int offset = window.from; offset <= window.to; offset += window.step) {
        TChartRequest request = birth;
        // Offsets are in minutes, 1440 to a day, so -90 moves the clock back an hour and a half,
        // crossing midnight into the previous date where needed.
        const TDateRec clock = DateOfJd(given + offset / 1440.0);
        request.year = clock.year;
        request.month = clock.month;
        request.day = clock.day;
        request.hour = clock.hour;
        request.minute = clock.minute;
        // The clock is now solar, so the lunar flags are cleared.
        request.isLunar = 0;
        request.isLeapMonth = 0;
        requests_.push_back(request);
        TCandidateChart candidate;
        candidate.clock = clock;
        candidate.offset = offset;
        candidates_.push_back(candidate);
    }
    const auto cancelled = [progress] { return progress != nullptr && progress->cancelled.load(); };
    // Each candidate is written only by the thread that claims its index. After a cancel the
    // remaining candidates keep cast false and no reason.
    OnEngines(engines, requests_.size(), [&](CZxChina& engine, std::size_t i) {
        if (cancelled()) return;
        TCandidateChart& c = candidates_[i];
        if (engine.Cast(requests_[i], configuration)) {
            // Extract builds the whole candidate afresh, so the clock and offset are passed back
            // in.
            c = Extract(engine, c.clock, c.offset);
        } else {
            c.reason = engine.lastError();
        }
        if (progress != nullptr) ++progress->done;
    });

    const MYiDateEx& calendar = first.Calendar();
    // For a birth in 1980 and a last event in 2020: firstYear_ is 1979, lastYear 2021, and springs
    // run 1979 to 2022. That lets PillarYearAt place any jd up to the spring of 2022.
    firstYear_ = DateOfJd(givenBirthJd_).year - 1;
    const int lastYear = std::max<int>(DateOfJd(lastJd).year, firstYear_ + 1) + 1;
    springs_.clear();
    for (int year = firstYear_; year <= lastYear + 1; ++year) {
        springs_.push_back(SpringJd(calendar, year));
    }

    // A star's sign in a year's annual chart changes across the window only where a fast star
    // crosses a sign's edge: the charts at the window's two ends settle most years, and only
    // the years where they differ are split until each part agrees at its ends.
    std::vector<std::size_t> cast;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (candidates_[i].cast) cast.push_back(i);
    }
    // With no cast candidate, or after a cancel, the annual tables stay empty and Cast still
    // reports success.
    if (cast.empty() || cancelled()) return true;
    // Stars left at -1 mean the annual chart failed. beijing - (8 - h) / 24 turns a Beijing jd
    // into a clock h hours east of UTC, so h = -7 moves it 15 hours earlier. The first pass with
    // ZoneHours gives the clock at which ZoneHoursAt is asked, and the second pass uses that
    // answer.
    const auto palacesAt = [&](CZxChina& engine, std::size_t c, int year) {
        Palaces palaces;
        palaces.fill(-1);
        const double beijing = BirthdayJd(c, year);
        const double standardClock = beijing - (8 - engine.ZoneHours()) / 24.0;
        if (engine.CastAnnualChart(beijing - (8 - engine.ZoneHoursAt(standardClock)) / 24.0)) {
            for (int s = 0; s < kStarCount; ++s) {
                palaces[static_cast<std::size_t>(s)] =
                    static_cast<std::int8_t>(engine.AnnualSheet().points[s].palace);
            }
        }
        return palaces;
    };
    // One entry per year from firstYear_ to lastYear; annualOf_ has the same count unless
    // cancelled.
    const int years = lastYear - firstYear_ + 1;
    std::vector<Palaces> low(static_cast<std::size_t>(years));
    std::vector<Palaces> high(static_cast<std::size_t>(years));
    // Only the first and last cast candidates are cast here, on up to two engines in parallel: low
    // holds the first's palaces per year, high the last's.
    std::vector<std::unique_ptr<CZxChina>> ends;
    ends.push_back(std::move(engines.front()));
    if (engines.size() > 1) ends.push_back(std::move(engines[1]));
    OnEngines(ends, cast.size() > 1 ? 2 : 1, [&](CZxChina& engine, std::size_t end) {
        const std::size_t c = end == 0 ? cast.front() : cast.back();
        if (!engine.Cast(requests_[c], configuration)) return;
        for (int y = 0; y < years; ++y) {
            (end == 0 ? low : high)[static_cast<std::size_t>(y)] =
                palacesAt(engine, c, firstYear_ + y);
        }
    });
    // With a single cast candidate both ends are one chart.
    if (cast.size() == 1) high = low;
    // annualCasts_ counts annual charts cast: the end charts here, plus one for each split below.
    annualCasts_ = (cast.size() > 1 ? 2 : 1) * static_cast<std::size_t>(years);
    CZxChina& engine = *ends.front();
    for (int y = 0; y < years && !cancelled(); ++y) {
        const int year = firstYear_ + y;
        // annualOf_[y][c] indexes annualPalaces_; candidates that did not cast keep index 0.
        std::vector<std::uint16_t>& of = annualOf_.emplace_back();
        of.assign(candidates_.size(), 0);
        const auto intern = [&](const Palaces& palaces) {
            annualPalaces_.push_back(palaces);
            return static_cast<std::uint16_t>(annualPalaces_.size() - 1);
        };
        // Parts of `cast` [lo, hi] with their ends' palaces, split where the ends differ.
        struct Part {
            std::size_t lo, hi;
            Palaces atLo, atHi;
        };
        std::vector<Part> parts{{0, cast.size() - 1, low[static_cast<std::size_t>(y)],
                                 high[static_cast<std::size_t>(y)]}};
        // Parts are worked from a stack. When a part's ends agree, every candidate in it takes the
        // ends' palaces. A part of two neighbours gives each its own end. Otherwise the middle is
        // cast and both halves, sharing mid, are pushed. With nine cast candidates and differing
        // ends, the halves are [0, 4] and [4, 8].
        while (!parts.empty()) {
            const Part part = parts.back();
            parts.pop_back();
            if (part.atLo == part.atHi || part.hi - part.lo <= 1) {
                const std::uint16_t lo = intern(part.atLo);
                const std::uint16_t hi = part.atLo == part.atHi ? lo : intern(part.atHi);
                for (std::size_t k = part.lo; k <= part.hi; ++k)
                    of[cast[k]] = k == part.hi ? hi : lo;
                continue;
            }
            const std::size_t mid = (part.lo + part.hi) / 2;
            Palaces atMid;
            atMid.fill(-1);
            // The engine's natal chart is replaced by the middle candidate's before its annual
            // chart is cast. If that fails, atMid stays all -1 and its stars score no annual
            // technique.
            if (engine.Cast(requests_[cast[mid]], configuration)) {
                atMid = palacesAt(engine, cast[mid], year);
                ++annualCasts_;
            }
            parts.push_back({part.lo, mid, part.atLo, atMid});
            parts.push_back({mid, part.hi, atMid, part.atHi});
        }
    }
    return true;
}

int CRectificationCharts::PillarYearAt(double jd) const {
    // springs_[k] is the spring of firstYear_ + k, and upper_bound finds the first spring after
    // jd. A jd between the springs of 1990 and 1991 gives 1990; one before the first spring gives
    // firstYear_ - 1.
    const auto after = std::upper_bound(springs_.begin(), springs_.end(), jd);
    return firstYear_ + static_cast<int>(after - springs_.begin()) - 1;
}

namespace {

// The score of candidate `c`, or some score below `reach` as soon as the events left cannot
// lift it to `reach`.
int ScorePrepared(const CRectificationCharts& charts, std::size_t c,
                  const std::vector<PreparedEvent>& events, std::vector<TTimingHit>* hits,
                  int reach = 0) {
    const TCandidateChart& chart = charts.Candidates()[c];
    int score = 0;
    const auto hit = [&](TTimingHit h, int points) {
        h.points = static_cast<std::int16_t>(points);
        score += points;
        if (hits != nullptr) hits->push_back(h);
    };
    for (std::size_t e = 0; e < events.size(); ++e) {
        const PreparedEvent& event = events[e];
        // rest covers this event and those after it. With score 3, rest 4 and reach 8 the
        // candidate can reach at most 7, so 3 is returned at once.
        if (score + event.rest < reach) return score;
        const TEventKindRule* rule = event.rule;
        if (rule == nullptr) continue;
        // 1 for male, 0 for female; it selects the rule's stars and gods.
        const int sex = chart.male ? 1 : 0;
        const auto weight = [&](TimingTechnique t) {
            return rule->weights[static_cast<std::size_t>(t)];
        };
        const auto matter = [&](int number) { return (event.palaces >> number & 1U) != 0; };
        TTimingHit base;
        base.event = static_cast<std::uint16_t>(e);

        // Row r maps to palace number Mod12(12 - r): row 0 gives 0, row 1 gives 11, row 2 gives
        // 10, counting backwards. An event outside the edges gets -1 and no limit hits.
        const int row = SpanOf(chart.limitEdges, event.jd);
        // The palace number the event's running limit is in.
        const int limit = row >= 0 ? Mod12(12 - row) : -1;
        if (limit >= 0 && weight(TimingTechnique::kRunningLimit) > 0 && matter(limit)) {
            TTimingHit h = base;
            h.technique = static_cast<std::uint8_t>(TimingTechnique::kRunningLimit);
            h.palace = static_cast<std::int8_t>(limit);
            hit(h, weight(TimingTechnique::kRunningLimit));
        }
        // The limit wakes the natal stars of the palace it runs in. Unlike the limit's palace
        // number, which palace holds a star turns with the life palace's sign.
        if (limit >= 0 && weight(TimingTechnique::kLimitStar) > 0) {
            // Palace number to natal palace: with life palace 5 and limit 2, the stars sought are
            // those standing in 3.
            const int sign = Mod12(chart.lifePalace - limit);
            std::uint16_t mask = 0;
            for (const int star : rule->stars[static_cast<std::size_t>(sex)]) {
                if (chart.natalPalace[static_cast<std::size_t>(star)] == sign)
                    mask |= static_cast<std::uint16_t>(1U << star);
            }
            if (mask != 0) {
                TTimingHit h = base;
                h.technique = static_cast<std::uint8_t>(TimingTechnique::kLimitStar);
                h.palace = static_cast<std::int8_t>(limit);
                h.stars = mask;
                hit(h, weight(TimingTechnique::kLimitStar));
            }
        }

        // Counted in pillar years with the birth's own year as 1, so an event before the birth's
        // pillar year scores no small limit.
        const int age = event.pillarYear - chart.pillarYear + 1;
        if (age >= 1 && weight(TimingTechnique::kSmallLimit) > 0) {
            // The palace SmallLimitPalace gives is turned back into a palace number the same way a
            // number is turned into a palace above.
            const int number = Mod12(chart.lifePalace - SmallLimitPalace(chart.lifePalace, age));
            if (matter(number)) {
                TTimingHit h = base;
                h.technique = static_cast<std::uint8_t>(TimingTechnique::kSmallLimit);
                h.palace = static_cast<std::int8_t>(number);
                hit(h, weight(TimingTechnique::kSmallLimit));
            }
        }

        // Events before the luck start, or ten cycles after it, fall outside the edges and score
        // no luck pillar.
        const int cycle = SpanOf(chart.luckEdges, event.jd);
        if (cycle >= 0 && weight(TimingTechnique::kLuckPillar) > 0) {
            const int pillar = chart.luckPillars[static_cast<std::size_t>(cycle)];
            const int god = TenGod(chart.dayPillar, pillar);
            if ((event.gods[static_cast<std::size_t>(sex)] >> god & 1U) != 0) {
                TTimingHit h = base;
                h.technique = static_cast<std::uint8_t>(TimingTechnique::kLuckPillar);
                h.pillar = static_cast<std::int8_t>(pillar);
                h.god = static_cast<std::int8_t>(god);
                hit(h, weight(TimingTechnique::kLuckPillar));
            }
        }

        // The annual chart of the event: the one begun on the last birthday before it.
        const TDateRec& born = chart.beijing;
        // 29 February's birthday falls on 1 March in a common year.
        const bool march = born.month == 2 && born.day == 29 && !event.leap;
        const int birthday =
            InYear(march ? 3 : born.month, march ? 1 : born.day, born.hour, born.minute);
        // With a birthday of 10 August 06:00, an event on 1 March 2000 belongs to the 1999 chart.
        // An event on 10 August 2000 at 06:00 or later belongs to 2000.
        const int year = event.year - (birthday > event.inYear ? 1 : 0);
        // Each technique counts once an event: the first palace of the matter that the annual
        // chart's signifying stars stand in, with every star there.
        std::array<std::uint16_t, 12> starsIn{};
        for (const int star : rule->stars[static_cast<std::size_t>(sex)]) {
            const int palace = charts.AnnualPalace(c, year, star);
            if (palace >= 0 && MarksYears(star)) {
                starsIn[static_cast<std::size_t>(palace)] |= static_cast<std::uint16_t>(1U << star);
            }
        }
        if (weight(TimingTechnique::kAnnualPalace) > 0) {
            // Only the first palace in the rule's order that holds any annual star scores, so that
            // order decides which palace the hit names.
            for (const int number : rule->palaces) {
                const std::uint16_t mask =
                    starsIn[static_cast<std::size_t>(Mod12(chart.lifePalace - number))];
                if (mask == 0) continue;
                TTimingHit h = base;
                h.technique = static_cast<std::uint8_t>(TimingTechnique::kAnnualPalace);
                h.palace = static_cast<std::int8_t>(number);
                h.stars = mask;
                hit(h, weight(TimingTechnique::kAnnualPalace));
                break;
            }
        }
        // May score in the same event as the annual palace, once as well. The lord is looked up
        // from the matter palace and its natal place taken from the candidate.
        if (weight(TimingTechnique::kAnnualLord) > 0) {
            for (const int number : rule->palaces) {
                const int palace = Mod12(chart.lifePalace - number);
                const int lord = PalaceLord(palace);
                const int lordPalace = chart.natalPalace[static_cast<std::size_t>(lord)];
                // A lord in the matter's own palace is met by the technique above.
                if (lordPalace == palace) continue;
                const std::uint16_t mask = starsIn[static_cast<std::size_t>(lordPalace)];
                if (mask == 0) continue;
                TTimingHit h = base;
                h.technique = static_cast<std::uint8_t>(TimingTechnique::kAnnualLord);
                h.palace = static_cast<std::int8_t>(number);
                h.lord = static_cast<std::int8_t>(lord);
                h.stars = mask;
                hit(h, weight(TimingTechnique::kAnnualLord));
                break;
            }
        }
    }
    return score;
}

}  // namespace

int ScoreCandidate(const TRectificationRules& rules, const CRectificationCharts& charts,
                   std::size_t c, const std::vector<TScoredEvent>& events,
                   std::vector<TTimingHit>* hits) {
    // Prepares the events on every call; RankCandidates prepares them once for all candidates.
    return ScorePrepared(charts, c, Prepare(rules, charts, events), hits);
}

namespace {

// The stars of a mask: 罗喉、计都.
std::string StarList(std::uint16_t stars) {
    std::string text;
    for (int star = 0; star < kStarCount; ++star) {
        if ((stars & (1U << star)) == 0) continue;
        if (!text.empty()) text += "、";
        text += STAR_NAME[static_cast<std::size_t>(star)];
    }
    return text;
}

}  // namespace

ShownText HitText(const TTimingHit& hit, const std::vector<TScoredEvent>& events, bool male) {
    const TScoredEvent& event = events[hit.event];
    const std::string palace = hit.palace >= 0 ? PalaceTitle(hit.palace, male) : "";
    std::string what;
    switch (static_cast<TimingTechnique>(hit.technique)) {
        case TimingTechnique::kRunningLimit:
            what = (hit.palace == 0 ? "童限在" : "行限在") + palace;
            break;
        case TimingTechnique::kSmallLimit:
            what = "小限在" + palace;
            break;
        case TimingTechnique::kLuckPillar:
            what = "大运" + CycleName(hit.pillar) + "为" +
                   std::string(TEN_GOD_SHORT[static_cast<std::size_t>(hit.god)]);
            break;
        case TimingTechnique::kAnnualPalace:
            what = "流年" + StarList(hit.stars) + "入本命" + palace;
            break;
        case TimingTechnique::kAnnualLord:
            what = "流年" + StarList(hit.stars) + "会" + palace + "主" +
                   std::string(STAR_NAME[static_cast<std::size_t>(hit.lord)]);
            break;
        case TimingTechnique::kLimitStar:
            what =
                (hit.palace == 0 ? "童限在" : "行限在") + palace + "，逢本命" + StarList(hit.stars);
            break;
    }
    return event.date + " " + EventKindText(event.kind) + "：" + what + " +" +
           std::to_string(hit.points);
}

TRectificationRanking RankCandidates(const TRectificationRules& rules,
                                     const CRectificationCharts& charts,
                                     const std::vector<TScoredEvent>& events) {
    TRectificationRanking ranking;
    const std::vector<TCandidateChart>& candidates = charts.Candidates();
    // -1 stays for candidates that did not cast.
    ranking.scores.assign(candidates.size(), -1);
    const std::vector<PreparedEvent> prepared = Prepare(rules, charts, events);
    std::vector<TTimingHit> hits;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        if (!candidates[c].cast) continue;
        hits.clear();
        const int score = ScorePrepared(charts, c, prepared, &hits);
        ranking.scores[c] = score;
        // An interval is a run of consecutive candidate indexes with equal hit lists, which also
        // makes their scores equal. A candidate that did not cast breaks the run, because
        // open.last + 1 no longer meets the next index.
        if (!ranking.intervals.empty()) {
            TCandidateInterval& open = ranking.intervals.back();
            if (open.last + 1 == c && open.hits == hits) {
                open.last = c;
                continue;
            }
        }
        ranking.intervals.push_back({c, c, score, 0, hits});
    }
    // The step is taken from the first two candidates' offsets, which Cast spaces by the window's
    // step.
    const int step = candidates.size() > 1 ? candidates[1].offset - candidates[0].offset : 1;
    for (TCandidateInterval& interval : ranking.intervals) {
        const int minutes = candidates[interval.last].offset - candidates[interval.first].offset;
        // Width adds log2 of the minutes covered: at a step of 4 a lone candidate gets 2, and
        // sixteen in a row (60 minutes) get log2 64 = 6. A wider interval thus edges ahead at the
        // same score.
        interval.standing = interval.score + std::log2(static_cast<double>(minutes + step));
        ranking.top = std::max(ranking.top, interval.score);
    }
    // stable_sort keeps the earlier interval first when standings tie.
    std::stable_sort(ranking.intervals.begin(), ranking.intervals.end(),
                     [](const TCandidateInterval& a, const TCandidateInterval& b) {
                         return a.standing > b.standing;
                     });
    if (ranking.intervals.size() > 1) {
        const TCandidateInterval& best = ranking.intervals[0];
        const TCandidateInterval& next = ranking.intervals[1];
        ranking.gap = best.standing - next.standing;
        // Only the hits that do not come from annual charts.
        const auto timing = [](const TCandidateInterval& interval) {
            std::vector<TTimingHit> kept;
            for (const TTimingHit& hit : interval.hits) {
                const auto technique = static_cast<TimingTechnique>(hit.technique);
                if (technique != TimingTechnique::kAnnualPalace &&
                    technique != TimingTechnique::kAnnualLord) {
                    kept.push_back(hit);
                }
            }
            return kept;
        };
        // An interval may run over a life palace's edge where no hit changes there.
        const auto lifePalaces = [&](const TCandidateInterval& interval) {
            unsigned bits = 0;
            for (std::size_t c = interval.first; c <= interval.last; ++c) {
                bits |= 1U << candidates[c].lifePalace;
            }
            return bits;
        };
        // True when the two best intervals have no life palace in common yet match on every
        // non-annual hit.
        ranking.sameTiming =
            (lifePalaces(best) & lifePalaces(next)) == 0 && timing(best) == timing(next);
    }
    return ranking;
}

int LuckyShuffles(const TRectificationRules& rules, const CRectificationCharts& charts,
                  const std::vector<TScoredEvent>& events, int best, int shuffles,
                  std::uint64_t seed, double lastJd, unsigned threads, TScanProgress* progress) {
    // No shuffles or no events: nothing can be lucky.
    if (shuffles <= 0 || events.empty()) return 0;
    const double from = charts.GivenBirthJd();
    const double span = std::max(0.0, lastJd - from);
    // Every shuffle's dates drawn up front from the one seed, so the count does not depend on
    // how the threads share the work.
    std::mt19937_64 random(seed);
    std::vector<std::vector<PreparedEvent>> drawn;
    std::vector<TScoredEvent> dates = events;
    for (int s = 0; s < shuffles; ++s) {
        for (TScoredEvent& event : dates) {
            // The top 53 bits scaled by 2^-53 give a uniform double in [0, 1), so every date falls
            // in [from, from + span).
            const double unit = static_cast<double>(random() >> 11) * 0x1.0p-53;
            event.jd = from + unit * span;
        }
        // Only the dates move; kinds and order stay, so each shuffle's masks and rests match the
        // real events'.
        drawn.push_back(Prepare(rules, charts, dates));
    }
    std::vector<std::size_t> cast;
    for (std::size_t c = 0; c < charts.Candidates().size(); ++c) {
        if (charts.Candidates()[c].cast) cast.push_back(c);
    }
    if (threads == 0) threads = std::max(1U, std::thread::hardware_concurrency());
    std::atomic<int> lucky{0};
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // A shuffle counts once as soon as any cast candidate reaches best. Passing best as reach
        // lets a candidate stop once it cannot.
        for (std::size_t s = next++; s < drawn.size(); s = next++) {
            if (progress != nullptr) {
                // After a cancel the count covers only the shuffles already scored.
                if (progress->cancelled) return;
                ++progress->done;
            }
            for (const std::size_t c : cast) {
                if (ScorePrepared(charts, c, drawn[s], nullptr, best) >= best) {
                    ++lucky;
                    break;
                }
            }
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    return lucky.load();
}

TScoredEvent ScoredEventOf(const TCaseEvent& event) {
    // An event without an hour (negative) is placed at noon and shown by date alone. A timed event
    // is shown to the minute.
    const bool timed = event.hour >= 0;
    const TDateRec date{event.year, event.month, event.day,
                        static_cast<int16_t>(timed ? event.hour : 12),
                        static_cast<int16_t>(timed ? event.minute : 0)};
    return {JdOfDate(date), timed ? FormatDisplayMinute(date) : FormatDisplayDate(date),
            event.kind};
}

}  // namespace tavrel
