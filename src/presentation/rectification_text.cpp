/*
 * Builds the wording of a rectification report: a heading and an indented line per hit for each
 * ranked interval, the gap between the first two intervals, and the share of shuffles that scored
 * as well by luck. IntervalText builds on IntervalHeading, which builds on IntervalChartsOf. Each
 * takes a rank into report.ranking.intervals and reads candidates by index from report.charts, so
 * the rank and the interval's first and last must lie within those lists.
 */
#include "presentation/rectification_text.h"

#include <cmath>
#include <cstdio>

#include "calendar/calendar_names.h"
#include "calendar/display_date.h"

namespace tavrel {
namespace {

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    // The separator "、" is added only once something has been joined, so the first item gets none,
    // and an empty list gives an empty string.
    for (const std::string& text : texts) joined += (joined.empty() ? "" : "、") + text;
    return joined;
}

}  // namespace

TIntervalCharts IntervalChartsOf(const TRectificationReport& report,
                                 const TCandidateInterval& interval) {
    TIntervalCharts charts;
    const auto add = [](std::vector<std::string>& list, std::string name) {
        // A name is added only when it differs from the last one, so a run of candidates with one
        // palace collapses: 卯, 卯, 辰, 辰 gives 卯、辰. A name that comes back after another is listed
        // again.
        if (list.empty() || list.back() != name) list.push_back(std::move(name));
    };
    // Both ends are inclusive, so an interval of one candidate still yields one palace and one
    // pillar.
    for (std::size_t c = interval.first; c <= interval.last; ++c) {
        const TCandidateChart& chart = report.charts.Candidates()[c];
        add(charts.lifePalaces,
            std::string(BRANCH_NAME[static_cast<std::size_t>(chart.lifePalace)]));
        add(charts.hourPillars, CycleName(chart.hourPillar));
    }
    return charts;
}

ShownText IntervalHeading(const TRectificationReport& report, std::size_t rank) {
    const TCandidateInterval& interval = report.ranking.intervals[rank];
    const std::string start = FormatDisplayMinute(report.charts.Candidates()[interval.first].clock);
    std::string end = FormatDisplayMinute(report.charts.Candidates()[interval.last].clock);
    // The first ten characters are the date part of the formatted minute. When both ends share it,
    // the end keeps only what follows index 10, so "1962-08-14 11:19" becomes "11:19".
    if (end.substr(0, 10) == start.substr(0, 10)) end = end.substr(11);
    const TIntervalCharts charts = IntervalChartsOf(report, interval);
    return "第 " + std::to_string(rank + 1) + " 名  " + start + " — " + end + "  得分 " +
           std::to_string(interval.score) + "  命宫在" + Joined(charts.lifePalaces) + " 时柱" +
           Joined(charts.hourPillars);
}

ShownText IntervalText(const TRectificationReport& report, std::size_t rank) {
    const TCandidateInterval& interval = report.ranking.intervals[rank];
    // The first candidate's sex is passed to HitText for every hit of the interval.
    const bool male = report.charts.Candidates()[interval.first].male;
    ShownText text = IntervalHeading(report, rank) + "\n";
    for (const TTimingHit& hit : interval.hits) {
        text += "  " + HitText(hit, report.events, male) + "\n";
    }
    return text;
}

std::string GapText(const TRectificationRanking& ranking) {
    if (ranking.intervals.size() < 2) return "";
    char gap[32];
    // One decimal place, so a gap of 1.34 prints as "1.3".
    std::snprintf(gap, sizeof gap, "%.1f", ranking.gap);
    std::string text =
        "第 1 名比第 2 名高 " + std::string(gap) + " 分（计入宽度：区间宽一倍多算一分）";
    if (ranking.sameTiming) {
        text +=
            "；两者命宫不同，行限、限星、小限与大运的得分却完全相同，只有流年不同：这些事件还分不出"
            "命宫";
    }
    return text;
}

std::string LuckText(const TRectificationReport& report) {
    if (report.shuffles == 0) return "";
    // The luck share is scaled to a whole percent and rounded to nearest, so 0.046 gives 5.
    const long percent = std::lround(LuckShare(report) * 100);
    return "把事件日期在一生中随机打乱 " + std::to_string(report.shuffles) + " 次，有 " +
           std::to_string(report.lucky) + " 次的最佳得分不低于真实事件的最佳得分：凭运气得到" +
           "这样吻合的机会约 " + std::to_string(percent) + "%";
}

}  // namespace tavrel
