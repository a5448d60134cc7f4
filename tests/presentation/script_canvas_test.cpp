/*
 * Tests that ScriptCanvas converts drawn and measured text into a traditional script, while it
 * passes pen, brush and font unchanged to the RecordingCanvas it wraps. A fixture casts one chart
 * and builds the timeline, month view and heat map before each test. Drawings lists every
 * presentation drawing with its canvas size, and Texts replays one drawing through a ScriptCanvas
 * and keeps only its text calls. The tests compare overlapping and out-of-image text boxes between
 * the simplified and traditional runs. They also check that traditional output holds no
 * simplified-only characters except the user's typed name and place, and the analysis tests apply
 * the same check through ScriptRichTextSink.
 */
#include "presentation/script_canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calendar/month_view.h"
#include "platform/fixed_font_metrics.h"
#include "platform/script_rich_text_sink.h"
#include "presentation/analysis.h"
#include "presentation/angle_table.h"
#include "presentation/feature_heat_map.h"
#include "presentation/information_block.h"
#include "presentation/life_timeline.h"
#include "presentation/life_timeline_chart.h"
#include "presentation/month_grid.h"
#include "presentation/picker_rows.h"
#include "presentation/pillar_sheet.h"
#include "presentation/round_chart.h"
#include "presentation/square_chart.h"
#include "support/cast_chart.h"
#include "support/simplified_only.h"
#include "support/text_boxes.h"

namespace tavrel {
namespace {

using testing::Inside;
using testing::Overlap;
using testing::SimplifiedOnlyIn;
using testing::TextBox;

// The user's own texts: the traditional output must still show them exactly as typed.
const std::string kName = "张国荣";
const std::string kPlace = "广东省广州市";

TEST(ScriptCanvas, DrawsAndMeasuresTheConvertedTextWithItsOwnPenBrushAndFont) {
    // Passing kName as a kept text leaves that prefix unconverted while the rest converts, so
    // 张国荣的罗喉 is drawn as 张国荣的羅睺.
    const ScriptTexts texts(TextScript::kTaiwan, std::vector<std::string>{kName});
    RecordingCanvas recorded(200, 100);
    ScriptCanvas canvas(recorded, texts);
    canvas.SetPen({0x0000FF, 2, PenStyle::kDot});
    canvas.SetBrush({0x00FF00, BrushStyle::kClear});
    canvas.SetFont({"黑体", 14, true, 0xFF0000, 900});
    canvas.TextOut(3, 4, kName + "的罗喉");
    canvas.Line({0, 0}, {5, 5});

    // Exactly two calls are recorded, from TextOut and Line, so the pen, brush and font setters
    // add no calls of their own.
    ASSERT_EQ(recorded.Calls().size(), 2U);
    const CanvasCall& text = recorded.Calls()[0];
    EXPECT_EQ(text.text, kName + "的羅睺");
    EXPECT_EQ(text.from, (PixelPoint{3, 4}));
    EXPECT_EQ(text.font, canvas.Font());
    EXPECT_EQ(recorded.Calls()[1].pen, canvas.Pen());
    EXPECT_EQ(recorded.Calls()[1].brush, canvas.Brush());
    EXPECT_EQ(canvas.Width(), 200);
    // 紫气 is two characters in either script; the measure is that of what is drawn.
    const FixedFontMetrics fixed;
    EXPECT_EQ(canvas.TextWidth("紫气星"), fixed.Measure("黑体", 14, true, "紫氣星").width);
}

TEST(ScriptCanvas, SimplifiedTextsPassUnchanged) {
    // With the simplified script and no kept texts, the text is forwarded byte for byte.
    const ScriptTexts texts(TextScript::kSimplified, {});
    RecordingCanvas recorded(10, 10);
    ScriptCanvas canvas(recorded, texts);
    canvas.TextOut(0, 0, "罗喉");
    EXPECT_EQ(recorded.Calls().at(0).text, "罗喉");
}

// One drawing onto a canvas of its size.
struct Drawing {
    // Used only to label failure messages.
    const char* name;
    // Width and height size both the RecordingCanvas and the image rectangle that texts must stay
    // inside.
    int width;
    int height;
    std::function<void(Canvas&)> draw;
};

// The pairs of texts that overlap and the texts that leave the image.
struct TextFaults {
    // Index pairs (i, j) with i < j into the list of text calls, so each pair appears once.
    std::set<std::pair<std::size_t, std::size_t>> overlaps;
    std::set<std::size_t> outside;
};

// Keeps the text calls in recorded order, so index i names the same text in both scripts as long
// as the drawing emits the same sequence.
std::vector<CanvasCall> TextCalls(const RecordingCanvas& canvas) {
    std::vector<CanvasCall> texts;
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation == CanvasOperation::kTextOut) texts.push_back(call);
    }
    return texts;
}

