/*
 * Builds a person's life timeline from a cast chart and checks it: the periods it holds in each
 * band, how they are drawn, where events and the current year are marked, and which item a click
 * finds. Each test casts the same birth in SetUp. It calls BuildLifeTimeline for a span of years
 * and, where it draws, sizes a RecordingCanvas with NaturalTimelineSize before DrawLifeTimeline.
 * It then reads back the recorded calls, with TimelineX and HitLifeTimeline used to reckon
 * expected pixels and hits.
 */
#include "presentation/life_timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calendar/calendar_names.h"
#include "presentation/cast_description.h"
#include "presentation/life_timeline_chart.h"
#include "presentation/script_canvas.h"
#include "support/cast_chart.h"
#include "support/text_boxes.h"

namespace tavrel {
namespace {

using testing::Inside;
using testing::Overlap;
using testing::TextBox;

using testing::BirthAt;

// Pen and font colour of the current-year mark; the line and the year label must both use it.
constexpr WindowsColour kNowColour = 0x0000D0;

// caseId is fixed at 1 and the date parts are narrowed to int16_t, so only small calendar values
// fit.
TCaseEvent Event(int year, int month, int day, std::string kind, std::string note = "") {
    TCaseEvent event;
    event.caseId = 1;
    event.year = static_cast<int16_t>(year);
    event.month = static_cast<int16_t>(month);
    event.day = static_cast<int16_t>(day);
    event.kind = std::move(kind);
    event.note = std::move(note);
    return event;
}

// Returns pointers into timeline.periods in their stored order; they stay valid only while that
// timeline lives unchanged.
std::vector<const TTimelinePeriod*> OfKind(const TLifeTimeline& timeline, PeriodKind kind) {
    std::vector<const TTimelinePeriod*> periods;
    for (const TTimelinePeriod& period : timeline.periods) {
        if (period.kind == kind) periods.push_back(&period);
    }
    return periods;
}

// A man born 1984-02-10 08:30 in the 甲子 year, with his life's events.
class LifeTimeline : public ::testing::Test {
  protected:
    // An ASSERT in SetUp stops the test, so no test runs on a chart that failed to cast.
    void SetUp() override { ASSERT_TRUE(cast.Cast(BirthAt(1984, 2, 10, 8, 30))); }

    TLifeTimeline Build(int from, int to, std::vector<TCaseEvent> events = {}) {
        return BuildLifeTimeline(cast.Chart(), from, to, std::move(events));
    }

    // The canvas takes the timeline's natural size, so the "inside the image" checks test the size
    // reckoning as well as the drawing.
    RecordingCanvas Draw(const TLifeTimeline& timeline, const TimelineView& view) {
        const TimelineSize size = NaturalTimelineSize(timeline, view, metrics);
        RecordingCanvas canvas(size.width, size.height);
        DrawLifeTimeline(canvas, timeline, view);
        return canvas;
    }

