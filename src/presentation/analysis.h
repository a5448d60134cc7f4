#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "chart/zx_china.h"
#include "platform/rich_text_sink.h"
#include "presentation/chart_draw_state.h"
#include "presentation/interpretation_texts.h"

namespace tavrel {

// The written analysis of the chart on show, assembled from the interpretation texts. Positions
// come from the engine, aspects from the layouts of the drawing state (clicks change those
// copies). A text the collections lack is written as an empty text between its marks; a fixed
// sentence they lack is left out. Each heading is a line of its own; "\r\n" in the text breaks
// lines. Putting the caret back at the start is the page's business.

// The three StarLink lines of star `star` (日 … 孛) of the natal chart: its mansion, its palace
// number and its branch, each "★", the short name and the entry.
std::string StarLinkLines(const CZxChina& chart, int star);
std::string StarLinkLines(const StarLink& starLink, const TPlacedPoint& point, int star);

// For every star 日 … 孛: the governors' degree-lord sentence, the palace-lord sentence and the
// StarLink lines; then the sentences of each governor sharing a branch with a later star.
std::string GovernorSentences(const CZxChina& chart);
std::string GovernorSentences(const InterpretationTexts& texts, const TPositionSheet& natal);

// The page's font face; the page's size is the caller's, 12 points while the window settings
// are new.
inline constexpr std::string_view kAnalysisFontFace = "宋体";
inline constexpr double kDefaultPageFontSize = 12;
// Headings are bold in this colour (0x00BBGGRR); everything else is black.
inline constexpr std::uint32_t kAnalysisHeadingColour = 0xFF0000;
inline constexpr TextEmphasis kAnalysisHeading{.bold = true, .colour = kAnalysisHeadingColour};

// Rewrites the page for the natal chart: the lords of the life degree and palace, the rising
// sign, the stars of the life palace with the governor sentences; the stars of the palaces 财帛
// … 官禄; the flights of the governors' palaces; the aspects within the natal chart.
void WriteNatalAnalysis(RichTextSink& sink, const CZxChina& chart, const ChartDrawState& state,
                        double fontSize);
void WriteNatalAnalysis(RichTextSink& sink, const CZxChina& chart, const ChartDrawState& state,
                        double fontSize, const InterpretationTexts& texts);

// Rewrites the page for the annual or moving chart of state.chartKind: the aspects within the
// second chart, from it to the natal chart, within the natal chart and from the natal chart to
// it. In an annual chart its life point is the running limit, 行限 (限 as a partner).
void WriteAspectAnalysis(RichTextSink& sink, const CZxChina& chart, const ChartDrawState& state,
                         double fontSize);

// The aspects across a pair chart, by the first person's stars in their order and then their
// partners': "合盘相位：甲的太阳 对 乙的月亮（相差179°）", one a line, with the aspect names of
// the settings; the program's words as `page` writes them, the two names as typed.
std::string PairAspectLines(const CZxChina& chart, const ChartDrawState& state,
                            const RichTextSink& page);

// Rewrites the page for the pair chart: the first person's natal analysis, then the aspects
// across the two charts.
void WritePairAnalysis(RichTextSink& sink, const CZxChina& chart, const ChartDrawState& state,
                       double fontSize);

}  // namespace tavrel
