#include "presentation/rectification_plot.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// A click means the candidate drawn nearest to it, at any width the window gives the plot; a
// click beside the axis means the nearest end.
TEST(RectificationPlot, AClickMeansTheNearestCandidate) {
    TRectificationPlot plot;
    plot.scores = {3, 5, -1, 4, 2};
    // At 960 pixels the candidates stand at 48, 270, 492, 714 and 936.
    const struct {
        int width, x;
        std::size_t candidate;
    } cases[] = {
        {960, 48, 0},  {960, 150, 0}, {960, 170, 1}, {960, 700, 3},
        {960, 936, 4}, {960, 2, 0},   {960, 958, 4}, {480, 250, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RectificationCandidateAt(plot, c.width, c.x), c.candidate)
            << c.width << " " << c.x;
    }
    EXPECT_EQ(RectificationCandidateAt(TRectificationPlot{}, 960, 100), std::nullopt);
}

}  // namespace
}  // namespace tavrel
