/*
 * Draws control birth moments from a group of births for comparison studies. The births are first
 * turned into nameless solar entries; then each kind draws `count` moments from them. `shuffle`
 * deals dates, clock times and places in shuffled rounds, `same-year` moves each dealt birth to a
 * random day and minute of its own year, and `even` takes a random birth's place with a random day
 * in the group's year range. Every random choice comes from the caller's mt19937, so on one
 * standard library the same seed and births give the same draw.
 */
#include "research/control_moments.h"

#include <algorithm>
#include <numeric>

#include <date/date.h>

#include "calendar/lunar_calendar.h"

namespace tavrel {

namespace {

// The births as solar entries; a lunar date that does not occur is left out.
std::vector<TChartRequest> SolarBirths(const std::vector<TChartRequest>& births) {
    std::vector<TChartRequest> solar;
    solar.reserve(births.size());
    MYiDateEx calendar;
    for (const TChartRequest& birth : births) {
        TChartRequest entry = birth;
        entry.name.clear();
        // Only the converted date is copied back; the hour and minute stay as entered.
        if (birth.isLunar != 0) {
            TDateRec date{};
            if (!calendar.LunarToSolar(
                    {birth.year, birth.month, birth.day, birth.hour, birth.minute},
                    birth.isLeapMonth != 0, date)) {
                continue;
            }
            entry.year = date.year;
            entry.month = date.month;
            entry.day = date.day;
            entry.isLunar = 0;
            entry.isLeapMonth = 0;
        }
        // Reset because every kind gives the moment another date or clock time, to which the
        // earlier choice need not apply.
        entry.repeatedHour = RepeatedHour::kUnchosen;
        solar.push_back(std::move(entry));
    }
    return solar;
}

void SetDay(TChartRequest& moment, date::sys_days day) {
    const date::year_month_day date{day};
    moment.year = static_cast<std::int16_t>(static_cast<int>(date.year()));
    moment.month = static_cast<std::int16_t>(static_cast<unsigned>(date.month()));
    moment.day = static_cast<std::int16_t>(static_cast<unsigned>(date.day()));
}

// A minute of the day 0…1439: 1000 gives 16:40.
void SetRandomMinute(TChartRequest& moment, std::mt19937& random) {
    const int minute = std::uniform_int_distribution<int>(0, 24 * 60 - 1)(random);
    moment.hour = static_cast<std::int16_t>(minute / 60);
    moment.minute = static_cast<std::int16_t>(minute % 60);
}

// A random day from the first of January of `first` to the last of December of `last`.
date::sys_days RandomDay(int first, int last, std::mt19937& random) {
    const date::sys_days from{date::year{first} / 1 / 1};
    const date::sys_days to{date::year{last} / 12 / 31};
    // Both ends are included: for first = last = 2000 the offset runs 0…365, the 366 days of that
    // leap year.
    return from + date::days{std::uniform_int_distribution<int>(0, (to - from).count())(random)};
}

// Positions 0 … n-1 dealt out in shuffled rounds: every birth serves equally often, as a
// resampling of the group would have it.
class Dealer {
  public:
    // Callers pass n > 0, since Next takes a remainder by the size.
    Dealer(std::size_t n, std::mt19937& random) : order_(n), random_(random) {}
    std::size_t Next() {
        // A fresh shuffle starts each round: with n = 3, three calls return 0, 1 and 2 in some
        // order, and the fourth call reshuffles.
        if (next_ == 0) {
            std::iota(order_.begin(), order_.end(), std::size_t{0});
            std::shuffle(order_.begin(), order_.end(), random_);
        }
        const std::size_t position = order_[next_];
        next_ = (next_ + 1) % order_.size();
        return position;
    }

  private:
    std::vector<std::size_t> order_;
    std::size_t next_ = 0;
    std::mt19937& random_;
};

}  // namespace

const TControlName& ControlNameOf(ControlKind kind) {
    for (const TControlName& name : kControlNames) {
        if (name.kind == kind) return name;
    }
    // An unlisted kind falls back to the first entry.
    return kControlNames[0];
}

std::optional<ControlKind> ControlKindNamed(std::string_view name) {
    for (const TControlName& control : kControlNames) {
        if (control.name == name) return control.kind;
    }
    return std::nullopt;
}

std::vector<TChartRequest> DrawControlMoments(ControlKind kind,
                                              const std::vector<TChartRequest>& births,
                                              std::size_t count, std::mt19937& random) {
    std::vector<TChartRequest> moments;
    if (!CastsMoments(kind)) return moments;
    const std::vector<TChartRequest> solar = SolarBirths(births);
    if (solar.empty()) return moments;
    moments.reserve(count);
    switch (kind) {
        case ControlKind::kShuffle: {
            // Three independent dealers, so a moment's date, clock time and place usually come
            // from different births, while each birth supplies each part equally often per round.
            Dealer dates(solar.size(), random);
            Dealer clocks(solar.size(), random);
            Dealer places(solar.size(), random);
            while (moments.size() < count) {
                const TChartRequest& date = solar[dates.Next()];
                const TChartRequest& clock = solar[clocks.Next()];
                TChartRequest moment = solar[places.Next()];
                moment.year = date.year;
                moment.month = date.month;
                moment.day = date.day;
                moment.hour = clock.hour;
                moment.minute = clock.minute;
                moments.push_back(std::move(moment));
            }
            break;
        }
        case ControlKind::kSameYear: {
            Dealer dealer(solar.size(), random);
            while (moments.size() < count) {
                TChartRequest moment = solar[dealer.Next()];
                // A random day of the moment's own year, so its year and place remain those of the
                // birth.
                SetDay(moment, RandomDay(moment.year, moment.year, random));
                SetRandomMinute(moment, random);
                moments.push_back(std::move(moment));
            }
            break;
        }
        case ControlKind::kEven: {
            const auto [low, high] = std::minmax_element(
                solar.begin(), solar.end(),
                [](const TChartRequest& a, const TChartRequest& b) { return a.year < b.year; });
            const int first = low->year;
            const int last = high->year;
            // Births here are drawn with replacement rather than dealt in rounds.
            std::uniform_int_distribution<std::size_t> anyBirth(0, solar.size() - 1);
            while (moments.size() < count) {
                TChartRequest moment = solar[anyBirth(random)];
                SetDay(moment, RandomDay(first, last, random));
                SetRandomMinute(moment, random);
                moments.push_back(std::move(moment));
            }
            break;
        }
        // Not reached: CastsMoments has already returned false for `rest`.
        case ControlKind::kRest:
            break;
    }
    return moments;
}

}  // namespace tavrel