    testing::CastChart cast;
    FixedFontMetrics metrics;
};

TEST_F(LifeTimeline, PeriodsFollowTheCastFromBirthToTheLastYear) {
    const TLifeTimeline timeline = Build(1984, 2084);
    const std::vector<LimitDescription> limits = DescribeLimits(cast.Chart().Grid().levels[0]);
    const std::vector<const TTimelinePeriod*> childhood = OfKind(timeline, PeriodKind::kChildhood);
    const std::vector<const TTimelinePeriod*> running = OfKind(timeline, PeriodKind::kRunning);
    ASSERT_EQ(childhood.size(), 1u);
    EXPECT_EQ(childhood[0]->label, "命宫");
    EXPECT_EQ(childhood[0]->start, cast.Chart().Time().jdBeijing);
    // The childhood band is the one period from the birth moment to the start of the running
    // limits.
    EXPECT_EQ(childhood[0]->end, cast.Chart().RunningStart());
    // 2084 reaches into the last running limit (财帛宫, from 2081).
    ASSERT_EQ(running.size(), 11u);
    EXPECT_EQ(running.front()->label, "相貌宫");
    EXPECT_EQ(running.back()->label, limits[11].label);

    // Each band runs without gaps: every period ends where the next begins.
    for (const PeriodKind kind :
         {PeriodKind::kRunning, PeriodKind::kSmall, PeriodKind::kLuck, PeriodKind::kYear}) {
        const std::vector<const TTimelinePeriod*> band = OfKind(timeline, kind);
        for (std::size_t i = 1; i < band.size(); ++i) {
            // The kind name and index are streamed so a failure names the band and the joint that
            // broke.
            EXPECT_EQ(band[i - 1]->end, band[i]->start) << kPeriodKindNames[int(kind)] << i;
        }
    }

    // 甲子 1984 opened at 立春 on 4 February, before the birth; the small limit of age 1 is the
    // life palace and begins at the birth.
    // 癸亥 1983 still holds January 1984.
    const std::vector<const TTimelinePeriod*> years = OfKind(timeline, PeriodKind::kYear);
    // Pillar years 1983 to 2084 make 102: the 1983 year still covers January 1984, and 2084 is the
    // last.
    ASSERT_EQ(years.size(), 102u);
    EXPECT_EQ(years[0]->label, "癸亥");
    EXPECT_EQ(years[1]->label, "甲子");
    EXPECT_EQ(DateOfJd(years[1]->start).day, 4);
    // Index 17 is 1983 + 17 = 2000.
    EXPECT_EQ(years[17]->label, "庚辰");
    const std::vector<const TTimelinePeriod*> small = OfKind(timeline, PeriodKind::kSmall);
    // One small limit for each year of age across the span.
    ASSERT_EQ(small.size(), 101u);
    EXPECT_EQ(small[0]->start, cast.Chart().Time().jdBeijing);
    EXPECT_EQ(small[0]->label, BRANCH_NAME[cast.Chart().Natal().lifePalace.palace]);
    // The second small limit already moves to another palace.
    EXPECT_NE(small[0]->label, small[1]->label);

    // The luck cycles from the start date, ten years apart.
    const TFourPillars& pillars = cast.Chart().FourPillars();
    const std::vector<const TTimelinePeriod*> luck = OfKind(timeline, PeriodKind::kLuck);
    ASSERT_EQ(luck.size(), 10u);
    EXPECT_EQ(luck[0]->start, pillars.luckStartJd);
    EXPECT_EQ(luck[0]->label, "丁卯");
    const TDateRec second = DateOfJd(luck[1]->start);
    // The second cycle starts ten years after the first, on the same month and day.
    EXPECT_EQ(second.year, pillars.luckStartDate[0] + 10);
    EXPECT_EQ(second.month, pillars.luckStartDate[1]);
    EXPECT_EQ(second.day, pillars.luckStartDate[2]);
}

TEST_F(LifeTimeline, ShorterSpansKeepThePeriodsThatTouchThem) {
    const TLifeTimeline timeline = Build(2030, 2031);
    EXPECT_TRUE(OfKind(timeline, PeriodKind::kChildhood).empty());
    // A span of two years lies inside a single running limit and touches no childhood.
    ASSERT_EQ(OfKind(timeline, PeriodKind::kRunning).size(), 1u);
    EXPECT_EQ(OfKind(timeline, PeriodKind::kRunning)[0]->label, "官禄宫");
    // 2030 and 2031 before their 立春 belong to the pillar years 2029 … 2031.
    EXPECT_EQ(OfKind(timeline, PeriodKind::kYear).size(), 3u);
    EXPECT_EQ(OfKind(timeline, PeriodKind::kSmall).size(), 3u);
    ASSERT_EQ(OfKind(timeline, PeriodKind::kLuck).size(), 1u);
    EXPECT_EQ(OfKind(timeline, PeriodKind::kLuck)[0]->label, "庚午");
}

// The events include two on one day, one later in that month, one at the birth and one on the last
// day of the span, to crowd the marks.
TEST_F(LifeTimeline, TextsFitAndNeverOverlapAtEveryScale) {
    const TLifeTimeline timeline =
        Build(1984, 2084,
              {Event(2008, 5, 1, "婚姻"), Event(2008, 5, 1, "事业"), Event(2008, 5, 20, "迁居"),
               Event(2010, 3, 3, "子女"), Event(1984, 2, 10, "健康"), Event(2084, 12, 31, "其他")});
    // Each scale is tried in turn; the first view field is the scale and the second the year
    // treated as the present.
    for (const int scale : {40, 28, 14, 9, 3}) {
        SCOPED_TRACE(scale);
        const RecordingCanvas canvas = Draw(timeline, {scale, 2026, 9});
        const PixelRect whole{0, 0, canvas.Width(), canvas.Height()};
        std::vector<CanvasCall> texts;
        std::vector<PixelRect> cells;
        for (const CanvasCall& call : canvas.Calls()) {
            if (call.operation == CanvasOperation::kTextOut) texts.push_back(call);
            // Rectangles drawn with a non-white pen are taken as period cells; white-pen ones are
            // left out.
            if (call.operation == CanvasOperation::kRectangle && call.pen.colour != kWhite)
                cells.push_back(call.box);
        }
        // Every pair of texts is compared once, so no two labels or marks may overlap.
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const PixelRect box = TextBox(texts[i]);
            EXPECT_TRUE(Inside(box, whole)) << texts[i].text;
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                EXPECT_FALSE(Overlap(box, TextBox(texts[j])))
                    << texts[i].text << " / " << texts[j].text;
            }
        }
        // A period's label stays within its cell, save the year pillars thinned over their
        // neighbours where a year is narrower than a character.
        for (const CanvasCall& text : texts) {
            const PixelRect box = TextBox(text);
            const auto cell = std::ranges::find_if(cells, [&](const PixelRect& c) {
                // A text belongs to the cell holding the centre of its box, with the right and
                // bottom edges excluded.
                const int x = (box.left + box.right) / 2;
                const int y = (box.top + box.bottom) / 2;
                return x >= c.left && x < c.right && y >= c.top && y < c.bottom;
            });
            // Texts whose centre lies in no cell, such as axis years and event characters, are not
            // checked here.
            if (cell == cells.end()) continue;
            // Below scale 12 a text is checked against its cell only when the cell is less than
            // twice the text's height; taller cells go unchecked.
            if (scale >= 12 || cell->bottom - cell->top < 2 * box.bottom - 2 * box.top) {
                EXPECT_TRUE(Inside(box, *cell)) << text.text;
            }
        }
        // The limits that take whole palace names at the usual scale show at least a part.
        const auto shows = [&](const std::string& text) {
            return std::ranges::any_of(texts, [&](const CanvasCall& t) { return t.text == text; });
        };
        // The full palace name shows only at scale 9 or more, the full pillar name only at 28 or
        // more, and the year 2030 at every scale.
        EXPECT_EQ(shows("相貌宫"), scale >= 9);
        EXPECT_EQ(shows("甲子"), scale >= 28);
        EXPECT_TRUE(shows("2030"));
    }
}

