/*
 * Turns a birth request, case events and the user's window choice into a checked rectification
 * run. PrepareRectification loads the rules, casts the given birth to place the window and stamps
 * today's date. Rectify refuses bad windows and events, then casts every candidate through
 * CRectificationCharts, ranks them and counts lucky shuffles, writing warnings and results into
 * the report. A shared TScanProgress gets its total before the cast, and cancellation is checked
 * after the cast and after the shuffles. DefaultRectification chains both steps with the default
 * choice.
 */
#include "research/rectification_scan.h"

#include <algorithm>

#include "calendar/display_date.h"
#include "chart/time_grid.h"
#include "chart/zx_china.h"
#include "records/case_event_text.h"

namespace tavrel {

namespace {

// The event as messages name it: its date and its kind's text.
ShownText Named(const TScoredEvent& event) {
    return "事件 " + event.date + " " + EventKindText(event.kind);
}

// From -720 to 720 spans 1440 minutes and passes; -720 to 721 fails.
bool CheckWindow(const TScanWindow& window, ShownText& error) {
    if (window.step < 1) {
        error = "步长至少一分钟";
        return false;
    }
    if (window.from > window.to) {
        error = "候选时间的范围是空的";
        return false;
    }
    if (window.to - window.from > kLongestScanMinutes) {
        error = "候选时间的范围不能超过 24 小时";
        return false;
    }
    return true;
}

// False without a progress; once the flag is set, marks the report cancelled and sets the error.
bool Stopped(const TRectificationInput& input, TRectificationReport& report, ShownText& error) {
    if (input.progress == nullptr || !input.progress->cancelled) return false;
    report.cancelled = true;
    error = "已取消";
    return true;
}

}  // namespace

TScanWindow ScanWindowOf(ScanWindowKind kind, int around, int step, const CZxChina& given) {
    // The around window: `around` minutes either side of the given time.
    TScanWindow window{-around, around, step};
    const TDateRec clock = DateOfJd(given.Time().jdInput);
    const int minute = clock.hour * 60 + clock.minute;
    // The whole clock day of the entry: at 14:30 (minute 870) the offsets run -870 … 569, that is
    // 00:00 … 23:59.
    if (kind == ScanWindowKind::kDay) {
        window.from = -minute;
        window.to = 24 * 60 - 1 - minute;
    } else if (kind == ScanWindowKind::kShichen) {
        // The two-hour block starting at an odd hour that holds the pillar time: at 14:30 (870)
        // the start is 930 / 120 * 120 - 60 = 780, 13:00, so the offsets run -90 … 29. At 00:30
        // (30) the start is -60, so the block begins at 23:00 of the day before.
        const TDateRec pillar = given.Time().pillarTime;
        const int onPillar = pillar.hour * 60 + pillar.minute;
        const int start = (onPillar + 60) / 120 * 120 - 60;
        window.from = start - onPillar;
        window.to = start + 119 - onPillar;
    }
    // Division truncates toward zero, so a negative start moves up to a multiple of the step and
    // offset 0, the given time, stays on the grid: -90 with step 7 becomes -84. A step below 1 is
    // left for CheckWindow to refuse.
    if (step > 0) window.from = window.from / step * step;
    return window;
}

bool PrepareRectification(const std::string& rulesPath, const TChartConfiguration& configuration,
                          const TChartRequest& birth, std::vector<TCaseEvent> events,
                          const TRectificationChoice& choice, TRectificationInput& input,
                          std::string& error) {
    if (!LoadRectificationRules(rulesPath, input.rules, error)) return false;
    // Casting the given birth here refuses an uncastable entry early and supplies the clock and
    // pillar time the window is placed by.
    CZxChina given;
    if (!given.Cast(birth, configuration)) {
        error = given.lastError();
        return false;
    }
    input.configuration = configuration;
    input.birth = birth;
    input.events = std::move(events);
    input.window = ScanWindowOf(choice.kind, choice.around, choice.step, given);
    input.shuffles = choice.shuffles;
    // Rectify refuses events more than a day after this.
    input.todayJd = JdOfDate(LocalClockNow());
    return true;
}

bool Rectify(const TRectificationInput& input, TRectificationReport& report, ShownText& error) {
    // Stays true until every input check passes; a later cast failure or cancellation leaves it
    // false.
    report.inputRefused = true;
    report.cancelled = false;
    if (!CheckWindow(input.window, error)) return false;
    if (input.events.empty()) {
        error = "没有事件，无从校正时辰";
        return false;
    }
    report.events.clear();
    report.warnings.clear();
    const TDateRec birthDate{input.birth.year, input.birth.month, input.birth.day, 0, 0};
    double lastJd = 0;
    int scored = 0;
    for (const TCaseEvent& event : input.events) {
        const TScoredEvent dated = ScoredEventOf(event);
        // A lunar entry's year, month and day are no solar date, so its check waits until the cast
        // gives the solar clock.
        if (!input.birth.isLunar && dated.jd < JdOfDate(birthDate)) {
            error = Named(dated) + " 在出生之前";
            return false;
        }
        // One day of slack past today; a todayJd of 0 skips the check.
        if (input.todayJd > 0 && dated.jd > input.todayJd + 1) {
            error = Named(dated) + " 在今天之后";
            return false;
        }
        // An event with no rule stays in report.events and in lastJd but scores nothing.
        if (input.rules.Find(event.kind) == nullptr) {
            report.warnings.push_back(Named(dated) + " 的种类没有规则，不计分");
        } else {
            ++scored;
        }
        // The annual charts are cast up to the latest event.
        lastJd = std::max(lastJd, dated.jd);
        report.events.push_back(dated);
    }
    if (scored == 0) {
        error = "没有一个事件的种类在规则之中，无从校正时辰";
        return false;
    }
    if (scored == 1) report.warnings.push_back("只有一个计分的事件，排名几乎只看这一件事");
    report.inputRefused = false;
    if (input.progress != nullptr) {
        // One count per candidate and one per shuffle: -120 … 120 by 1 gives 241 candidates, and
        // with 1000 shuffles a total of 1241.
        const int candidates = (input.window.to - input.window.from) / input.window.step + 1;
        input.progress->total = candidates + std::max(0, input.shuffles);
    }
    std::string castError;
    if (!report.charts.Cast(input.birth, input.configuration, input.window, lastJd, input.threads,
                            castError, input.progress)) {
        error = castError;
        return false;
    }
    if (Stopped(input, report, error)) return false;
    // A lunar entry's solar date is known only once cast.
    TDateRec given = report.charts.GivenClock();
    given.hour = 0;
    given.minute = 0;
    for (const TScoredEvent& event : report.events) {
        // Compared with midnight of the birth day, so an event on the birth day passes whatever
        // its time.
        if (event.jd < JdOfDate(given)) {
            report.inputRefused = true;
            error = Named(event) + " 在出生之前";
            return false;
        }
    }
    // Candidates the engine refuses (a clock reading summer time skipped) are named, not hidden.
    int refused = 0;
    std::string reason;
    // Every refused candidate is counted, but only the first one's clock and reason go into the
    // warning.
    for (const TCandidateChart& candidate : report.charts.Candidates()) {
        if (candidate.cast) continue;
        if (refused++ == 0) reason = FormatDisplayMinute(candidate.clock) + "：" + candidate.reason;
    }
    if (refused > 0) {
        report.warnings.push_back(std::to_string(refused) + " 个候选时间排不出盘，如 " + reason);
    }
    report.ranking = RankCandidates(input.rules, report.charts, report.events);
    report.shuffles = input.shuffles;
    report.lucky = 0;
    // With no interval ranked no shuffle is drawn, and lucky stays 0.
    if (!report.ranking.intervals.empty()) {
        report.lucky =
            LuckyShuffles(input.rules, report.charts, report.events, report.ranking.top,
                          input.shuffles, input.seed, lastJd, input.threads, input.progress);
    }
    // A cancel during the shuffles still fails the run.
    return !Stopped(input, report, error);
}

// Returns nullptr with `problem` set when preparing or rectifying refuses.
std::shared_ptr<const TRectificationReport> DefaultRectification(
    const std::string& rulesPath, const TChartConfiguration& configuration,
    const TChartRequest& birth, const std::vector<TCaseEvent>& events, ShownText& problem) {
    TRectificationInput input;
    std::string refused;
    if (!PrepareRectification(rulesPath, configuration, birth, events, {}, input, refused)) {
        problem = refused;
        return nullptr;
    }
    auto report = std::make_shared<TRectificationReport>();
    if (!Rectify(input, *report, problem)) return nullptr;
    return report;
}

double LuckShare(const TRectificationReport& report) {
    // The share of shuffles whose best score reached the top score: 12 of 1000 gives 0.012. With
    // no shuffles it is 1.0, as if every shuffle had reached it.
    return report.shuffles > 0 ? static_cast<double>(report.lucky) / report.shuffles : 1.0;
}

}  // namespace tavrel
