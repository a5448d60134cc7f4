/*
 * Draws the whole chart image for the kind on show. It draws the round or square chart according
 * to the kind's stored view, then the information block. Any second-chart kind then adds its
 * second-layer stars, in the round view only, and its own information block.
 */
#include "presentation/chart_picture.h"

#include "presentation/information_block.h"
#include "presentation/round_chart.h"
#include "presentation/second_chart_information.h"
#include "presentation/square_chart.h"

namespace tavrel {

void DrawChartPicture(Canvas& canvas, const CZxChina& chart, ChartDrawState& state) {
    const int kind = state.chartKind;
    if (kind < 0 || chart.chartKind() < 0) return;
    const bool round = state.viewStyle[static_cast<std::size_t>(kind)] == kRoundView;
    if (round) {
        DrawRoundChart(canvas, chart, state);
    } else {
        DrawSquareChart(canvas, chart, state);
    }
    DrawInformationBlock(canvas, chart, state, chart.Request().placeText);
    // A natal chart stops here. Past this point, any kind other than annual or pair draws the
    // moving block.
    if (kind == static_cast<int>(ChartKind::kNatal)) return;
    if (round) DrawSecondChartStars(canvas, chart, state);
    if (kind == static_cast<int>(ChartKind::kAnnual)) {
        DrawAnnualInformation(canvas, chart, state);
    } else if (kind == static_cast<int>(ChartKind::kPair)) {
        DrawPairInformation(canvas, chart, state);
    } else {
        DrawMovingInformation(canvas, chart, state);
    }
}

}  // namespace tavrel
