/*
 * Writes the aspect part of the written analysis as four sections, in this order: the moving or
 * annual chart's aspects within itself, its aspects to the natal chart, the natal chart's own
 * aspects, and the natal chart's aspects to the second chart. Each section takes its lines from
 * AspectLines over one layout and one aspect list of its placements. It then closes with the
 * bracketed AspectLegend and a rule. BeginAnalysisPage opens the page before any section is
 * appended.
 */
#include <string>

#include "chart/star_list.h"
#include "presentation/analysis.h"
#include "presentation/analysis_page.h"
#include "presentation/aspect_legend.h"
#include "presentation/aspect_lines.h"

namespace tavrel {

namespace {

// One aspect section: its heading, the lines of one list of a layout, the legend and a rule.
void WriteAspectSection(RichTextSink& sink, const std::string& heading, const std::string& lines,
                        const TXiangRelate& aspects) {
    WriteAnalysisHeading(sink, heading);
    // Every piece ends with CRLF, like each line AspectLines returns, and the legend keeps a blank
    // before its line break.
    sink.Append(lines + "\r\n" + AspectLegend(aspects, true) + " \r\n" + std::string(64, '-') +
                "\r\n");
}

}  // namespace

void WriteAspectAnalysis(RichTextSink& sink, const CZxChina& chart, const ChartDrawState& state,
                         double fontSize) {
    // Any chart kind other than annual is titled as the moving chart ("动").
    const bool annual = state.chartKind == static_cast<int>(ChartKind::kAnnual);
    const std::string kind = annual ? "流年" : "动";
    const TXiangRelate& aspects = chart.GetAspectDefinitions();
    const bool hideKing = chart.Settings().bHideKing;
    // The annual chart's entry 14 is the running limit; the moving chart keeps the life degree.
    const LifePointNames natalNames{STAR_NAME[kLifeDegree], STAR_SHORT_NAME[kLifeDegree]};
    const LifePointNames secondNames = annual ? LifePointNames{"行限", "限"} : natalNames;

    BeginAnalysisPage(sink, fontSize);
    WriteAspectSection(
        sink, "相位关系：（" + kind + "盘）",
        AspectLines(state.secondLayout, &StarPlacement::ownAspects, aspects, hideKing, secondNames),
        aspects);
    // Cross sections name the life point by the listed layout's own name and by the other chart's
    // partner name. Here the second chart's point stands against the natal life degree.
    WriteAspectSection(sink, "相位关系：（" + kind + "盘 --- 本命盘）",
                       AspectLines(state.secondLayout, &StarPlacement::otherAspects, aspects,
                                   hideKing, {secondNames.own, natalNames.partner}),
                       aspects);
    WriteAspectSection(
        sink, "相位关系：（本命盘）",
        AspectLines(state.natalLayout, &StarPlacement::ownAspects, aspects, hideKing, natalNames),
        aspects);
    WriteAspectSection(sink, "相位关系：（本命盘 --- " + kind + "盘）",
                       AspectLines(state.natalLayout, &StarPlacement::otherAspects, aspects,
                                   hideKing, {natalNames.own, secondNames.partner}),
                       aspects);
}

}  // namespace tavrel
