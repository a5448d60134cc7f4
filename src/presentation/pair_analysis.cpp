/*
 * Writes the pair-chart analysis: the first person's full natal analysis, then a heading with both
 * names. One line follows for each aspect between a point of the first chart and a point of the
 * second, and the aspect legend closes the section. Fixed wording passes through Words, while the
 * names are kept as typed.
 */
#include <string>

#include "chart/star_list.h"
#include "chart/xiang_lists.h"
#include "presentation/analysis.h"
#include "presentation/analysis_page.h"
#include "presentation/aspect_legend.h"

namespace tavrel {

namespace {

// True only when the hide-king setting is on and the star lies within the kUranus..kPluto range.
bool HiddenKing(const CZxChina& chart, int star) {
    return chart.Settings().bHideKing && star >= kUranus && star <= kPluto;
}

}  // namespace

std::string PairAspectLines(const CZxChina& chart, const ChartDrawState& state,
                            const RichTextSink& page) {
    const TXiangRelate& aspects = chart.GetAspectDefinitions();
    const std::string& first = chart.Request().name;
    const std::string& second = chart.PairRequest().name;
    const std::string lead = page.Words("合盘相位：");
    const std::string of = page.Words("的");
    std::string lines;
    for (int star = 0; star < kChartPointCount; ++star) {
        // The placement is packed as sector × 100 + slot, so 305 is slot 5 of sector 3. A negative
        // value is skipped, as is a hidden king.
        const int place = FindPlacement(state.natalLayout, star);
        if (place < 0 || HiddenKing(chart, star)) continue;
        const TAspectList& list =
            state.natalLayout.sectors[place / 100].placements[place % 100].otherAspects;
        for (int partner = 0; partner < kChartPointCount; ++partner) {
            const TAspectEntry& entry = list.entries[partner];
            // aspectIndex is one-based into the aspect definitions; 0 and values above the count
            // are skipped.
            if (entry.aspectIndex == 0 || entry.aspectIndex > aspects.count ||
                HiddenKing(chart, partner)) {
                continue;
            }
            lines += lead + first + of +
                     page.Words(std::string(STAR_NAME[star]) + " " +
                                aspects.items[entry.aspectIndex - 1].name + " ") +
                     second + of + page.Words(STAR_NAME[partner]) +
                     page.Words("（相差" + std::to_string(entry.separation) + "°）") + "\r\n";
        }
    }
    return lines;
}

void WritePairAnalysis(RichTextSink& sink, const CZxChina& chart, const ChartDrawState& state,
                       double fontSize) {
    WriteNatalAnalysis(sink, chart, state, fontSize);
    // The two names are the user's: the heading and the lines hold them as typed.
    sink.AppendAsTyped(sink.Words("合盘相位：（") + chart.Request().name + " --- " +
                           chart.PairRequest().name + sink.Words("）"),
                       kAnalysisHeading);
    sink.Append("\r\n");
    sink.AppendAsTyped(PairAspectLines(chart, state, sink));
    sink.Append("\r\n" + AspectLegend(chart.GetAspectDefinitions(), true) + " \r\n");
}

}  // namespace tavrel
