/*
 * Connects the window to the chart engine. It owns the ChartDrawState and checks that cases have
 * loaded and a chart has been cast before acting. Presses, aspect-list choices, hover, zoom and
 * drawing are forwarded to the presentation functions. Kind changes go through ShowDrawKind,
 * presses through SelectSquareCell or ClickRoundView, and Draw pairs the chart picture with the
 * analysis writer of the kind on show. Refused commands return a ViewNotice instead of acting.
 */
#include "presentation/chart_view.h"

#include "chart/star_list.h"
#include "presentation/analysis.h"
#include "presentation/chart_clicks.h"
#include "presentation/chart_hints.h"
#include "presentation/chart_picture.h"
#include "presentation/chart_zoom.h"
#include "presentation/square_chart.h"

namespace tavrel {

// The list has 2 * kStarCount items, the first block before the second. An item's star is
// therefore item % kStarCount, which is how SelectStarAspects decodes it.
std::vector<std::string> StarAspectItems() {
    std::vector<std::string> items;
    for (const char* chart : {"（静盘）", "（内盘）"}) {
        for (int star = 0; star < kStarCount; ++star) {
            items.push_back(std::string(STAR_NAME[static_cast<std::size_t>(star)]) + chart);
        }
    }
    return items;
}

ChartView::ChartView(CZxChina& chart, const FontMetrics& metrics, int fontSize)
    : chart_(chart), metrics_(metrics) {
    // The geometry is measured once here, so the disk has its sizes before the first cast or
    // drawing.
    SetChartFontSize(state_.geometry, fontSize, metrics_);
}

bool ChartView::Ready() const { return chart_.chartKind() >= 0 && state_.chartKind >= 0; }

std::optional<ViewNotice> ChartView::Refusal() const {
    // Loading is checked before readiness, so the wait notice wins during loading even when no
    // chart has been cast.
    if (loading_) return kWaitForCases;
    if (!Ready()) return kCastFirst;
    return std::nullopt;
}

void ChartView::NatalCast() { ResetDrawState(state_, chart_); }

void ChartView::AnnualCast() {
    // The annual square selection is cleared whatever kind is on show. The layout is reloaded only
    // when the annual chart is on show, because ShowDrawKind copies it again whenever the annual
    // kind is chosen later.
    state_.selectedCell[static_cast<std::size_t>(ChartKind::kAnnual)] = -1;
    if (state_.chartKind == static_cast<int>(ChartKind::kAnnual)) {
        ShowDrawKind(state_, chart_, ChartKind::kAnnual);
    }
}

void ChartView::ShowChart(int kind, int style) {
    if (kind >= 0) ShowDrawKind(state_, chart_, static_cast<ChartKind>(kind));
    // The style is stored under state_.chartKind after any kind change, so it lands on the new
    // kind.
    if (style >= 0) state_.viewStyle[static_cast<std::size_t>(state_.chartKind)] = style;
}

std::optional<ViewNotice> ChartView::ChooseKind(int kind, int style) {
    if (const auto refusal = Refusal()) return refusal;
    if (kind == static_cast<int>(ChartKind::kPair) && !chart_.HasPairChart()) {
        return kChooseSecondPerson;
    }
    ShowChart(kind, style);
    return std::nullopt;
}

std::optional<ViewNotice> ChartView::ChooseView(int style) {
    if (!Ready()) return kCastFirst;
    ShowChart(-1, style);
    return std::nullopt;
}

std::optional<ViewNotice> ChartView::ToggleArrows(int style) {
    // The flag flips before the readiness check, so it changes even when a notice comes back.
    state_.showArrows = !state_.showArrows;
    return ChooseView(style);
}

void ChartView::SelectSector(int sector) {
    if (Ready()) SelectDrawSector(state_, sector);
}

void ChartView::SelectCell(int cell) {
    if (Ready()) state_.selectedCell[static_cast<std::size_t>(state_.chartKind)] = cell;
}

ClickResult ChartView::ClickRoundChart(int x, int y) {
    if (!Ready()) return {};
    // A caption shows in the one drawing that follows the press that made it.
    state_.aspectCaption.clear();
    if (state_.viewStyle[static_cast<std::size_t>(state_.chartKind)] == kSquareView) {
        const int code = SelectSquareCell(state_, x, y);
        return {code, code == kCellSelectionChanged};
    }
    // ClickRoundView returns kClickNothing both for a chosen label and for an empty press. A full
    // copy of the earlier state lets the result report whether the selection or any label's aspect
    // state changed.
    const ChartDrawState before = state_;
    const int code = ClickRoundView(state_, chart_, x, y);
    const bool changed = code == kClickSector || state_.selectedStar != before.selectedStar ||
                         state_.selectedLayer != before.selectedLayer ||
                         state_.natalLayout != before.natalLayout ||
                         state_.secondLayout != before.secondLayout;
    return {code, changed};
}

std::optional<ViewNotice> ChartView::SelectStarAspects(int item, bool& redraw) {
    redraw = false;
    if (const auto refusal = Refusal()) return refusal;
    if (item < 0 || item >= 2 * kStarCount) return std::nullopt;
    const bool natalChart = state_.chartKind == static_cast<int>(ChartKind::kNatal);
    // An item of the second block maps to the second layer only on a second-chart kind; on a natal
    // chart it selects the natal star.
    const int layer = item >= kStarCount && !natalChart ? kSecondLayer : kNatalLayer;
    const auto place = PlacementOf(state_, layer, item % kStarCount);
    if (!place) return std::nullopt;
    // Here the other labels keep their states, unlike after a press on the image.
    ChooseLabel(state_, chart_, *place, false);
    redraw = true;
    return std::nullopt;
}

std::string ChartView::HintAt(int x, int y) const {
    if (!Ready()) return {};
    return tavrel::HintAt(state_, chart_, x, y);
}

ZoomResult ChartView::Zoom(int delta, IniFile& settings) {
    if (!Ready()) return {false, kNoCorrectChart, {}};
    const TZoomStep step = StepChartZoom(state_.geometry.fontSize, delta, settings);
    if (!step.applied) return {false, kZoomLimit, {}};
    // The new size is applied even when saving it failed; the error is returned in the result.
    SetChartFontSize(state_.geometry, step.size, metrics_);
    return {true, std::nullopt, step.error};
}

void ChartView::Draw(Canvas& canvas, RichTextSink& page, double pageFontSize) {
    if (!Ready()) return;
    DrawChartPicture(canvas, chart_, state_);
    // Every kind other than natal and pair, annual and moving included, shares the aspect
    // analysis.
    if (state_.chartKind == static_cast<int>(ChartKind::kNatal)) {
        WriteNatalAnalysis(page, chart_, state_, pageFontSize);
    } else if (state_.chartKind == static_cast<int>(ChartKind::kPair)) {
        WritePairAnalysis(page, chart_, state_, pageFontSize);
    } else {
        WriteAspectAnalysis(page, chart_, state_, pageFontSize);
    }
}

}  // namespace tavrel
