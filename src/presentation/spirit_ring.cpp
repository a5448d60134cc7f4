/*
 * Lays out names radially in the spirit band of a round chart, packing them into seven angular
 * columns per branch sector. used_ counts the columns already taken in each sector, so repeated
 * DrawSpiritName calls for one branch move across its sector. Fill clears the counts, then places
 * the growth stages before the year's spirits, so a stage takes the first column of each sector.
 */
#include "presentation/spirit_ring.h"

#include "chart/palace_table.h"
#include "chart/year_stars.h"
#include "pillars/growth_stages.h"
#include "platform/utf8.h"
#include "presentation/chart_colours.h"
#include "presentation/disk_label.h"

namespace tavrel {

SpiritRing::SpiritRing(Canvas& canvas, const CZxChina& chart, const DiskGeometry& geometry)
    : canvas_(canvas), chart_(chart), geometry_(geometry) {}

void SpiritRing::DrawSpiritName(int branch, std::string_view name) {
    int& column = used_[static_cast<std::size_t>(branch)];
    // A name beyond the seventh column of its sector is dropped without drawing.
    if (column >= kSpiritColumns) return;
    const DiskGeometry& g = geometry_;
    // For branch 0, column 0 and base angle B, this gives B − 7.5 − 60 − 0 − 15/7 ≈ B − 69.64
    // degrees. Each further column is 30/7 degrees further on, and the extra 15/7 puts the name in
    // the middle of its column.
    const float angle = g.baseAngle - 7.5f - static_cast<float>((branch + 2) % 12) * 30.0f -
                        static_cast<float>(column) * 30.0f / 7.0f - 15.0f / 7.0f;
    ++column;
    CanvasFont font = canvas_.Font();
    const int size = font.size;
    font.size = g.fontSize - 2;
    canvas_.SetFont(font);
    // Characters go outward from 0.83R along the same angle, 0.06R apart, one character per step.
    float fraction = 0.83f;
    for (std::string_view character : Utf8Characters(name)) {
        const PixelPoint p = RingPixel(g, fraction, angle);
        DrawDiskLabel(canvas_, chart_.Settings().iTilt, character, p.x, p.y, angle);
        fraction += 0.06f;
    }
    // Only the size is set back; the colour that Fill chose stays for the next name.
    font.size = size;
    canvas_.SetFont(font);
}

void SpiritRing::Fill(int yearPillar) {
    used_ = {};
    CanvasFont font = canvas_.Font();
    font.colour = kChartBrown;
    canvas_.SetFont(font);
    // The year's sound element fixes the branch where the growth cycle starts. A branch's stage is
    // its distance from that start wrapped into 0–11: with start 2, branch 0 gets (0 − 2 + 12) %
    // 12 = 10.
    const int start = SoundElementGrowthStart(SoundElement(yearPillar));
    for (int i = 0; i < 12; ++i) {
        const int branch = (11 + i) % 12;  // from 戌, then 亥, 子 …
        DrawSpiritName(branch,
                       GROWTH_STAGE_NAME[static_cast<std::size_t>((branch - start + 12) % 12)]);
    }
    font = canvas_.Font();
    font.colour = kBlack;
    canvas_.SetFont(font);
    for (int spirit = 0; spirit < kStarSpiritCount; ++spirit) {
        // Each spirit takes the next free column of the branch that SpiritBranch gives for it.
        DrawSpiritName(SpiritBranch(spirit, yearPillar),
                       STAR_SPIRIT_NAME[static_cast<std::size_t>(spirit)]);
    }
}

}  // namespace tavrel
