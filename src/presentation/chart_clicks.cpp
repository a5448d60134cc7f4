/*
 * Turns a press on the round chart into an action. PolarOf converts the screen point to a distance
 * and angle about the disk centre, SectorAt maps that angle to a branch sector, and LabelIn
 * hit-tests the star labels. ChooseLabel advances a label's aspect state in the ChartDrawState
 * copies of the layouts and records the selection. AspectCaption then rebuilds the caption from
 * the new state, so the caption matches the state just set. ClickRoundView tries these in a fixed
 * order: outside the disk, then the palace ring, then the labels.
 */
#include "presentation/chart_clicks.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "chart/star_list.h"
#include "presentation/star_label_pixels.h"

namespace tavrel {
namespace {

// Any layer other than kSecondLayer, including an unexpected value, resolves to the natal layout.
const StarLayout& LayoutOf(const ChartDrawState& state, int layer) {
    return layer == kSecondLayer ? state.secondLayout : state.natalLayout;
}

StarLayout& LayoutOf(ChartDrawState& state, int layer) {
    return layer == kSecondLayer ? state.secondLayout : state.natalLayout;
}

std::optional<LabelPlace> LabelIn(const StarLayout& layout, int layer, const DiskGeometry& geometry,
                                  int x, int y) {
    // Scans sectors in order and rows within each, and returns the first label whose box holds the
    // point. The box reaches a full cell width and height on each side of the label centre, so it
    // is two cells wide and two cells high. Where labels overlap, the earlier one wins.
    for (int sector = 0; sector < kSectorCount; ++sector) {
        const SectorBlock& block = layout.sectors[sector];
        for (int row = 0; row < block.count; ++row) {
            const LabelPixel centre = LabelCentre(geometry, block.placements[row]);
            if (std::abs(x - centre.x) < geometry.cellWidth &&
                std::abs(y - centre.y) < geometry.cellHeight) {
                return LabelPlace{layer, sector, row};
            }
        }
    }
    return std::nullopt;
}

// The two characters naming whose aspects a caption lists: 命 for the natal chart, 流, 动 or
// 合 for the second chart; the first is the clicked star's chart, the second its partners'.
std::string CaptionLabel(int chartKind, int layer, int aspectState) {
    // For a natal chart, both layers read 命盘 whatever the state. Otherwise, for example, an annual
    // chart's second layer in state 2 gives 流 followed by 命.
    if (chartKind == static_cast<int>(ChartKind::kNatal)) return "命盘";
    const std::string second = chartKind == static_cast<int>(ChartKind::kAnnual)   ? "流"
                               : chartKind == static_cast<int>(ChartKind::kMoving) ? "动"
                                                                                   : "合";
    if (layer == kNatalLayer) return aspectState == 1 ? "命盘" : "命" + second;
    return aspectState == 1 ? second + "盘" : second + "命";
}

// The running-limit point of an annual chart's second layout is called 限.
std::string PointName(const ChartDrawState& state, int layer, int star) {
    // Only the annual kind renames the life degree, and only in its second layout; every other
    // case takes the short name from the table.
    if (star == kLifeDegree && layer == kSecondLayer &&
        state.chartKind == static_cast<int>(ChartKind::kAnnual)) {
        return "限";
    }
    return std::string(STAR_SHORT_NAME[static_cast<std::size_t>(star)]);
}

bool HiddenKing(const CZxChina& chart, int star) {
    // While the setting is on, stars kUranus through kPluto inclusive are left out of captions.
    return chart.Settings().bHideKing && star >= kUranus && star <= kPluto;
}

}  // namespace

DiskPolar PolarOf(const DiskGeometry& geometry, int x, int y) {
    const double dx = x - geometry.centreX;
    const double dy = y - geometry.centreY;
    DiskPolar polar;
    polar.distance = std::sqrt(dx * dx + dy * dy);
    // At the exact centre the angle keeps its -1 default, which callers test before any sector
    // lookup.
    if (polar.distance == 0) return polar;
    // acos gives only 0..180 degrees, so a point below the centre (larger screen y) is mirrored
    // into 180..360. For example, a point straight below the centre has dx 0, acos gives 90, and
    // the mirror makes it 270.
    polar.angle = std::acos(dx / polar.distance) * 180.0 / std::numbers::pi;
    if (y > geometry.centreY) polar.angle = 360.0 - polar.angle;
    return polar;
}

int SectorAt(const DiskGeometry& geometry, double angle) {
    // Wraps the shifted angle into 0..360 and counts 30-degree steps backwards from 22, modulo 12,
    // so sectors fall as the screen angle grows. With base angle 37.5: angle 0 gives sector 10,
    // angle 30 gives 9, and angle 359 gives step 11 and sector 11.
    double turned = angle - (geometry.baseAngle - 37.5);
    while (turned < 0) turned += 360;
    while (turned >= 360) turned -= 360;
    return ((22 - static_cast<int>(turned / 30)) % 12 + 12) % 12;
}

std::optional<LabelPlace> LabelAt(const ChartDrawState& state, const DiskGeometry& geometry, int x,
                                  int y) {
    // The natal layout wins where labels of both layers overlap. The second layout is searched
    // only when the chart kind has a second layer.
    if (auto natal = LabelIn(state.natalLayout, kNatalLayer, geometry, x, y)) return natal;
    if (!IsSecondChartKind(state.chartKind)) return std::nullopt;
    return LabelIn(state.secondLayout, kSecondLayer, geometry, x, y);
}

std::optional<LabelPlace> PlacementOf(const ChartDrawState& state, int layer, int star) {
    const StarLayout& layout = LayoutOf(state, layer);
    for (int sector = 0; sector < kSectorCount; ++sector) {
        const SectorBlock& block = layout.sectors[sector];
        for (int row = 0; row < block.count; ++row) {
            // Matches by star id and returns the first occurrence; a star absent from the layout
            // gives nullopt.
            if (block.placements[row].starId == star) return LabelPlace{layer, sector, row};
        }
    }
    return std::nullopt;
}

void ChooseLabel(ChartDrawState& state, const CZxChina& chart, LabelPlace place, bool resetOthers) {
    StarLayout& layout = LayoutOf(state, place.layer);
    StarPlacement& chosen = layout.sectors[place.sector].placements[place.row];
    // A natal chart toggles between 0 and 1. Second-chart kinds also reach state 2; for example,
    // state 2 on an annual chart wraps to (2 + 1) % 3 = 0.
    const int cycle = IsSecondChartKind(state.chartKind) ? 3 : 2;
    chosen.aspectShowState = static_cast<uint8_t>((chosen.aspectShowState + 1) % cycle);
    // Only the chosen label's own layout is reset, and the other layer keeps its states. The
    // comparison is by address, so the label just advanced is skipped.
    if (resetOthers) {
        for (SectorBlock& block : layout.sectors) {
            for (int row = 0; row < block.count; ++row) {
                StarPlacement& other = block.placements[row];
                if (&other != &chosen) other.aspectShowState = 0;
            }
        }
    }
    // The selection is recorded even when the new state is 0. The caption is built after the state
    // advances, so it describes the new state and is empty at 0.
    state.selectedLayer = place.layer;
    state.selectedStar = chosen.starId;
    state.aspectCaption = AspectCaption(state, chart, place);
}

std::string AspectCaption(const ChartDrawState& state, const CZxChina& chart, LabelPlace place) {
    const StarPlacement& p =
        LayoutOf(state, place.layer).sectors[place.sector].placements[place.row];
    const int t = p.aspectShowState;
    if (t == 0) return {};
    std::string caption = CaptionLabel(state.chartKind, place.layer, t) + "*" +
                          PointName(state, place.layer, p.starId) + "*";
    // State 1 reads the star's aspects within its own layer and names partners from that layer.
    // State 2 reads its aspects with the other layer and names partners from it.
    const TAspectList& list = t == 1 ? p.ownAspects : p.otherAspects;
    const int partnerLayer =
        t == 1 ? place.layer : (place.layer == kNatalLayer ? kSecondLayer : kNatalLayer);
    const TXiangRelate& definitions = chart.GetAspectDefinitions();
    for (int k = 0; k < kChartPointCount; ++k) {
        // Entries are indexed by point number k, which also serves as the partner's star id.
        // aspectIndex is 1-based: 0 means no aspect, values above the count are skipped, and index
        // 3 takes the name of definitions.items[2].
        const int x = list.entries[k].aspectIndex;
        if (x == 0 || x > definitions.count || HiddenKing(chart, k)) continue;
        caption += PointName(state, partnerLayer, k) + definitions.items[x - 1].name + "*";
    }
    return caption;
}

int ClickRoundView(ChartDrawState& state, const CZxChina& chart, int x, int y) {
    const DiskGeometry& g = state.geometry;
    const DiskPolar polar = PolarOf(g, x, y);
    const double r = g.diskRadius;
    // Only a press strictly beyond the radius is a drag; a press exactly on the radius counts as
    // inside.
    if (polar.distance > r) return kClickDrag;
    // The palace ring spans 0.2 to 0.3 of the radius, for example 40 to 60 pixels at radius 200.
    // It is tested before the labels, so a label lying over the ring cannot be chosen by a press.
    if (polar.distance >= 0.2 * r && polar.distance < 0.3 * r && polar.angle >= 0) {
        SelectDrawSector(state, SectorAt(g, polar.angle));
        return kClickSector;
    }
    // A chosen label clears the aspect states of the other labels in its layout, yet the code
    // stays kClickNothing. Callers see the change only by comparing state.
    if (const auto place = LabelAt(state, g, x, y)) ChooseLabel(state, chart, *place, true);
    return kClickNothing;
}

}  // namespace tavrel
