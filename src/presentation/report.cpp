/*
 * Assembles a printable report from a cast chart: a title page of birth and settings lines, then
 * one part per requested section holding drawings, text or both. Drawings are closures run later,
 * when the page is drawn. Chart drawings capture the chart by reference, while timelines and the
 * rectification plot are built now and held by shared_ptr, so their closures keep them alive.
 * BuildReport walks request.sections in order, skips the title, and PartOf sends each section to
 * its builder.
 */
#include "presentation/report.h"

#include <algorithm>
#include <array>
#include <memory>

#include "astronomy/zone_rules.h"
#include "calendar/display_date.h"
#include "platform/rich_text_sink.h"
#include "platform/script_rich_text_sink.h"
#include "presentation/analysis.h"
#include "presentation/birth_column.h"
#include "presentation/chart_draw_state.h"
#include "presentation/chart_picture.h"
#include "presentation/life_timeline.h"
#include "presentation/life_timeline_chart.h"
#include "presentation/pillar_sheet.h"
#include "presentation/rectification_plot.h"
#include "presentation/rectification_text.h"

namespace tavrel {
namespace {

// The name a choice of the chart settings has in the settings dialog.
std::string Choice(int value, std::initializer_list<const char*> names) {
    // A negative value wraps to a huge index after the cast, so it falls back to the number, like
    // any value past the list: 5 against three names gives "5".
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? *(names.begin() + index) : std::to_string(value);
}

std::string ZoneText(const CZxChina& chart) {
    const TAppliedZone& zone = chart.Zone();
    const std::string applied = AppliedZoneText(zone);
    // A named zone stands on its own. Otherwise the name of the chart's whole-hour offset comes
    // first, with the applied zone in brackets after it.
    if (!zone.tz.empty()) return applied;
    return ZoneName(static_cast<int>(chart.ZoneHours())) + "（" + applied + "）";
}

std::string EnteredDate(const TChartRequest& request) {
    const TDateRec entered{request.year, request.month, request.day, request.hour, request.minute};
    // Only 0 means a solar date; any other value is lunar, and a non-zero leap flag adds 闰月.
    if (request.isLunar == 0) return "公历 " + FormatDisplayMinute(entered);
    return std::string(request.isLeapMonth != 0 ? "农历闰月 " : "农历 ") +
           FormatDisplayMinute(entered);
}

std::vector<ReportLine> BirthLines(const CZxChina& chart) {
    const TChartRequest& request = chart.Request();
    // The place is marked typed only when the user entered one, so the placeholder 未填 is drawn as
    // program text.
    return {
        {"性别", request.isMale != 0 ? "男" : "女"},
        {"出生时间", EnteredDate(request)},
        {"出生地", request.placeText.empty() ? "（未填）" : request.placeText,
         !request.placeText.empty()},
        {"经纬度", CoordinatesText(request.longitude, request.latitude)},
        {"时区", ZoneText(chart)},
        {"北京时间", FormatDisplayMinute(DateOfJd(chart.Time().jdBeijing))},
    };
}

std::vector<ReportLine> SettingLines(const TChartSettings& s, int style) {
    return {
        {"星盘制式", Choice(s.guidao, {"黄道制", "赤道制"})},
        {"罗喉、计都", Choice(s.luoji, {"罗南计北", "罗北计南"})},
        {"命宫起法", Choice(s.mgong, {"弧角计算", "按卯时起", "按日出起"})},
        {"身宫起法", Choice(s.sgong, {"同月亮", "弧角计算", "按酉时起", "按日落起"})},
        {"命度算法", Choice(s.mingdu, {"太阳度数", "折中计算"})},
        {"身度算法", Choice(s.shendu, {"月亮度数", "折中计算"})},
        {"干支时间", Choice(s.iDate, {"北京时间", "真太阳时", "地方时"})},
        {"大运计算历法", Choice(s.iYunLi, {"公历精算", "农历精算", "民间简算", "盲派起运"})},
        {"童限计算方式", Choice(s.iTongXian, {"精确", "粗算", "旧版"})},
        {"三王星", s.bHideKing ? "隐藏" : "显示"},
        {"盘式", style == kSquareView ? "方盘" : "圆盘"},
    };
}

ReportDrawing ChartDrawing(const CZxChina& chart, const FontMetrics& metrics, int fontSize,
                           ChartKind kind, int style) {
    // The state is shared so that the returned closure keeps it alive after this call. The chart
    // is captured by reference and must outlive the drawing. The style is set after the reset, so
    // ShowDrawKind runs on a state that already holds the requested style for this kind.
    auto state = std::make_shared<ChartDrawState>();
    state->geometry = MeasuredDisk(fontSize, metrics);
    ResetDrawState(*state, chart);
    state->viewStyle[static_cast<std::size_t>(kind)] = style;
    ShowDrawKind(*state, chart, kind);
    const DiskGeometry& g = state->geometry;
    // The drawing's size is the measured disk image, at the request's font size.
    return {g.imageWidth, g.imageHeight,
            [&chart, state](Canvas& canvas) { DrawChartPicture(canvas, chart, *state); }};
}

RichTextDocument AnalysisText(const CZxChina& chart, const ScriptTexts& texts) {
    // A local state is enough here because the analysis is written at once, not drawn later.
    ChartDrawState state;
    ResetDrawState(state, chart);
    ShowDrawKind(state, chart, ChartKind::kNatal);
    RichTextDocumentSink sink;
    // The analysis is written through the script-aware page into the sink, and the document is
    // taken from the sink afterwards.
    ScriptRichTextSink page(sink, texts);
    WriteNatalAnalysis(page, chart, state, kReportTextSize);
    return sink.Document();
}

// The timeline from the birth year to ten years after the report's, in strips of
// kReportTimelineYears years.
std::vector<ReportDrawing> TimelineStrips(const CZxChina& chart, const FontMetrics& metrics,
                                          const ReportRequest& request) {
    constexpr int kYearsAhead = 10;
    const int birthYear = DateOfJd(chart.Time().jdBeijing).year;
    // The last year is ten years past the later of birth and report year. Born 1962 with a report
    // made in 2024 gives 2034, and strips 1962–1981, 1982–2001, 2002–2021 and 2022–2034, the last
    // one clipped.
    const int lastYear = std::max<int>(birthYear, request.made.year) + kYearsAhead;
    TimelineView view;
    view.currentYear = request.made.year;
    std::vector<ReportDrawing> strips;
    for (int from = birthYear; from <= lastYear; from += kReportTimelineYears) {
        const int to = std::min(lastYear, from + kReportTimelineYears - 1);
        // Each strip owns its timeline through the shared_ptr captured by its closure. The view is
        // copied into the closure.
        auto timeline =
            std::make_shared<TLifeTimeline>(BuildLifeTimeline(chart, from, to, request.events));
        const TimelineSize size = NaturalTimelineSize(*timeline, view, metrics);
        strips.push_back({size.width, size.height, [timeline, view](Canvas& canvas) {
                              DrawLifeTimeline(canvas, *timeline, view);
                          }});
    }
    return strips;
}

// How many of the best intervals the report lists with their hits.
constexpr std::size_t kReportIntervals = 5;

// The plot, then the best intervals with their hits, the luck figure and the caveat.
void RectificationPart(const ReportRequest& request, TextScript script, ReportPart& part) {
    const std::shared_ptr<const TRectificationReport> report = request.rectification;
    ShownText text;
    // Without a scan, the reason stands in for the whole text, and the caveat still follows it.
    if (report == nullptr) {
        text = request.rectificationProblem + "\n";
    } else {
        auto plot = std::make_shared<TRectificationPlot>(
            RectificationPlotOf(report->charts, report->ranking));
        part.drawings.push_back({kRectificationPlotWidth, kRectificationPlotHeight,
                                 [plot](Canvas& canvas) { DrawRectificationPlot(canvas, *plot); }});
        const std::vector<TCandidateChart>& candidates = report->charts.Candidates();
        // The range runs from the first candidate's clock to the last one's, followed by how many
        // candidates there are.
        text = "候选时间 " + FormatDisplayMinute(candidates.front().clock) + " — " +
               FormatDisplayMinute(candidates.back().clock) + "，共 " +
               std::to_string(candidates.size()) + " 个\n";
        for (const ShownText& warning : report->warnings) text += "注意：" + warning + "\n";
        // At most kReportIntervals intervals are listed, fewer when the ranking has fewer.
        for (std::size_t i = 0; i < report->ranking.intervals.size() && i < kReportIntervals; ++i) {
            text += IntervalText(*report, i);
        }
        // GapText is empty below two intervals, and LuckText is empty without shuffles; these
        // guards also keep a lone "\n" out of the text.
        if (report->ranking.intervals.size() > 1) text += GapText(report->ranking) + "\n";
        if (report->shuffles > 0) text += LuckText(*report) + "\n";
    }
    text += std::string(kRectificationCaveat);
    // The text is converted to the script as prose. Then every run is forced to the printed size,
    // whatever size the conversion gave it.
    part.text = DocumentOfPlainText(text.In(script, TextKind::kProse));
    for (RichTextParagraph& paragraph : part.text.paragraphs) {
        for (RichTextRun& run : paragraph.runs) run.fontSize = kReportTextSize;
    }
}

ReportPart PartOf(const CZxChina& chart, const FontMetrics& metrics, const ScriptTexts& texts,
                  const ReportRequest& request, ReportSection section) {
    ReportPart part;
    part.section = section;
    switch (section) {
        case ReportSection::kChart:
            part.drawings.push_back(ChartDrawing(chart, metrics, request.chartFontSize,
                                                 ChartKind::kNatal, request.natalStyle));
            break;
        case ReportSection::kAnalysis:
            part.text = AnalysisText(chart, texts);
            break;
        case ReportSection::kPillars:
            part.drawings.push_back({kPillarSheetWidth, kPillarSheetHeight,
                                     [&chart](Canvas& canvas) { DrawPillarSheet(canvas, chart); }});
            break;
        case ReportSection::kAnnual:
            part.drawings.push_back(ChartDrawing(chart, metrics, request.chartFontSize,
                                                 ChartKind::kAnnual, request.annualStyle));
            break;
        case ReportSection::kTimeline:
            part.drawings = TimelineStrips(chart, metrics, request);
            break;
        case ReportSection::kRectification:
            RectificationPart(request, texts.Script(), part);
            break;
        case ReportSection::kTitle:
            break;
    }
    return part;
}

}  // namespace

ReportTitle ReportTitleOf(const CZxChina& chart, int natalStyle, const TDateRec& made) {
    return {chart.Request().name, BirthLines(chart), SettingLines(chart.Settings(), natalStyle),
            FormatDisplayDate(made)};
}

Report BuildReport(const CZxChina& chart, const FontMetrics& metrics,
                   const ReportRequest& request) {
    // The title is always built, and parts are made only for the sections after it.
    Report report{ReportTitleOf(chart, request.natalStyle, request.made), {}};
    // One script-aware text set serves both the analysis and the rectification sections.
    const ScriptTexts texts(TextKind::kProse, CurrentTextScript());
    for (ReportSection section : request.sections) {
        if (section != ReportSection::kTitle) {
            report.parts.push_back(PartOf(chart, metrics, texts, request, section));
        }
    }
    return report;
}

}  // namespace tavrel
