#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/zx_china.h"
#include "platform/font_metrics.h"
#include "platform/rich_text.h"
#include "platform/shown_text.h"
#include "presentation/canvas.h"
#include "presentation/font_settings.h"
#include "presentation/report_sections.h"
#include "records/case_events.h"
#include "research/rectification_scan.h"

namespace tavrel {

// One drawing of a report, on a canvas of its own size in logical pixels.
struct ReportDrawing {
    int width = 0;
    int height = 0;
    std::function<void(Canvas&)> draw;
};

// A section after the title page: drawings stacked down its pages, then text that flows over
// as many pages as it needs.
struct ReportPart {
    ReportSection section = ReportSection::kChart;
    std::vector<ReportDrawing> drawings;
    RichTextDocument text;
};

struct ReportLine {
    std::string label;
    std::string value;
    bool typed = false;  // the value is the user's (the place), drawn as typed
};

// What the title page says: the person, the birth as entered and as the cast applied its zone,
// the chart settings the cast used and the day the report was made.
struct ReportTitle {
    std::string name;
    std::vector<ReportLine> birth;
    std::vector<ReportLine> settings;
    std::string made;  // YYYY-MM-DD
};

struct Report {
    ReportTitle title;
    std::vector<ReportPart> parts;
};

struct ReportRequest {
    std::vector<ReportSection> sections;  // in order, the title page first
    int natalStyle = 0;                   // kRoundView or kSquareView
    int annualStyle = 0;
    int chartFontSize = kDefaultChartFontSize;  // the charts' measures follow it
    TDateRec made;                              // the local clock when the report is made
    std::vector<TCaseEvent> events;             // of the timeline
    // The rectification section: the scan of the case's events, or why there is none.
    std::shared_ptr<const TRectificationReport> rectification;
    ShownText rectificationProblem;
};

// The analysis of a printed page is set a little smaller than on the screen.
inline constexpr double kReportTextSize = 10.5;
// The years each strip of a report's timeline shows, so that a year stays readable on A4.
inline constexpr int kReportTimelineYears = 20;

ReportTitle ReportTitleOf(const CZxChina& chart, int natalStyle, const TDateRec& made);

// The report of the chart's last cast; an annual section draws its last annual chart. The
// drawings read the chart when they are drawn: it must outlive the report and stay as it is.
// `metrics` measure texts as they are drawn, in the program's script; the analysis is written in
// that script, the user's texts in it as typed.
Report BuildReport(const CZxChina& chart, const FontMetrics& metrics, const ReportRequest& request);

}  // namespace tavrel
