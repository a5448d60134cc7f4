#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "research/rectification.h"
#include "support/birth_request.h"
#include "support/shipped_rectification_rules.h"

namespace tavrel {
namespace {

// Synthetic persons with a known birth time whose events are dated to fit it under the shipped
// rules: each event falls in a running limit that scores its kind, a few days inside its
// start or end or anywhere in it, on the day of those drawn that the rules score best at the
// true time. With the time hidden (the given time up to an hour off), a ±2-hour scan at one
// minute must rank an interval holding the true time first for nine persons in ten; the fitted
// events must look unlike luck (under 5 % of lucky shuffles), and events dated at random like
// luck, for nine in ten. This holds for six to eight events a person, one near an edge of each
// of some running limits; with many, events anywhere in each limit besides, the best interval
// must hold the true time as often. Random dates must find the true time far less often, or the
// ranking would be finding it by the width of its intervals alone.
constexpr int kPersons = 50;
constexpr int kShuffles = 100;
constexpr double kSmallShare = 0.05;
constexpr int kEdgeDays = 6;
constexpr int kAnywhere = 40;
constexpr int kAnywhereEvents = 3;
constexpr std::size_t kFewest = 6;
constexpr std::size_t kFew = 8;

TScoredEvent EventAt(double jd, const std::string& kind) {
    const TDateRec d = DateOfJd(jd);
    return ScoredEventOf(TCaseEvent{0, d.year, d.month, d.day, -1, 0, kind, ""});
}

struct Person {
    TChartRequest given;  // the birth at the given time
    int truth = 0;        // minutes from the given time to the true one
};

Person MakePerson(std::mt19937& random) {
    const auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const TDateRec born{static_cast<int16_t>(uniform(1925, 1955)),
                        static_cast<int16_t>(uniform(1, 12)), static_cast<int16_t>(uniform(1, 28)),
                        static_cast<int16_t>(uniform(0, 23)), static_cast<int16_t>(uniform(0, 59))};
    Person person;
    person.truth = uniform(-60, 60);
    const TDateRec given = DateOfJd(JdOfDate(born) - person.truth / 1440.0);
    person.given = testing::BirthAt(given.year, given.month, given.day, given.hour, given.minute);
    person.given.isMale = static_cast<std::uint8_t>(uniform(0, 1));
    person.given.longitude = static_cast<float>(uniform(100, 125));
    person.given.latitude = static_cast<float>(uniform(22, 45));
    return person;
}

// The date among `dates` the rules score best at the true time, the first among equals.
TScoredEvent BestFit(const TRectificationRules& rules, const CRectificationCharts& charts,
                     std::size_t truth, const std::vector<double>& dates, const std::string& kind) {
    TScoredEvent best;
    int bestScore = -1;
    for (const double jd : dates) {
        const TScoredEvent event = EventAt(jd, kind);
        const int score = ScoreCandidate(rules, charts, truth, {event}, nullptr);
        if (score > bestScore) {
            best = event;
            bestScore = score;
        }
    }
    return best;
}

// The kinds the rules score by the running limit in row `r` of `chart`: those ruled by its
// palace, and those whose signifying star stands there.
std::vector<const TEventKindRule*> KindsOfLimit(const TRectificationRules& rules,
                                                const TCandidateChart& chart, int r) {
    const int number = (12 - r) % 12;
    const int sign = (chart.lifePalace - number + 12) % 12;
    std::vector<const TEventKindRule*> kinds;
    for (const TEventKindRule& kind : rules.kinds) {
        const auto& stars = kind.stars[chart.male ? 1 : 0];
        if (std::find(kind.palaces.begin(), kind.palaces.end(), number) != kind.palaces.end() ||
            std::any_of(stars.begin(), stars.end(), [&](int star) {
                return chart.natalPalace[static_cast<std::size_t>(star)] == sign;
            })) {
            kinds.push_back(&kind);
        }
    }
    return kinds;
}

// The end of the last running limit before `until` that some kind is scored by, once there are
// at least kFewest such limits; 0 before.
double LastFittedLimitEnd(const TRectificationRules& rules, const TCandidateChart& chart,
                          double until) {
    std::size_t limits = 0;
    double last = 0;
    for (int r = 1; r < kAgeLimitRows; ++r) {
        const double end = chart.limitEdges[static_cast<std::size_t>(r) + 1];
        if (end > until) break;
        if (KindsOfLimit(rules, chart, r).empty()) continue;
        ++limits;
        last = end;
    }
    return limits >= kFewest ? last : 0;
}

struct FittedEvents {
    std::vector<TScoredEvent> edges;     // one a few days inside an edge of each limit
    std::vector<TScoredEvent> anywhere;  // kAnywhereEvents anywhere in each of those limits
};

// Events in each running limit before `until` that some kind is scored by: one a few days after
// its start or before its end, the others anywhere in it. The event at an edge is of a kind that
// the limit across that edge does not rule, or it would fit either side and fix no edge; a limit
// with no such kind gets none there.
FittedEvents FitEvents(const TRectificationRules& rules, const CRectificationCharts& charts,
                       std::size_t truth, double until, std::mt19937& random) {
    const TCandidateChart& chart = charts.Candidates()[truth];
    FittedEvents events;
    for (int r = 1; r < kAgeLimitRows; ++r) {
        const double start = chart.limitEdges[static_cast<std::size_t>(r)];
        const double end = chart.limitEdges[static_cast<std::size_t>(r) + 1];
        if (end > until) break;
        const std::vector<const TEventKindRule*> kinds = KindsOfLimit(rules, chart, r);
        if (kinds.empty()) continue;
        const bool afterStart = r % 2 == 0;
        const int across = (12 - (afterStart ? r - 1 : r + 1)) % 12;
        std::vector<const TEventKindRule*> edgeKinds;
        for (const TEventKindRule* kind : kinds) {
            if (std::find(kind->palaces.begin(), kind->palaces.end(), across) ==
                kind->palaces.end()) {
                edgeKinds.push_back(kind);
            }
        }
        const std::vector<const TEventKindRule*>& pool = edgeKinds.empty() ? kinds : edgeKinds;
        const std::string kind =
            pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)]->kind;
        std::vector<double> after, before, anywhere;
        for (int d = 1; d <= kEdgeDays; ++d) {
            after.push_back(start + d);
            before.push_back(end - d);
        }
        std::shuffle(after.begin(), after.end(), random);
        std::shuffle(before.begin(), before.end(), random);
        if (!edgeKinds.empty()) {
            events.edges.push_back(
                BestFit(rules, charts, truth, afterStart ? after : before, kind));
        }
        for (int n = 0; n < kAnywhereEvents; ++n) {
            anywhere.clear();
            for (int i = 0; i < kAnywhere; ++i) {
                anywhere.push_back(std::uniform_real_distribution<double>(start, end)(random));
            }
            events.anywhere.push_back(BestFit(rules, charts, truth, anywhere, kind));
        }
    }
    return events;
}

