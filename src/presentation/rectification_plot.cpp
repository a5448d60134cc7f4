/*
 * Turns rectification candidates and their ranking into a TRectificationPlot, and draws it as a
 * step plot of score against candidate birth time. The best interval is shaded, and dotted lines
 * mark where the life palace or the hour pillar changes. RectificationPlotOf copies the scores,
 * formats each candidate's clock and records the boundaries. DrawRectificationPlot and
 * RectificationCandidateAt place candidate c between the same PlotLeft and PlotRight edges, so a
 * click's x maps back to the candidate drawn there. Drawing reads plot.times at every score index,
 * so times needs an entry for each score.
 */
#include "presentation/rectification_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "calendar/calendar_names.h"

namespace tavrel {

namespace {

constexpr std::string_view kFace = "宋体";
constexpr int kFontSize = 9;
constexpr int kMargin = 48;
constexpr int kLabelRows = 2;  // 命宫 labels above the 时柱 labels
constexpr int kLabelGap = 4;   // pixels between two labels of a row
constexpr int kTick = 4;
constexpr int kTimeLabels = 8;
constexpr WindowsColour kAxis = 0x404040;
constexpr WindowsColour kScoreLine = 0xB04000;
constexpr WindowsColour kBestFill = 0xC8F0D8;
constexpr WindowsColour kLifeColour = 0x0000C0;
constexpr WindowsColour kHourColour = 0x008000;

// The x of the first and the last candidate.
int PlotLeft() { return kMargin; }
// The left margin is a full kMargin to make room for the score labels, and the right is half of
// it.
int PlotRight(int width) { return width - kMargin / 2; }

// Pads to two digits, so 7 becomes "07".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

TRectificationPlot RectificationPlotOf(const CRectificationCharts& charts,
                                       const TRectificationRanking& ranking) {
    TRectificationPlot plot;
    plot.scores = ranking.scores;
    const std::vector<TCandidateChart>& candidates = charts.Candidates();
    const TCandidateChart* previous = nullptr;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        const TCandidateChart& candidate = candidates[c];
        // A time is recorded for every candidate, cast or not, so times stays aligned with the
        // candidate indexes.
        plot.times.push_back(TwoDigits(candidate.clock.hour) + ":" +
                             TwoDigits(candidate.clock.minute));
        if (!candidate.cast) continue;
        const std::string life =
            "命宫" + std::string(BRANCH_NAME[static_cast<std::size_t>(candidate.lifePalace)]);
        const std::string hour = "时柱" + CycleName(candidate.hourPillar);
        // previous is the last cast candidate, so uncast candidates neither start nor break a
        // boundary. The first cast candidate always opens both a life-palace and an hour boundary,
        // in that order.
        if (previous == nullptr || previous->lifePalace != candidate.lifePalace) {
            plot.boundaries.push_back({c, life, true});
        }
        if (previous == nullptr || previous->hourPillar != candidate.hourPillar) {
            plot.boundaries.push_back({c, hour, false});
        }
        previous = &candidate;
    }
    // Only the first interval is kept. With no intervals, bestFirst and bestLast keep their
    // defaults.
    if (!ranking.intervals.empty()) {
        plot.bestFirst = ranking.intervals.front().first;
        plot.bestLast = ranking.intervals.front().last;
    }
    return plot;
}

std::optional<std::size_t> RectificationCandidateAt(const TRectificationPlot& plot, int width,
                                                    int x) {
    const std::size_t count = plot.scores.size();
    if (count == 0) return std::nullopt;
    const double span = std::max(1, PlotRight(width) - PlotLeft());
    // This inverts the x lambda of the drawing. For example, width 600 gives left 48, right 576
    // and span 528, and with 12 candidates x 96 gives round(48 · 11 / 528) = 1. Clicks beyond
    // either edge are clamped to the first or last candidate.
    const double at = std::round((x - PlotLeft()) * static_cast<double>(count - 1) / span);
    return static_cast<std::size_t>(std::clamp(at, 0.0, static_cast<double>(count - 1)));
}

void DrawRectificationPlot(Canvas& canvas, const TRectificationPlot& plot) {
    canvas.SetBrush({kWhite, BrushStyle::kSolid});
    canvas.SetPen({kWhite, 1, PenStyle::kSolid});
    canvas.Rectangle({0, 0, canvas.Width(), canvas.Height()});
    // With no scores, only the blank canvas is left.
    if (plot.scores.empty()) return;
    canvas.SetFont(CanvasFont{std::string(kFace), kFontSize, false, kAxis, 0});
    const int line = canvas.TextHeight("命") + 2;
    const int left = PlotLeft();
    const int right = PlotRight(canvas.Width());
    // The plot starts below the margin and the two label rows.
    const int top = kMargin / 2 + kLabelRows * line;
    const int bottom = canvas.Height() - kMargin;
    // highest is at least 1, so y never divides by zero even when every score is zero or negative.
    const int highest = std::max(1, *std::max_element(plot.scores.begin(), plot.scores.end()));
    const std::size_t count = plot.scores.size();
    const auto x = [&](double c) {
        // A single candidate sits at the left edge.
        return count > 1 ? left + static_cast<int>(c * (right - left) / (count - 1)) : left;
    };
    // A score of highest maps to top and a score of 0 maps to bottom.
    const auto y = [&](int score) { return bottom - score * (bottom - top) / highest; };

    // The best interval, half a step wider on each side.
    canvas.SetBrush({kBestFill, BrushStyle::kSolid});
    canvas.SetPen({kBestFill, 1, PenStyle::kSolid});
    // Both sides are clamped to the plot, so the half steps at the first and last candidate stay
    // inside.
    canvas.Rectangle({std::max(left, x(static_cast<double>(plot.bestFirst) - 0.5)), top,
                      std::min(right, x(static_cast<double>(plot.bestLast) + 0.5)) + 1, bottom});

    canvas.SetBrush({kWhite, BrushStyle::kClear});
    const auto boundaryX = [&](const TRectificationPlot::Boundary& boundary) {
        // A boundary is drawn half a step before its candidate, between it and the previous one.
        // Candidate 0 gets no shift.
        return x(static_cast<double>(boundary.candidate) - (boundary.candidate > 0 ? 0.5 : 0));
    };
    for (const TRectificationPlot::Boundary& boundary : plot.boundaries) {
        // Candidate 0 gets no line, since it would sit on the left axis, but its label is still
        // placed below.
        if (boundary.candidate == 0) continue;
        canvas.SetPen({boundary.lifePalace ? kLifeColour : kHourColour, 1, PenStyle::kDot});
        canvas.Line({boundaryX(boundary), top}, {boundaryX(boundary), bottom});
    }
    // Labels from the right: one that would run into the next is left out, so boundaries close
    // together keep the later label, where the chart changes to what it then stays.
    std::array<int, kLabelRows> nextLabel{right + kMargin, right + kMargin};
    for (auto boundary = plot.boundaries.rbegin(); boundary != plot.boundaries.rend(); ++boundary) {
        const int row = boundary->lifePalace ? 0 : 1;
        const int bx = boundaryX(*boundary);
        canvas.SetFont(CanvasFont{std::string(kFace), kFontSize, false,
                                  boundary->lifePalace ? kLifeColour : kHourColour, 0});
        // nextLabel starts beyond the right edge. A label is skipped if, with its gap, it would
        // reach the left of the label already placed to its right in the same row.
        if (bx + 2 + canvas.TextWidth(boundary->label) + kLabelGap > nextLabel[row]) continue;
        canvas.TextOut(bx + 2, kMargin / 2 + row * line, boundary->label);
        nextLabel[row] = bx + 2;
    }

    canvas.SetPen({kAxis, 1, PenStyle::kSolid});
    canvas.Line({left, bottom}, {right, bottom});
    canvas.Line({left, top}, {left, bottom});
    canvas.SetFont(CanvasFont{std::string(kFace), kFontSize, false, kAxis, 0});
    // Three ticks are drawn: 0, half and highest. The half uses integer division, so 7 gives 3.
    for (int score : {0, highest / 2, highest}) {
        const std::string text = std::to_string(score);
        canvas.Line({left - kTick, y(score)}, {left, y(score)});
        canvas.TextOut(left - kTick - 2 - canvas.TextWidth(text), y(score) - line / 2, text);
    }
    // At most about kTimeLabels time labels are drawn. For example, 50 candidates give every 6,
    // labelling 0, 6 … 48, and fewer than kTimeLabels candidates label each one.
    const std::size_t every = std::max<std::size_t>(1, count / kTimeLabels);
    for (std::size_t c = 0; c < count; c += every) {
        canvas.Line({x(static_cast<double>(c)), bottom},
                    {x(static_cast<double>(c)), bottom + kTick});
        const std::string& text = plot.times[c];
        canvas.TextOut(x(static_cast<double>(c)) - canvas.TextWidth(text) / 2, bottom + kTick + 2,
                       text);
    }
    canvas.TextOut(left, bottom + kTick + 2 + line, "得分与候选出生时间");

    canvas.SetPen({kScoreLine, 2, PenStyle::kSolid});
    const PixelPoint none{-1, -1};
    PixelPoint last = none;
    for (std::size_t c = 0; c < count; ++c) {
        // A negative score leaves a gap and restarts the line at the next scored candidate.
        if (plot.scores[c] < 0) {
            last = none;
            continue;
        }
        const PixelPoint point{x(static_cast<double>(c)), y(plot.scores[c])};
        if (last != none) {
            // Steps: a score holds until the next candidate.
            canvas.Line(last, {point.x, last.y});
            canvas.Line({point.x, last.y}, point);
        } else if (count == 1) {
            // A lone candidate gets a one-pixel dash so that its score shows at all.
            canvas.Line(point, {point.x + 1, point.y});
        }
        last = point;
    }
}

}  // namespace tavrel