// Checks every text against the image and every later text, for example with three texts the pairs
// (0,1), (0,2) and (1,2).
TextFaults FaultsOf(const std::vector<CanvasCall>& texts, const PixelRect& image) {
    TextFaults faults;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!Inside(TextBox(texts[i]), image)) faults.outside.insert(i);
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (Overlap(TextBox(texts[i]), TextBox(texts[j]))) faults.overlaps.insert({i, j});
        }
    }
    return faults;
}

// Every drawing of a man born 1984-02-10 08:30 named 张国荣, in simplified and in traditional
// characters.
class ScriptDrawings : public ::testing::Test {
  protected:
    // A failed cast stops SetUp, so later steps never read an uncast chart.
    void SetUp() override {
        TChartRequest birth = testing::BirthAt(1984, 2, 10, 8, 30);
        birth.name = kName;
        birth.placeText = kPlace;
        ASSERT_TRUE(cast.Cast(birth));
        timeline = BuildLifeTimeline(cast.Chart(), 1984, 2030, {});
        month.ShowMonth({1984, 2, 10, 8, 30}, monthView);
        heatMap = BuildFeatureGrid(GridKind::kPalaces, {}, {});
    }

    // Sizes are measured once with FixedFontMetrics and are independent of the script, so both
    // runs of a drawing use the same canvas. The order matters because a test below picks entries
    // 1 and 3 by index.
    std::vector<Drawing> Drawings() {
        const FixedFontMetrics metrics;
        const DiskGeometry& g = cast.State().geometry;
        const TimelineView view{32, 2026, 9};
        const TimelineSize line = NaturalTimelineSize(timeline, view, metrics);
        const std::string title = "星曜所在宫位：" + kName;
        const HeatMapSize heat = NaturalHeatMapSize(heatMap, title, metrics);
        const PickerImageSize picker = MeasurePickerImage(metrics, 12);
        return {
            {"round chart", g.imageWidth, g.imageHeight,
             [this](Canvas& c) { DrawRoundChart(c, cast.Chart(), cast.State()); }},
            {"information block", g.imageWidth, g.imageHeight,
             [this](Canvas& c) { DrawInformationBlock(c, cast.Chart(), cast.State(), kPlace); }},
            {"square chart", g.imageWidth, g.imageHeight,
             [this](Canvas& c) { DrawSquareChart(c, cast.Chart(), cast.State()); }},
            {"four pillars", kPillarSheetWidth, kPillarSheetHeight,
             [this](Canvas& c) { DrawPillarSheet(c, cast.Chart()); }},
            {"month grid", kMonthGridSize.width, kMonthGridSize.height,
             [this](Canvas& c) { DrawMonthGrid(c, monthView, 12); }},
            {"timeline", line.width, line.height,
             [this, view](Canvas& c) { DrawLifeTimeline(c, timeline, view); }},
            {"heat map", heat.width, heat.height,
             [this, title](Canvas& c) { DrawFeatureHeatMap(c, heatMap, title); }},
            {"angle table", 600, 600,
             [this](Canvas& c) { DrawAngleTable(c, AngleTableDataOf(cast.Chart(), 0), {}); }},
            {"picker rows", picker.width, picker.height,
             [this](Canvas& c) { DrawPickerRows(c, cast.Chart().Grid(), 12); }},
        };
    }

    // The drawings name nothing to keep: they draw the user's texts as typed themselves.
    static std::vector<CanvasCall> Texts(const Drawing& drawing, TextScript script) {
        // Built without kept texts, so only the script decides what is converted.
        const ScriptTexts texts(script);
        RecordingCanvas recorded(drawing.width, drawing.height);
        ScriptCanvas canvas(recorded, texts);
        drawing.draw(canvas);
        return TextCalls(recorded);
    }

    testing::CastChart cast;
    TLifeTimeline timeline;
    MonthModel month;
    MonthView monthView;
    TFeatureGrid heatMap;
};

// A fault that the simplified run already had is tolerated; only an overlap or out-of-image text
// that is new in a traditional script fails.
TEST_F(ScriptDrawings, TraditionalTextsFitWhereTheSimplifiedOnesDid) {
    for (const Drawing& drawing : Drawings()) {
        const std::vector<CanvasCall> simplified = Texts(drawing, TextScript::kSimplified);
        const PixelRect image{0, 0, drawing.width, drawing.height};
        const TextFaults before = FaultsOf(simplified, image);
        for (const TextScript script : {TextScript::kTaiwan, TextScript::kHongKong}) {
            const std::vector<CanvasCall> traditional = Texts(drawing, script);
            // The counts must match for the indices in the fault sets to refer to the same texts;
            // a mismatch stops the whole test.
            ASSERT_EQ(traditional.size(), simplified.size()) << drawing.name;
            const TextFaults after = FaultsOf(traditional, image);
            for (const auto& [i, j] : after.overlaps) {
                EXPECT_TRUE(before.overlaps.contains({i, j}))
                    << drawing.name << ": " << traditional[i].text << " / " << traditional[j].text;
            }
            for (const std::size_t i : after.outside) {
                EXPECT_TRUE(before.outside.contains(i))
                    << drawing.name << ": " << traditional[i].text;
            }
        }
    }
}