// Of the persons tried: how often the best interval held the true time, the fitted events
// looked unlike luck, and the same kinds at random dates like luck.
struct Tally {
    int found = 0;
    int foundByChance = 0;  // by the random dates
    int fittedSmall = 0;
    int luckLike = 0;
    std::size_t fewest = SIZE_MAX;
    std::size_t most = 0;
};

void Recover(const TRectificationRules& rules, const CRectificationCharts& charts,
             std::size_t truth, const std::vector<TScoredEvent>& fitted, std::mt19937& random,
             Tally& tally) {
    tally.fewest = std::min(tally.fewest, fitted.size());
    tally.most = std::max(tally.most, fitted.size());
    double last = 0;
    for (const TScoredEvent& event : fitted) last = std::max(last, event.jd);

    const TRectificationRanking ranking = RankCandidates(rules, charts, fitted);
    const TCandidateInterval& best = ranking.intervals.front();
    tally.found += best.first <= truth && truth <= best.last;

    std::vector<TScoredEvent> dated = fitted;
    const double birth = charts.Candidates()[truth].birthJd;
    for (TScoredEvent& event : dated) {
        event =
            EventAt(birth + std::uniform_real_distribution<double>(0, 1)(random) * (last - birth),
                    event.kind);
    }
    const TRectificationRanking chance = RankCandidates(rules, charts, dated);
    tally.foundByChance +=
        chance.intervals.front().first <= truth && truth <= chance.intervals.front().last;
    tally.fittedSmall += LuckyShuffles(rules, charts, fitted, ranking.top, kShuffles, 1, last, 0) <
                         kSmallShare * kShuffles;
    tally.luckLike += LuckyShuffles(rules, charts, dated, chance.top, kShuffles, 2, last, 0) >=
                      kSmallShare * kShuffles;
}

