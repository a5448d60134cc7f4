/*
 * Exercises BuildStarLayout, which places chart points into twelve sectors of a StarLayout and
 * fills each placement's aspect lists. It also exercises ReportStarLayout, which turns a layout
 * into per-sector report rows. The fixture puts the Sun and Uranus one degree apart on the natal
 * sheet and moves the Sun to 11° on the second sheet. The same one-degree aspect therefore appears
 * within the natal chart and across the two charts. Build always passes both sheets and both
 * layouts, and the tests read natal_ for the natal kind and working_ for the others.
 */
#include "chart/build_star_layout.h"

#include <gtest/gtest.h>

#include "chart/star_list.h"
#include "chart/xiang_lists.h"
#include "platform/fixed_font_metrics.h"
#include "presentation/layout_report.h"
#include "presentation/star_label_pixels.h"
#include "support/position_sheets.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

using testing::SheetAt;
using testing::SpreadLongitudes;

class BuildStarLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::TempFolder folder;
        // No set.ini is written to the fresh folder first, so the definitions are whatever
        // LoadAspectDefinitions gives for that file as it stands. Aspect index 1 is the one a
        // one-degree separation falls into below.
        IniFile ini(folder.File("set.ini"));
        definitions_ = LoadAspectDefinitions(ini);
        auto natal = SpreadLongitudes();
        natal[kSun] = 10;
        natal[kUranus] = 11;
        natalSheet_ = SheetAt(natal);
        auto second = SpreadLongitudes();
        second[kSun] = 11;
        workingSheet_ = SheetAt(second);
    }

    void Build(ChartKind kind) {
        const StarLayoutContext context{settings_, definitions_};
        BuildStarLayout(kind, context, {natalSheet_, natal_, workingSheet_, working_});
    }

    static int Members(const StarLayout& layout) {
        int members = 0;
        for (const SectorBlock& block : layout.sectors) members += block.count;
        return members;
    }

    static const StarPlacement& At(const StarLayout& layout, int place) {
        // A place packs sector and slot as sector × 100 + slot; for example, 1103 is slot 3 of
        // sector 11.
        return layout.sectors[place / 100].placements[place % 100];
    }

    TChartSettings settings_;
    TXiangRelate definitions_{};
    TPositionSheet natalSheet_{};
    TPositionSheet workingSheet_{};
    StarLayout natal_{};
    StarLayout working_{};
};

TEST_F(BuildStarLayoutTest, LargeLabelsFollowTheLayoutMethodForTheNatalChartOnly) {
    struct Case {
        int layer;
        ChartKind kind;
        bool large;
    };
    const Case cases[] = {
        {1, ChartKind::kNatal, false},
        {0, ChartKind::kNatal, true},
        {1, ChartKind::kAnnual, false},
        {0, ChartKind::kMoving, false},
    };
    for (const Case& c : cases) {
        settings_.iStarLayer = c.layer;
        Build(c.kind);
        const StarLayout& layout = c.kind == ChartKind::kNatal ? natal_ : working_;
        EXPECT_EQ(layout.largeLabels, c.large) << c.layer;
        // Whatever the label size, the counts of all sectors add up to kChartPointCount.
        EXPECT_EQ(Members(layout), kChartPointCount);
    }
}

TEST_F(BuildStarLayoutTest, HiddenOuterPlanetsAreNotLaidOutYetStillMeasured) {
    settings_.bHideKing = true;
    for (int layer : {0, 1}) {
        settings_.iStarLayer = layer;
        Build(ChartKind::kNatal);
        // Hiding takes Uranus through Pluto out of the sectors, leaving 12 members under either
        // layout method.
        EXPECT_EQ(Members(natal_), 12) << layer;
        for (int id = kUranus; id <= kPluto; ++id) EXPECT_EQ(FindPlacement(natal_, id), -1);
        const int16_t sunPlace = FindPlacement(natal_, kSun);
        ASSERT_GE(sunPlace, 0);
        // The Sun's own list still records Uranus one degree away under aspect 1. Its partnerPlace
        // is −1 because Uranus has no slot.
        const TAspectEntry& uranus = At(natal_, sunPlace).ownAspects.entries[kUranus];
        EXPECT_EQ(uranus.aspectIndex, 1) << layer;
        EXPECT_EQ(uranus.separation, 1);
        EXPECT_EQ(uranus.partnerPlace, -1);
    }
}

