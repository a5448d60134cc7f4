/*
 * Builds the natal analysis page as rich text in a fixed order: an optional line with the applied
 * birth zone, then four headed sections for the lords, the stars by palace, the governors' flights
 * and the aspect lines with their legend. Each of the first three sections is a string built from
 * InterpretationTexts lookups, keyed by positions in the natal position sheet. AppendLine puts the
 * ★ mark before each entry. The four-argument overload takes its texts from
 * InterpretationTexts::Embedded().
 */
#include <array>

#include "chart/palaces.h"
#include "chart/star_list.h"
#include "presentation/analysis.h"
#include "presentation/analysis_page.h"
#include "presentation/aspect_legend.h"
#include "presentation/aspect_lines.h"
#include "presentation/interpretation_keys.h"

namespace tavrel {

namespace {

// The branches each governor rules, in the order their flights are written; 日 and 月 rule one.
constexpr std::array<std::array<int, 2>, kGovernorCount> kRuledBranches = {{
    {7, -1},  // 日 午
    {8, -1},  // 月 未
    {9, 6},   // 水 申 巳
    {10, 5},  // 金 酉 辰
    {11, 4},  // 火 戌 卯
    {0, 3},   // 木 亥 寅
    {2, 1},   // 土 丑 子
}};

// PalaceBlock walks palaces 1 to 9 inclusive. Stars whose palace number is 0 are written by
// LordBlock instead, and stars with any other number get no line.
constexpr int kFirstHousePalace = 1;  // 财帛
constexpr int kLastHousePalace = 9;   // 官禄

void AppendLine(std::string& text, std::string_view body, std::string_view end) {
    text += "★";
    text += body;
    text += end;
}

// The degree lord comes from the mansion of the life degree, and the palace lord from the life
// palace. Each lord's text, though, is looked up by where that lord itself stands: its own mansion
// or its own palace. The character text follows the appearance line with no ★ of its own, and the
// governor sentences close the block.
std::string LordBlock(const InterpretationTexts& texts, const TPositionSheet& natal) {
    const TextTable& table = texts.table;
    const int lifePalace = natal.lifePalace.palace;
    const int degreeLord = DegreeLord(natal.points[kLifeDegree].mansion);
    const int palaceLord = PalaceLord(lifePalace);
    std::string text = "★命度主：";
    text += table.Text(MansionTextNumber(degreeLord, natal.points[degreeLord].mansion));
    text += "\r\n\r\n★命宫主：";
    text += table.Text(PalaceIndexTextNumber(palaceLord, natal.points[palaceLord].palace));
    text += "\r\n\r\n";
    AppendLine(text, table.Text(AppearanceTextNumber(lifePalace)), "\r\n");
    text += table.Text(CharacterTextNumber(lifePalace));
    text += "\r\n\r\n\r\n";
    for (int star = 0; star < kTextStarCount; ++star) {
        if (natal.points[star].palaceNumber == 0) {
            AppendLine(text, table.Text(PalaceNumberTextNumber(star, 0)), "\r\n");
        }
    }
    text += "\r\n";
    text += GovernorSentences(texts, natal);
    text += "\r\n";
    return text;
}

// A blank line follows a palace only when at least one star was written for it, so empty palaces
// leave no gap.
std::string PalaceBlock(const TextTable& table, const TPositionSheet& natal) {
    std::string text;
    for (int palace = kFirstHousePalace; palace <= kLastHousePalace; ++palace) {
        bool any = false;
        for (int star = 0; star < kTextStarCount; ++star) {
            if (natal.points[star].palaceNumber != palace) continue;
            AppendLine(text, table.Text(PalaceNumberTextNumber(star, palace)), "\r\n");
            any = true;
        }
        if (any) text += "\r\n";
    }
    return text;
}

// Lines come out grouped by the palace each governor stands in, then by governor order. Each ruled
// branch gives one flight counted from the life palace; for example, life palace 3 and branch 7
// give (3 − 7 + 12) % 12 = 8. A branch of −1 fills the unused second slot of 日 and 月 and is
// skipped.
std::string FlightBlock(const TextTable& table, const TPositionSheet& natal) {
    const int lifePalace = natal.lifePalace.palace;
    std::string text;
    for (int palace = 0; palace < kSectorCount; ++palace) {
        for (int governor = 0; governor < kGovernorCount; ++governor) {
            if (natal.points[governor].palaceNumber != palace) continue;
            for (const int branch : kRuledBranches[static_cast<std::size_t>(governor)]) {
                if (branch < 0) continue;
                const int ruled = (lifePalace - branch + 12) % 12;
                AppendLine(text, table.Text(LordFlightTextNumber(palace, ruled)), "\r\n\r\n");
            }
        }
    }
    return text;
}

}  // namespace

void WriteNatalAnalysis(RichTextSink& sink, const CZxChina& chart, const ChartDrawState& state,
                        double fontSize, const InterpretationTexts& texts) {
    const TPositionSheet& natal = chart.Natal();
    BeginAnalysisPage(sink, fontSize);
    // A named zone's clock may have been read with summer time or an odd offset: the reader sees
    // what was applied before any judgement built on it.
    if (!chart.Zone().tz.empty()) {
        sink.Append("出生时区：" + AppliedZoneText(chart.Zone()) + "\r\n\r\n");
    }
    WriteAnalysisHeading(sink, "命主分析：");
    sink.Append(LordBlock(texts, natal));
    WriteAnalysisHeading(sink, "入宫分析：");
    sink.Append(PalaceBlock(texts.table, natal));
    WriteAnalysisHeading(sink, "主星飞宫：");
    sink.Append(FlightBlock(texts.table, natal));
    WriteAnalysisHeading(sink, "相位关系：");
    const TXiangRelate& aspects = chart.GetAspectDefinitions();
    // The aspect lines read each placement's own aspects in the natal layout. The hide-king
    // setting is passed through, and the life degree is named by its full and short names.
    sink.Append(AspectLines(state.natalLayout, &StarPlacement::ownAspects, aspects,
                            chart.Settings().bHideKing,
                            {STAR_NAME[kLifeDegree], STAR_SHORT_NAME[kLifeDegree]}) +
                "\r\n" + AspectLegend(aspects, true) + " \r\n\r\n");
}

void WriteNatalAnalysis(RichTextSink& sink, const CZxChina& chart, const ChartDrawState& state,
                        double fontSize) {
    WriteNatalAnalysis(sink, chart, state, fontSize, InterpretationTexts::Embedded());
}

}  // namespace tavrel