TEST_F(LifeTimeline, PeriodBoundariesStandAtTheirDates) {
    const TLifeTimeline timeline = Build(1990, 2060);
    const TimelineView view{20, 0, 9};
    const RecordingCanvas canvas = Draw(timeline, view);
    // With view field two at 0, pixel positions are taken relative to the start of 1990.
    const int left = TimelineX(timeline, view, metrics, YearStartJd(1990));
    // Whole years are as wide; a day is its share of its own year.
    EXPECT_EQ(TimelineX(timeline, view, metrics, YearStartJd(2000)), left + 10 * 20);
    // 2 July 12:00 lies 182.5 days into the 365-day year 2001, a share of 0.5, so it sits 10
    // pixels into its year: 11 × 20 + 10 past 1990.
    EXPECT_EQ(TimelineX(timeline, view, metrics, JdOfDate(TDateRec{2001, 7, 2, 12, 0})),
              left + 11 * 20 + 10);
    for (const TTimelinePeriod& period : timeline.periods) {
        // Periods that begin before the span are clamped to its first day, where their cell is cut
        // off.
        const double from = std::max(period.start, YearStartJd(1990));
        const TDateRec date = DateOfJd(from);
        const double share =
            (from - YearStartJd(date.year)) / (YearStartJd(date.year + 1) - YearStartJd(date.year));
        const int x = left + static_cast<int>(std::lround((date.year - 1990 + share) * 20));
        const bool drawn = std::ranges::any_of(canvas.Calls(), [&](const CanvasCall& call) {
            return call.operation == CanvasOperation::kRectangle && call.box.left == x &&
                   call.box.right == TimelineX(timeline, view, metrics, period.end) + 1;
        });
        EXPECT_TRUE(drawn) << period.label;
    }
}

