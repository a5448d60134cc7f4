/*
 * Checks what a press on the round chart does in each ring (nothing, drag, sector selection or
 * label toggle), the captions that label clicks set, the hint text per ring, and FitOnPage's print
 * placement. The fixture casts a fixed birth in SetUp. Its helpers turn a ring fraction and screen
 * angle into a pixel with DiskPixel and find natal labels by sector and row, so clicks can land on
 * known places.
 */
#include "presentation/chart_clicks.h"

#include <gtest/gtest.h>

#include "chart/palaces.h"
#include "chart/star_list.h"
#include "presentation/chart_hints.h"
#include "presentation/print_fit.h"
#include "presentation/star_label_pixels.h"
#include "support/cast_chart.h"

namespace tavrel {
namespace {

class ChartClicks : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(cast_.Cast(testing::BirthAt(1984, 2, 10, 9, 30))); }
    const DiskGeometry& Geometry() { return cast_.State().geometry; }
    ChartDrawState& State() { return cast_.State(); }
    int Click(int x, int y) { return ClickRoundView(State(), cast_.Chart(), x, y); }
    // The pixel at a fraction of R and a screen angle.
    LabelPixel At(float fraction, float angle) {
        // The fraction is of the disk radius; for example, 0.25 lands a quarter of the way out
        // from the centre.
        return DiskPixel(Geometry(), fraction * static_cast<float>(Geometry().diskRadius), angle);
    }
    // A natal label other than the life point, and its centre.
    LabelPlace NatalLabel(int skip = 0) {
        // Returns the skip-th label that is not the life point, in sector then row order, or a
        // default place if there are too few.
        for (int sector = 0; sector < kSectorCount; ++sector) {
            const SectorBlock& block = State().natalLayout.sectors[sector];
            for (int row = 0; row < block.count; ++row) {
                if (block.placements[row].starId != kLifeDegree && skip-- == 0) {
                    return {kNatalLayer, sector, row};
                }
            }
        }
        return {};
    }
    const StarPlacement& Placement(LabelPlace place) {
        const StarLayout& layout =
            place.layer == kNatalLayer ? State().natalLayout : State().secondLayout;
        return layout.sectors[place.sector].placements[place.row];
    }
    int ClickLabel(LabelPlace place) {
        const LabelPixel centre = LabelCentre(Geometry(), Placement(place));
        return Click(centre.x, centre.y);
    }

    testing::CastChart cast_;
};

TEST_F(ChartClicks, TheRingsDecideWhatAPressDoes) {
    const DiskGeometry& g = Geometry();
    EXPECT_EQ(Click(g.centreX, g.centreY), kClickNothing);
    EXPECT_EQ(State().selectedSector, -1);
    EXPECT_EQ(State().selectedStar, -1);
    // One pixel past the radius is a drag, while the radius itself still counts as inside.
    EXPECT_EQ(Click(g.centreX + g.diskRadius + 1, g.centreY), kClickDrag);
    EXPECT_EQ(Click(g.centreX + g.diskRadius, g.centreY), kClickNothing);
    // Straight down lies the boundary of 子 and 丑 (base angle 37.5); a little to its right 子.
    const LabelPixel zi = At(0.25f, 275.0f);
    EXPECT_EQ(Click(zi.x, zi.y), kClickSector);
    EXPECT_EQ(State().selectedSector, 1);
    // Sector s brings (s + 4), (s + 8) and (s + 6) mod 12; for sector 1 that is 5, 9, 7.
    EXPECT_EQ(State().relatedSectors, (std::array<int, 3>{5, 9, 7}));
    const LabelPixel chou = At(0.25f, 265.0f);
    EXPECT_EQ(Click(chou.x, chou.y), kClickSector);
    EXPECT_EQ(State().selectedSector, 2);
    // A second press on the selected sector clears the selection.
    EXPECT_EQ(Click(chou.x, chou.y), kClickSector);
    EXPECT_EQ(State().selectedSector, -1);
}