TEST_F(ScriptDrawings, TraditionalTextsHaveNoSimplifiedCharactersButTheUsersTexts) {
    for (const Drawing& drawing : Drawings()) {
        std::string all;
        // A newline between calls keeps a kept-text match from spanning two calls and stops erased
        // fragments from gluing together.
        for (const CanvasCall& call : Texts(drawing, TextScript::kTaiwan)) all += call.text + '\n';
        std::string program = all;
        for (const std::string& kept : {kName, kPlace}) {
            // Searches again from the start after each erase until no occurrence remains.
            for (std::size_t at; (at = program.find(kept)) != std::string::npos;) {
                program.erase(at, kept.size());
            }
        }
        EXPECT_EQ(SimplifiedOnlyIn(program), "") << drawing.name;
    }
    // The information block and the four-pillars sheet show the name and the place as typed.
    for (const std::size_t drawing : {1U, 3U}) {
        std::string texts;
        for (const CanvasCall& call : Texts(Drawings()[drawing], TextScript::kHongKong)) {
            texts += call.text;
        }
        EXPECT_NE(texts.find(kName), std::string::npos) << texts;
        EXPECT_NE(texts.find(kPlace), std::string::npos) << texts;
    }
}

TEST_F(ScriptDrawings, TheAnalysisInTraditionalHasNoSimplifiedCharactersButTheName) {
    const ScriptTexts texts(TextKind::kProse, TextScript::kTaiwan);
    RichTextDocumentSink document;
    ScriptRichTextSink page(document, texts);
    // The name is never given as a kept text here, yet it is erased below, so the name is allowed
    // to appear as typed.
    WriteNatalAnalysis(page, cast.Chart(), cast.State(), 12);
    std::string all;
    for (const RichTextParagraph& paragraph : document.Document().paragraphs) {
        for (const RichTextRun& run : paragraph.runs) all += run.text;
    }
    // Requires substantial output, so an empty analysis cannot pass the check below without
    // testing anything.
    ASSERT_GT(all.size(), 1000U);
    for (std::size_t at; (at = all.find(kName)) != std::string::npos;) all.erase(at, kName.size());
    EXPECT_EQ(SimplifiedOnlyIn(all), "");
}

// The second person named as a star is: the names stay as typed, the stars convert.
TEST_F(ScriptDrawings, ThePairAnalysisWritesTheNamesAsTyped) {
    TChartRequest second = testing::BirthAt(1990, 5, 1, 8, 0);
    // 太阳 is also the simplified spelling of a star name, so the same characters must stay as typed
    // in one place and convert in another.
    second.name = "太阳";
    ASSERT_TRUE(cast.CastPair(second));
    const ScriptTexts texts(TextKind::kProse, TextScript::kTaiwan);
    RichTextDocumentSink document;
    ScriptRichTextSink page(document, texts);
    WritePairAnalysis(page, cast.Chart(), cast.State(), 12);
    std::string all;
    for (const RichTextParagraph& paragraph : document.Document().paragraphs) {
        for (const RichTextRun& run : paragraph.runs) all += run.text;
        all += '\n';
    }
    // The header shows both people's names as typed.
    EXPECT_NE(all.find("合盤相位：（" + kName + " --- 太阳）"), std::string::npos) << all;
    // The star of the same name is written converted.
    EXPECT_NE(all.find("太陽"), std::string::npos);
    std::size_t lines = 0;
    // Counts headers that start after a newline; ++at moves past each match so the search
    // advances.
    for (std::size_t at = 0; (at = all.find("\n合盤相位：", at)) != std::string::npos; ++at)
        ++lines;
    ASSERT_GT(lines, 0U) << all;
    // Erases the second name only where it stands as a person, before 的 or ）. Any other 太阳 left
    // over would be an unconverted star, which the next check rejects.
    for (const std::string& typed : {kName, std::string("太阳的"), std::string("太阳）")}) {
        for (std::size_t at; (at = all.find(typed)) != std::string::npos;) {
            all.erase(at, typed.size());
        }
    }
    EXPECT_EQ(all.find("太阳"), std::string::npos) << all;
    EXPECT_EQ(SimplifiedOnlyIn(all), "");
}

}  // namespace
}  // namespace tavrel