TEST_F(LifeTimeline, EventsAreMarkedOnTheirDatesInTheirKindsColour) {
    const TLifeTimeline timeline =
        Build(2000, 2030,
              {Event(2012, 10, 1, "婚姻", "成婚"), Event(2012, 10, 1, "迁居"),
               Event(2020, 6, 15, "自定"), Event(1999, 1, 1, "学业")});
    const TimelineView view{20, 0, 9};
    const RecordingCanvas canvas = Draw(timeline, view);
    std::vector<CanvasCall> marks;
    std::ranges::copy_if(canvas.Calls(), std::back_inserter(marks), [](const CanvasCall& call) {
        return call.operation == CanvasOperation::kPolygon;
    });
    // The event before the first year is left out.
    ASSERT_EQ(marks.size(), 3u);
    const int x2012 = TimelineX(timeline, view, metrics, EventJd(timeline.events[0]));
    // The last point of each polygon stands at the event's x; both marks of 2012-10-01 share it.
    EXPECT_EQ(marks[0].points.back().x, x2012);
    EXPECT_EQ(marks[1].points.back().x, x2012);
    EXPECT_NE(marks[0].brush.colour, marks[1].brush.colour);
    // The 自定 event's mark takes the fixed colour 0x696969, while the two kinds of 2012 differ from
    // each other.
    EXPECT_EQ(marks[2].brush.colour, 0x696969u);

    // The two marks of one day stack their characters; a click on either finds its event.
    const CanvasCall* marriage = testing::FindText(canvas, "婚");
    const CanvasCall* move = testing::FindText(canvas, "迁");
    ASSERT_NE(marriage, nullptr);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(marriage->font.colour, marks[0].brush.colour);
    // The two characters of one day sit at different heights instead of on top of each other.
    EXPECT_NE(marriage->from.y, move->from.y);
    for (const auto& [text, index] : {std::pair{marriage, 0u}, std::pair{move, 1u}}) {
        // A click 2 pixels inside each character's origin must find that character's event index,
        // 0 and 1 in the order given.
        const TimelineHit hit =
            HitLifeTimeline(timeline, view, metrics, text->from.x + 2, text->from.y + 2);
        EXPECT_EQ(hit.what, TimelineHit::What::kEvent);
        EXPECT_EQ(hit.event, index);
    }
    EXPECT_NE(testing::FindText(canvas, "自"), nullptr);
    // The first character of the 1999 event is never drawn.
    EXPECT_EQ(testing::FindText(canvas, "学"), nullptr);
}

