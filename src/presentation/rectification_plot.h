#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "presentation/canvas.h"
#include "research/rectification.h"

namespace tavrel {

// What the plot of a rectification shows: each candidate's score (-1 where it was not cast)
// with its clock time, where 命宫 and the hour pillar change, and the best interval.
struct TRectificationPlot {
    std::vector<int> scores;
    std::vector<std::string> times;  // "HH:MM" of each candidate
    struct Boundary {
        std::size_t candidate;  // the first candidate on the new side
        std::string label;      // 命宫午, 时柱壬午
        bool lifePalace;        // else the hour pillar (时辰)
    };
    std::vector<Boundary> boundaries;
    std::size_t bestFirst = 0;
    std::size_t bestLast = 0;
};

TRectificationPlot RectificationPlotOf(const CRectificationCharts& charts,
                                       const TRectificationRanking& ranking);

inline constexpr int kRectificationPlotWidth = 960;
inline constexpr int kRectificationPlotHeight = 420;

// The candidate nearest to `x` on the plot drawn `width` pixels wide, the one a click there
// means; nothing for a plot without candidates.
std::optional<std::size_t> RectificationCandidateAt(const TRectificationPlot& plot, int width,
                                                    int x);

// Score against candidate time: the best interval shaded, the scores as a line, the 时辰 and
// 命宫 boundaries as dotted lines labelled at the top, clock times along the axis.
void DrawRectificationPlot(Canvas& canvas, const TRectificationPlot& plot);

}  // namespace tavrel