void ExpectNineInTen(const Tally& tally, const char* events) {
    std::printf(
        "%s (%zu to %zu events): found %d (random dates %d), fitted unlike luck %d, random like "
        "luck %d of %d\n",
        events, tally.fewest, tally.most, tally.found, tally.foundByChance, tally.fittedSmall,
        tally.luckLike, kPersons);
    EXPECT_GE(tally.found * 10, kPersons * 9) << events;
    EXPECT_LT(tally.foundByChance * 4, kPersons * 3) << events;
    EXPECT_GE(tally.fittedSmall * 10, kPersons * 9) << events;
    EXPECT_GE(tally.luckLike * 10, kPersons * 9) << events;
}

TEST(RectificationRecovery, FittedEventsFindTheTimeAndRandomOnesLookLikeLuck) {
    const TRectificationRules rules = testing::ShippedRectificationRules();
    ASSERT_FALSE(rules.kinds.empty());
    std::string error;
    const double until = JdOfDate({2026, 1, 1, 0, 0});
    std::mt19937 random(44);
    int tried = 0;
    Tally few, many;
    while (tried < kPersons) {
        const Person person = MakePerson(random);
        // The given time alone first, without annual charts, to skip persons too young for
        // enough limits and to cast the annual charts only as far as their events go.
        CRectificationCharts charts;
        ASSERT_TRUE(charts.Cast(person.given, DefaultChartConfiguration(), {0, 0, 1}, 0, 0, error))
            << error;
        // The limits move about five days for the hour the true time may lie off.
        const double lastEnd = LastFittedLimitEnd(rules, charts.Candidates().front(), until - 6);
        if (lastEnd == 0) continue;
        ASSERT_TRUE(charts.Cast(person.given, DefaultChartConfiguration(), {-120, 120, 1},
                                lastEnd + 6, 0, error))
            << error;
        const std::size_t truth = static_cast<std::size_t>(person.truth + 120);
        ASSERT_EQ(charts.Candidates()[truth].offset, person.truth);
        const FittedEvents fitted = FitEvents(rules, charts, truth, lastEnd + 6, random);
        if (fitted.edges.size() < kFewest) continue;
        ++tried;

        // Six to eight of the events near an edge, in date order.
        std::vector<TScoredEvent> some = fitted.edges;
        std::shuffle(some.begin(), some.end(), random);
        some.resize(std::min(some.size(),
                             std::uniform_int_distribution<std::size_t>(kFewest, kFew)(random)));
        std::sort(some.begin(), some.end(),
                  [](const TScoredEvent& a, const TScoredEvent& b) { return a.jd < b.jd; });
        Recover(rules, charts, truth, some, random, few);

        std::vector<TScoredEvent> all = fitted.edges;
        all.insert(all.end(), fitted.anywhere.begin(), fitted.anywhere.end());
        Recover(rules, charts, truth, all, random, many);
    }
    ExpectNineInTen(few, "few events");
    ExpectNineInTen(many, "many events");
}

}  // namespace
}  // namespace tavrel