// A kind typed in traditional characters is the same kind, in its colour; a drawing of the
// program's texts in traditional characters marks the event as the user wrote its kind.
TEST_F(LifeTimeline, AnEventsKindIsReadInEitherScriptAndMarkedAsWritten) {
    const TLifeTimeline timeline =
        Build(2000, 2030,
              {Event(2010, 1, 1, "事业"), Event(2015, 1, 1, "事業"), Event(2020, 1, 1, "财务")});
    const TimelineView view{20, 0, 9};
    const TimelineSize size = NaturalTimelineSize(timeline, view, metrics);
    RecordingCanvas recorded(size.width, size.height);
    const ScriptTexts texts(TextScript::kTaiwan);
    // The script canvas passes drawing through to the recording canvas with texts for the
    // traditional script.
    ScriptCanvas canvas(recorded, texts);
    DrawLifeTimeline(canvas, timeline, view);
    std::vector<CanvasCall> marks;
    std::ranges::copy_if(recorded.Calls(), std::back_inserter(marks), [](const CanvasCall& call) {
        return call.operation == CanvasOperation::kPolygon;
    });
    ASSERT_EQ(marks.size(), 3u);
    // 事业 and 事業 are one kind, so their marks share a colour that differs from 0x696969.
    EXPECT_EQ(marks[0].brush.colour, marks[1].brush.colour);
    EXPECT_NE(marks[1].brush.colour, 0x696969u);
    EXPECT_NE(testing::FindText(recorded, "财"), nullptr);
    // An event's kind is drawn as written, not turned into the traditional script.
    EXPECT_EQ(testing::FindText(recorded, "財"), nullptr);
    // The program's own band name does pass through the script texts.
    EXPECT_NE(testing::FindText(recorded, "大運"), nullptr);
}

TEST_F(LifeTimeline, TheCurrentYearIsMarkedAndAClickFindsItsYear) {
    const TLifeTimeline timeline = Build(2000, 2030);
    const TimelineView view{20, 2026, 9};
    const RecordingCanvas canvas = Draw(timeline, view);
    // The centre of 2026 is half a 20-pixel year past its start.
    const int centre = TimelineX(timeline, view, metrics, YearStartJd(2026)) + 10;
    const CanvasCall* now = testing::FindText(canvas, "今年");
    ASSERT_NE(now, nullptr);
    // The 今年 label ends 12 pixels right of the year's centre.
    EXPECT_EQ(now->from.x + TextBox(*now).right - TextBox(*now).left, centre + 12);
    EXPECT_TRUE(std::ranges::any_of(canvas.Calls(), [&](const CanvasCall& call) {
        return call.operation == CanvasOperation::kLine && call.pen.colour == kNowColour &&
               call.from.x == centre && call.to.x == centre;
    }));
    const CanvasCall* year = testing::FindText(canvas, "2026");
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->font.colour, kNowColour);

    const TimelineSize size = NaturalTimelineSize(timeline, view, metrics);
    // Five pixels above the bottom of the image lies in the year row, which finds 2026 below the
    // centre.
    const TimelineHit hit = HitLifeTimeline(timeline, view, metrics, centre, size.height - 5);
    EXPECT_EQ(hit.what, TimelineHit::What::kYear);
    EXPECT_EQ(hit.year, 2026);
    // At x = 2, left of the first year, nothing is hit.
    EXPECT_EQ(HitLifeTimeline(timeline, view, metrics, 2, size.height - 5).what,
              TimelineHit::What::kNothing);

    // Another year on show has no mark.
    const RecordingCanvas past = Draw(timeline, {20, 1990, 9});
    EXPECT_EQ(testing::FindText(past, "今年"), nullptr);
}

TEST_F(LifeTimeline, AnnualMomentIsTheBirthdayOfTheYear) {
    const TDateRec moment = AnnualMomentOfYear(cast.Chart(), 2030);
    EXPECT_EQ(moment, (TDateRec{2030, 2, 10, 8, 30}));
    ASSERT_TRUE(cast.Cast(BirthAt(1988, 2, 29, 23, 0)));
    // A birthday of 29 February falls in the common year 1990 on 1 March, keeping the 23:00 time.
    EXPECT_EQ(AnnualMomentOfYear(cast.Chart(), 1990), (TDateRec{1990, 3, 1, 23, 0}));
}

}  // namespace
}  // namespace tavrel