TEST_F(BuildStarLayoutTest, ASecondChartIsBuiltAfreshOverTheNatalRows) {
    Build(ChartKind::kNatal);
    const StarLayout natalBefore = natal_;
    // Stale data beyond what the annual build fills: a fifteenth slot in sector 3 with a show
    // state set. The build must clear it.
    working_.sectors[3].count = 15;
    working_.sectors[3].placements[14].aspectShowState = 2;
    Build(ChartKind::kAnnual);
    // Building the second chart leaves the natal layout untouched.
    EXPECT_EQ(natal_, natalBefore);
    EXPECT_EQ(working_.sectors[3].placements[14].aspectShowState, 0);
    EXPECT_EQ(Members(working_), kChartPointCount);

    const int16_t natalSun = FindPlacement(natal_, kSun);
    const int16_t annualSun = FindPlacement(working_, kSun);
    ASSERT_GE(natalSun, 0);
    ASSERT_GE(annualSun, 0);
    // The cross list sits in the working layout's slot at the natal Sun's place and pairs the
    // natal Sun at 10° with the annual Sun at 11°. The annual Sun's slot holds the matching entry
    // in otherAspects, pointing back.
    const TAspectEntry& cross = At(working_, natalSun).natalCrossAspects.entries[kSun];
    EXPECT_EQ(cross.aspectIndex, 1);
    EXPECT_EQ(cross.separation, 1);
    EXPECT_EQ(cross.partnerPlace, annualSun);
    const TAspectEntry& other = At(working_, annualSun).otherAspects.entries[kSun];
    EXPECT_EQ(other.aspectIndex, 1);
    EXPECT_EQ(other.partnerPlace, natalSun);
    // The second chart's stars stand on its own star circle.
    EXPECT_FLOAT_EQ(At(working_, annualSun).footFraction, 0.52f);
    EXPECT_FLOAT_EQ(At(natal_, natalSun).footFraction, 0.7f);
}

TEST_F(BuildStarLayoutTest, TheReportListsOnlyPartnersInAspect) {
    Build(ChartKind::kNatal);
    const int16_t sunPlace = FindPlacement(natal_, kSun);
    // The report's label positions are checked against LabelCentre on this same geometry.
    const DiskGeometry geometry = MeasuredDisk(12, FixedFontMetrics());
    for (bool hideKing : {false, true}) {
        // The same layout is reported with and without hiding. Only the Uranus entry in the Sun's
        // list depends on the flag.
        const std::vector<SectorReport> report =
            ReportStarLayout(natal_, geometry, definitions_, hideKing);
        ASSERT_EQ(report.size(), 12u);
        EXPECT_EQ(report[11].sector, 11);
        const PlacementReport& sun = report[sunPlace / 100].placements[sunPlace % 100];
        EXPECT_EQ(sun.id, kSun);
        EXPECT_EQ(sun.label, LabelCentre(geometry, At(natal_, sunPlace)));
        EXPECT_FLOAT_EQ(sun.angle, At(natal_, sunPlace).screenAngle);
        bool withUranus = false;
        for (const AspectReport& aspect : sun.own) {
            // Partners with aspect 0 are left out of the report.
            EXPECT_NE(aspect.aspect, 0);
            if (aspect.partner != kUranus) continue;
            withUranus = true;
            EXPECT_EQ(aspect.name, "守");
            EXPECT_EQ(aspect.separation, 1);
            EXPECT_EQ(aspect.partnerPlace, FindPlacement(natal_, kUranus));
        }
        EXPECT_EQ(withUranus, !hideKing);
    }
}

}  // namespace
}  // namespace tavrel
