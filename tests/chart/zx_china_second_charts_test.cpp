/*
 * Tests the charts CZxChina builds on a natal chart: the moving chart made with each cast, the
 * annual chart at a moment inside the running limits, and the pair chart that sets a second
 * person's stars on the first person's palaces. Cast reads its settings from the INI file each
 * time, so the fixture's Set calls before a cast change how it is laid out. Each chart is checked
 * through its position sheet, its star layout and its palace table. Layouts are reached through
 * FindPlacement numbers, which encode sector times 100 plus slot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "chart/mansions.h"
#include "chart/star_list.h"
#include "chart/xiang_lists.h"
#include "chart/zx_china.h"
#include "platform/ini_file.h"
#include "support/birth_request.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

// The zone defaults to 8. The annual test expresses other zones by their offset from 8.
TChartRequest ZonedBirth(int year, int month, int day, int hour, int minute, int zone = 8) {
    TChartRequest request = testing::BirthAt(year, month, day, hour, minute);
    request.zone = static_cast<uint8_t>(zone);
    return request;
}

// Converts a clock reading with no zone shift. CastAnnualChart moves it onto the zone-8 clock
// itself, as the annual test checks.
double ZoneJd(int year, int month, int day, int hour, int minute) {
    return JdOfDate(TDateRec{static_cast<int16_t>(year), static_cast<int16_t>(month),
                             static_cast<int16_t>(day), static_cast<int16_t>(hour),
                             static_cast<int16_t>(minute)});
}

// Returns the total number of stars laid out across all sectors.
int Placements(const StarLayout& layout) {
    int n = 0;
    for (const SectorBlock& block : layout.sectors) n += block.count;
    return n;
}

// The FindPlacement number splits into a sector (number / 100) and a slot (number % 100). The star
// must be laid out, since FindPlacement gives −1 otherwise.
const StarPlacement& PlacementOf(const StarLayout& layout, int id) {
    const int place = FindPlacement(layout, id);
    return layout.sectors[place / 100].placements[place % 100];
}

class ZxChinaSecondCharts : public ::testing::Test {
  protected:
    // Each call reopens the settings file and writes one integer to the tavrel section, so the
    // value holds for every later Cast.
    void Set(const char* key, int value) {
        IniFile ini(settings_);
        ASSERT_TRUE(ini.WriteInteger("tavrel", key, value));
    }
    std::unique_ptr<CZxChina> NewChart() { return std::make_unique<CZxChina>(); }
    // Settings are reloaded from the file on every cast, so a Set between casts takes effect.
    bool Cast(CZxChina& chart, const TChartRequest& request) {
        return chart.Cast(request, LoadSettingsFile(settings_));
    }

    testing::TempFolder folder_;
    std::string settings_ = folder_.File("set.ini");
    // Each test gets a fresh chart, so no cast state carries over between tests.
    std::unique_ptr<CZxChina> chart_ = NewChart();
};

TEST_F(ZxChinaSecondCharts, CastLaysOutTheNatalAndMovingCharts) {
    ASSERT_TRUE(Cast(*chart_, ZonedBirth(1984, 2, 10, 9, 30)));
    // Kind 0 marks a natal chart; casting an annual chart switches it to 1.
    EXPECT_EQ(chart_->chartKind(), 0);
    EXPECT_FLOAT_EQ(chart_->Natal().baseAngle, 37.5F);

    const TChartLayouts& layouts = chart_->Layouts();
    EXPECT_EQ(Placements(layouts.natal), kChartPointCount);
    for (int id = 0; id < kChartPointCount; ++id) {
        const StarPlacement& placement = PlacementOf(layouts.natal, id);
        for (int k = 0; k < kChartPointCount; ++k) {
            const TAspectEntry& entry = placement.ownAspects.entries[k];
            // Every aspect entry with a nonzero index must point, through partnerPlace, at the
            // placement where its partner star is laid out.
            if (entry.aspectIndex != 0) {
                EXPECT_EQ(entry.partnerPlace, FindPlacement(layouts.natal, k));
            }
        }
    }
    StarLayout copy{};
    // Layout number 2 asks for the moving chart; the annual test uses 1 for the annual one.
    ASSERT_TRUE(chart_->GetStarLayout(2, copy));
    EXPECT_EQ(copy, layouts.moving);
    EXPECT_EQ(Placements(layouts.moving), kChartPointCount);

    // The two life degrees stand together; their 0° says nothing and is gone from both sides.
    const TPositionSheet& moving = chart_->MovingSheet();
    EXPECT_EQ(moving.points[kLifeDegree].longitude, chart_->Natal().points[kLifeDegree].longitude);
    EXPECT_EQ(
        PlacementOf(layouts.moving, kLifeDegree).otherAspects.entries[kLifeDegree].aspectIndex, 0);
    const int natalLife = FindPlacement(layouts.natal, kLifeDegree);
    // The natal life degree's placement number is used to index the moving layout. There,
    // natalCrossAspects holds the aspects to the natal stars.
    const TAspectEntry& cross = layouts.moving.sectors[natalLife / 100]
                                    .placements[natalLife % 100]
                                    .natalCrossAspects.entries[kLifeDegree];
    EXPECT_EQ(cross.aspectIndex, 0);
    EXPECT_EQ(cross.separation, 0);

    int stars = 0;
    for (const TPalaceCell& cell : chart_->MovingTable().cells) stars += cell.starCount;
    // The star counts of all cells in the moving palace table sum to kStarCount.
    EXPECT_EQ(stars, kStarCount);
    EXPECT_EQ(chart_->MovingTable().cells[0].spiritCount,
              chart_->NatalTable().cells[0].spiritCount);
}

TEST_F(ZxChinaSecondCharts, HourMethodPutsTheSunInTheBirthHourPalace) {
    // iDongCalc 1 selects the hour method, and bHideKing 1 removes the three outer planets checked
    // below.
    Set("iDongCalc", 1);
    Set("bHideKing", 1);
    ASSERT_TRUE(Cast(*chart_, ZonedBirth(2024, 11, 3, 12, 10)));  // the 午 hour
    const TPlacedPoint& sun = chart_->MovingSheet().points[kSun];
    EXPECT_EQ(sun.palace, 7);
    EXPECT_NEAR(sun.degreeInSign, chart_->Natal().points[kSun].degreeInSign, 1e-9);
    // Uranus, Neptune and Pluto are neither laid out nor counted in the tables.
    for (const StarLayout* layout : {&chart_->Layouts().natal, &chart_->Layouts().moving}) {
        EXPECT_EQ(Placements(*layout), kChartPointCount - 3);
        // FindPlacement gives −1 for a star that has no placement.
        EXPECT_EQ(FindPlacement(*layout, kPluto), -1);
    }
}

// An annual chart shows the sky of its moment: the stars a natal chart cast then would show.
TEST_F(ZxChinaSecondCharts, AnnualStarsAreThoseOfANatalChartOfTheMoment) {
    for (const int guidao : {0, 1}) {
        Set("guidao", guidao);
        // Zone 8 matches the annual clock; zone 1 is seven hours behind it.
        for (const int zone : {8, 1}) {
            ASSERT_TRUE(Cast(*chart_, ZonedBirth(1984, 2, 10, 9, 30, zone)));
            ASSERT_TRUE(chart_->CastAnnualChart(ZoneJd(2026, 12, 11, 14, 35)))
                << chart_->lastError();
            EXPECT_EQ(chart_->chartKind(), 1);
            const TAnnualState& annual = chart_->Annual();
            // The annual moment is held on the zone-8 clock. For zone 1, the same clock reading
            // becomes 7/24 of a day later.
            EXPECT_NEAR(annual.jdBeijing, ZoneJd(2026, 12, 11, 14, 35) + (8 - zone) / 24.0, 1e-9);

            std::unique_ptr<CZxChina> then = NewChart();
            // A second chart cast as a birth at the annual moment supplies the sky to compare
            // against.
            ASSERT_TRUE(Cast(*then, ZonedBirth(2026, 12, 11, 14, 35, zone)));
            const TPositionSheet& sheet = chart_->AnnualSheet();
            for (int star = 0; star < kStarCount; ++star) {
                EXPECT_NEAR(sheet.points[star].longitude, then->Natal().points[star].longitude,
                            1e-9)
                    << guidao << " " << zone << " " << star;
                EXPECT_EQ(sheet.points[star].motion, then->Natal().points[star].motion) << star;
            }
            // The annual life degree sits at the running longitude, to within 1e-4 degrees.
            EXPECT_NEAR(sheet.points[kLifeDegree].longitude, annual.runningLongitude, 1e-4);
            EXPECT_EQ(annual.pillars.year, then->Time().yearPillar);
            EXPECT_EQ(annual.pillars.month, then->Time().monthPillar);
            // The annual chart keeps the natal palaces.
            EXPECT_EQ(sheet.lifePalace.longitude, chart_->Natal().lifePalace.longitude);

            StarLayout copy{};
            ASSERT_TRUE(chart_->GetStarLayout(1, copy));
            EXPECT_EQ(copy, chart_->Layouts().annual);
            EXPECT_EQ(Placements(copy), kChartPointCount);
            int spirits = 0;
            for (const TPalaceCell& cell : chart_->AnnualTable().cells) {
                spirits += cell.spiritCount;
            }
            EXPECT_EQ(spirits, kStarSpiritCount);
        }
    }
}

TEST_F(ZxChinaSecondCharts, FailedAnnualChartKeepsTheLastOne) {
    EXPECT_FALSE(chart_->CastAnnualChart(ZoneJd(2026, 12, 11, 14, 35)));
    EXPECT_EQ(chart_->lastError(), "请先排一个本命盘。");

    ASSERT_TRUE(Cast(*chart_, ZonedBirth(1984, 2, 10, 9, 30)));
    ASSERT_TRUE(chart_->CastAnnualChart(ZoneJd(2026, 12, 11, 14, 35)));
    const double shown = chart_->Annual().jdBeijing;
    const StarLayout layout = chart_->Layouts().annual;
    const uint8_t stars = chart_->AnnualTable().cells[0].starCount;
    // A moment half an hour before the birth lies outside the limits. The failure must leave the
    // previous annual moment, layout and table unchanged.
    EXPECT_FALSE(chart_->CastAnnualChart(ZoneJd(1984, 2, 10, 9, 0)));
    EXPECT_EQ(chart_->lastError(), "流年时间应在行限范围内！");
    EXPECT_EQ(chart_->Annual().jdBeijing, shown);
    EXPECT_EQ(chart_->Layouts().annual, layout);
    EXPECT_EQ(chart_->AnnualTable().cells[0].starCount, stars);

    // A failed natal cast leaves no chart to read an annual moment against.
    EXPECT_FALSE(Cast(*chart_, ZonedBirth(2201, 1, 1, 12, 0)));
    // The failed cast empties both layouts and zeroes the annual moment.
    EXPECT_EQ(Placements(chart_->Layouts().natal), 0);
    EXPECT_EQ(Placements(chart_->Layouts().moving), 0);
    EXPECT_EQ(chart_->Annual().jdBeijing, 0);
    EXPECT_FALSE(chart_->CastAnnualChart(ZoneJd(2026, 12, 11, 14, 35)));
    EXPECT_EQ(chart_->lastError(), "请先排一个本命盘。");
}

// Fifty births 1600-2200 with shuffled settings: each casts, takes its default annual moment
// (the clock fixed) and casts the annual chart there, which the grid holds to the double hour.
TEST_F(ZxChinaSecondCharts, RandomBirthsCastWithTheirDefaultAnnualChart) {
    std::mt19937 random(1211);
    for (int n = 0; n < 50; ++n) {
        // Each birth gets fresh random values for six settings, written before its cast so the
        // cast reads them.
        Set("guidao", static_cast<int>(random() % 2));
        Set("iTongXian", static_cast<int>(random() % 3));
        Set("iDongCalc", static_cast<int>(random() % 2));
        Set("iStarLayer", static_cast<int>(random() % 2));
        Set("zishi", static_cast<int>(random() % 4));
        Set("bHideKing", static_cast<int>(random() % 2));
        // The zone is drawn from 0 to 23 along with the birth fields.
        const TChartRequest birth =
            ZonedBirth(1600 + static_cast<int>(random() % 601), 1 + static_cast<int>(random() % 12),
                       1 + static_cast<int>(random() % 28), static_cast<int>(random() % 24),
                       static_cast<int>(random() % 60), static_cast<int>(random() % 24));
        ASSERT_TRUE(Cast(*chart_, birth)) << n << " " << birth.year << " " << chart_->lastError();
        ASSERT_TRUE(chart_->DefaultAnnualMoment({2026, 12, 11, 14, 30}))
            << n << " " << chart_->lastError();
        ASSERT_TRUE(chart_->CastChosenAnnualChart()) << n << " " << chart_->lastError();
        const TTimeGrid& grid = chart_->Grid();
        // CastChosenAnnualChart casts at the grid's chosen moment. The annual moment therefore
        // equals chosenMoment, which falls inside the selected double hour.
        EXPECT_NEAR(chart_->Annual().jdBeijing, grid.chosenMoment, 1e-9) << n;
        const TGridRow& hour =
            grid.levels[4].rows[static_cast<size_t>(grid.selections[4].selected)];
        EXPECT_LE(hour.start, grid.chosenMoment) << n;
        EXPECT_LT(grid.chosenMoment, hour.end) << n;
        // Under every random setting, the annual layout must hold activeStarCount() plus one
        // placements.
        EXPECT_EQ(Placements(chart_->Layouts().annual), chart_->activeStarCount() + 1) << n;
    }
}

TEST_F(ZxChinaSecondCharts, APairChartPlacesTheSecondPersonsOwnStarsOnTheFirstChart) {
    const std::unique_ptr<CZxChina> second = NewChart();
    // Both charts must be cast first; with neither cast, the pair is refused with its own message.
    EXPECT_FALSE(chart_->CastPairChart(*second));
    EXPECT_EQ(chart_->lastError(), "请先排两人的本命盘");
    ASSERT_TRUE(Cast(*chart_, ZonedBirth(1984, 2, 10, 9, 30)));
    ASSERT_TRUE(Cast(*second, ZonedBirth(1990, 5, 1, 8, 0)));
    ASSERT_TRUE(chart_->CastPairChart(*second));
    ASSERT_TRUE(chart_->HasPairChart());
    EXPECT_EQ(chart_->PairRequest().year, 1990);

    const TPositionSheet& pair = chart_->PairSheet();
    const int lifePalace = chart_->Natal().lifePalace.palace;
    for (int id = 0; id < kChartPointCount; ++id) {
        const TPlacedPoint& own = second->Natal().points[id];
        const TPlacedPoint& placed = pair.points[id];
        EXPECT_EQ(placed.longitude, own.longitude) << id;
        EXPECT_EQ(placed.palace, own.palace) << id;
        // Palace numbers and mansions are the first chart's.
        EXPECT_EQ(placed.palaceNumber, (lifePalace - placed.palace + 12) % 12) << id;
        // Mansions are recomputed from the first chart's mansion origin.
        EXPECT_EQ(placed.mansion,
                  PlaceInMansion(placed.longitude, chart_->MansionOrigin().origin).mansion)
            << id;
    }

    // The natal stars move to the inner circle, the second person's take the outer one, and each
    // natal star's list to the second person holds their separations.
    const TChartLayouts& layouts = chart_->Layouts();
    EXPECT_EQ(Placements(layouts.pairNatal), kChartPointCount);
    EXPECT_EQ(Placements(layouts.pair), kChartPointCount);
    // A smaller footFraction puts the natal Sun on the inner circle and the second person's Sun on
    // the outer one.
    EXPECT_LT(PlacementOf(layouts.pairNatal, kSun).footFraction,
              PlacementOf(layouts.pair, kSun).footFraction);
    const int sunPlace = FindPlacement(layouts.pairNatal, kSun);
    const TAspectList& cross =
        layouts.pair.sectors[sunPlace / 100].placements[sunPlace % 100].natalCrossAspects;
    for (int k = 0; k < kChartPointCount; ++k) {
        // Each separation is the angular distance folded to at most 180° and rounded to the
        // nearest degree. For example, 350° apart becomes 10°.
        float d = std::fabs(static_cast<float>(chart_->Natal().points[kSun].longitude) -
                            static_cast<float>(pair.points[k].longitude));
        if (d > 180.0f) d = 360.0f - d;
        EXPECT_EQ(cross.entries[k].separation, static_cast<int16_t>(d + 0.5f)) << k;
    }

    ASSERT_TRUE(Cast(*chart_, ZonedBirth(1984, 2, 10, 9, 30)));
    // Recasting the first chart drops the pair chart.
    EXPECT_FALSE(chart_->HasPairChart());
}

TEST_F(ZxChinaSecondCharts, APairChartWantsBothChartsOnOneStarMap) {
    testing::TempFolder other;
    const std::string equatorial = other.File("set.ini");
    // Only the second person's settings set guidao to 1, so the two charts use different star
    // maps.
    ASSERT_TRUE(IniFile(equatorial).WriteInteger(kChartSettingsSection, "guidao", 1));
    CZxChina second;
    ASSERT_TRUE(Cast(*chart_, ZonedBirth(1984, 2, 10, 9, 30)));
    ASSERT_TRUE(second.Cast(ZonedBirth(1990, 5, 1, 8, 0), LoadSettingsFile(equatorial)));
    // With differing guidao the pair is refused, with a message asking to recast the second
    // person, and no pair chart is left.
    EXPECT_FALSE(chart_->CastPairChart(second));
    EXPECT_EQ(chart_->lastError(), "两人的星图设置不同，请重排第二人");
    EXPECT_FALSE(chart_->HasPairChart());
}

}  // namespace
}  // namespace tavrel