TEST_F(ChartClicks, ANatalLabelTogglesItsAspectsAndCaption) {
    const LabelPlace a = NatalLabel();
    ClickLabel(a);
    EXPECT_EQ(Placement(a).aspectShowState, 1);
    EXPECT_EQ(State().selectedStar, Placement(a).starId);
    EXPECT_EQ(State().selectedLayer, kNatalLayer);
    const std::string name(STAR_SHORT_NAME[Placement(a).starId]);
    // rfind(x, 0) == 0 means the caption starts with x.
    EXPECT_EQ(State().aspectCaption.rfind("命盘*" + name + "*", 0), 0u) << State().aspectCaption;
    ClickLabel(a);
    EXPECT_EQ(Placement(a).aspectShowState, 0);
    EXPECT_EQ(State().aspectCaption, "");
}

TEST_F(ChartClicks, InAnAnnualChartANatalLabelCyclesThroughBothCharts) {
    ASSERT_TRUE(cast_.CastAnnual(2020, 5, 1, 12, 0));
    const LabelPlace a = NatalLabel();
    const LabelPlace b = NatalLabel(1);
    const std::string name(STAR_SHORT_NAME[Placement(a).starId]);
    const std::string expected[] = {"命盘*" + name + "*", "命流*" + name + "*", ""};
    for (int click = 0; click < 3; ++click) {
        ClickLabel(a);
        // In an annual chart the show state cycles 1, 2, 0, and the caption moves from the natal
        // chart to the annual one, then clears.
        EXPECT_EQ(Placement(a).aspectShowState, (click + 1) % 3);
        EXPECT_EQ(State().aspectCaption.rfind(expected[click], 0), 0u)
            << click << " " << State().aspectCaption;
    }
    // A, B, A: B resets A, so A starts again with its own chart.
    ClickLabel(a);
    // Clicking another label resets the first one's show state to 0.
    ClickLabel(b);
    EXPECT_EQ(Placement(a).aspectShowState, 0);
    ClickLabel(a);
    EXPECT_EQ(Placement(a).aspectShowState, 1);
    EXPECT_EQ(Placement(b).aspectShowState, 0);
}

TEST_F(ChartClicks, TheAnnualRunningLimitIsCalledXian) {
    ASSERT_TRUE(cast_.CastAnnual(2020, 5, 1, 12, 0));
    const auto limit = PlacementOf(State(), kSecondLayer, kLifeDegree);
    ASSERT_TRUE(limit);
    ChooseLabel(State(), cast_.Chart(), *limit, true);
    // The second layer's life point is called 限 in the caption.
    EXPECT_EQ(State().aspectCaption.rfind("流盘*限*", 0), 0u) << State().aspectCaption;
}

TEST_F(ChartClicks, HintsOnlyOverTheBranchPalaceAndMansionRings) {
    const DiskGeometry& g = Geometry();
    const int life = cast_.Chart().Natal().lifePalace.palace;
    // The middle of the life palace's sector.
    const float middle = g.baseAngle - 7.5f - static_cast<float>((life + 2) % 12) * 30.0f - 15.0f;
    struct Case {
        float fraction;
        std::string hint;
    };
    const std::string lord(STAR_SHORT_NAME[PalaceLord(life)]);
    for (const Case& c :
         {Case{0.05f, ""}, Case{0.15f, "宫主:" + lord}, Case{0.25f, std::string(PALACE_MEANING[0])},
          Case{0.5f, ""}, Case{0.85f, ""}, Case{0.96f, ""}}) {
        const LabelPixel p = At(c.fraction, middle);
        EXPECT_EQ(HintAt(State(), cast_.Chart(), p.x, p.y), c.hint) << c.fraction;
    }
    const LabelPixel mansion = At(0.75f, middle);
    EXPECT_EQ(HintAt(State(), cast_.Chart(), mansion.x, mansion.y).rfind("度主:", 0), 0u);
    // In the square view the round rings give no hints.
    State().viewStyle[0] = kSquareView;
    EXPECT_EQ(HintAt(State(), cast_.Chart(), mansion.x, mansion.y), "");
}

TEST(FitOnPage, TheImageFillsMostOfThePageAtItsProportions) {
    // Portrait: width 4960 − 60 = 4900 and height 4900 × 854 / 960 truncates to 4358; top (7016 −
    // 4358) / 2 = 1329. Landscape is centred too: (7016 − 5015) / 2 truncates to 1000.
    EXPECT_EQ(FitOnPage(960, 854, 4960, 7016), (PrintRect{30, 1329, 4900, 4358}));
    EXPECT_EQ(FitOnPage(960, 854, 7016, 4960), (PrintRect{1000, 249, 5015, 4461}));
}

}  // namespace
}  // namespace tavrel
