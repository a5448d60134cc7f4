/*
 * Checks the writers of the chart analysis text: the star-link lines, the governor sentences, the
 * natal analysis, the aspect sections and the pair aspects. RecordingSink keeps each appended
 * piece with the font face and size set last, so a test can compare the joined text and also each
 * piece's attributes. Small builders make text tables, star links and fixed sentences whose
 * entries read back their own keys, so the expected output can be worked out from a cast chart.
 * Aspect tests first clear every aspect in both layouts of the draw state, then set the few they
 * check before writing.
 */
#include "presentation/analysis.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "chart/palaces.h"
#include "chart/xiang_lists.h"
#include "presentation/interpretation_keys.h"
#include "support/cast_chart.h"

namespace tavrel {
namespace {

using testing::BirthAt;
using testing::CastChart;

// Keeps what the analysis wrote, piece by piece, with the attributes in force.
class RecordingSink final : public RichTextSink {
  public:
    // One Append call: its text and emphasis, plus the face and size that were in force when it
    // was appended.
    struct Piece {
        std::string text;
        TextEmphasis emphasis;
        std::string fontFace;
        double fontSize;
    };

    using RichTextSink::Append;

    // Only the pieces are dropped; the face and size stay in force for pieces appended after the
    // clear.
    void Clear() override { pieces_.clear(); }
    // Applies to later pieces only; pieces already recorded keep the attributes they were stored
    // with.
    void SetDefaultAttributes(std::string_view fontFace, double fontSize) override {
        fontFace_ = fontFace;
        fontSize_ = fontSize;
    }
    // The text is copied into a std::string because a string_view may point into a buffer that
    // dies after the call.
    void Append(std::string_view text, TextEmphasis emphasis) override {
        pieces_.push_back({std::string(text), emphasis, fontFace_, fontSize_});
    }

    // Joins the pieces in append order and drops their emphasis and fonts, so tests can match
    // plain substrings.
    std::string Text() const {
        std::string text;
        for (const Piece& piece : pieces_) text += piece.text;
        return text;
    }
    const std::vector<Piece>& Pieces() const { return pieces_; }

  private:
    std::vector<Piece> pieces_;
    std::string fontFace_;
    // Pieces appended before any SetDefaultAttributes call record an empty face and size 0.
    double fontSize_ = 0;
};

// Short names indexed by star id; tests build expected marks such as "★金" by indexing with the
// star's id.
const std::array<std::string, 11> kShortNames = {"日", "月", "水", "金", "火", "木",
                                                 "土", "罗", "计", "气", "孛"};
// Long names indexed by id, used for the line names in the aspect sections that Lines builds.
const std::array<std::string, 14> kLongNames = {"太阳", "月亮",   "水星",   "金星",  "火星",
                                                "木星", "土星",   "罗喉",   "计都",  "紫气",
                                                "月孛", "天王星", "海王星", "冥王星"};
// Every aspect section ends with this legend; Section and the other expectations add a space after
// it.
const std::string kLegend =
    "(0度=守、30度=夹、45度=刑、60度=辅、90度=关、120度=拱、135度=刑、180度=对)";

// Returns the text after the first `from` up to the next `to`. It returns empty if `from` is
// absent and the whole rest if `to` is absent; e.g. Between("a[x]b", "[", "]") gives "x".
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t start = text.find(from);
    if (start == std::string::npos) return {};
    // The search for `to` starts past `from`, so a `to` that lies inside `from` is not matched.
    const std::size_t end = text.find(to, start + from.size());
    return text.substr(start + from.size(),
                       end == std::string::npos ? std::string::npos : end - start - from.size());
}

// A StarLink of one section, its header in capitals and a one-character line among its entries:
// entry n reads "e<n>".
StarLink NumberedStarLink(int star) {
    // The header is "[STAR_3]" when star is 3.
    std::string text = "[STAR_" + std::to_string(star) + "]\n";
    for (int n = 1; n <= kStarLinkEntryCount; ++n) {
        text += "e" + std::to_string(n) + "\n";
        // Mansion 11 still maps to "e11" in the cases below, so the reader must skip this line
        // rather than count it as an entry.
        if (n == 10) text += "。\n";
    }
    return StarLink(text + "[end]\n");
}

// Each placed point gives three lines: a mansion entry, a palace-number entry after "入", and a
// branch entry.
TEST(StarLinkLines, NumberMansionsFromJiaoPalacesFromLifeAndBranchesFromZi) {
    const StarLink link = NumberedStarLink(3);
    struct Case {
        int mansion, palaceNumber, palace;
        const char* expected;
    };
    // Cases trace the numbering: mansion m reads e(m), except m = 0, which reads e28; palace
    // number n reads e(29 + n), so 11 gives e40; branch p reads e(41 + (p + 11) % 12), so 1 gives
    // e41, 0 gives e52 and 6 gives e46.
    const Case cases[] = {
        {1, 0, 1, "★金e1\r\n★金入e29\r\n★金e41\r\n"},     // 角, 命, 子
        {0, 11, 0, "★金e28\r\n★金入e40\r\n★金e52\r\n"},   // 轸, 相貌, 亥
        {27, 5, 11, "★金e27\r\n★金入e34\r\n★金e51\r\n"},  // 翼, 奴仆, 戌
        {11, 9, 6, "★金e11\r\n★金入e38\r\n★金e46\r\n"},   // 虚 (after the short line), 官禄, 巳
    };
    for (const Case& c : cases) {
        TPlacedPoint point{};
        point.mansion = static_cast<uint8_t>(c.mansion);
        point.palaceNumber = static_cast<uint8_t>(c.palaceNumber);
        point.palace = static_cast<uint8_t>(c.palace);
        // Star 3 is written as 金, which matches kShortNames[3].
        EXPECT_EQ(StarLinkLines(link, point, 3), c.expected) << c.mansion;
    }
    // Another star's section is missing: its lines keep their marks around empty entries.
    EXPECT_EQ(StarLinkLines(link, TPlacedPoint{}, 9), "★气\r\n★气入\r\n★气\r\n");
}

// Only sentences present in the table are written, each as "heading：text". Every star still writes
// its three link lines, even when their entries are empty.
TEST(GovernorSentences, SkipMissingSentencesAndKeepTheMarksOfMissingEntries) {
    // Every star at 0°: in 轸 (lord 水) and 亥 (lord 木), all in one branch.
    const TPositionSheet natal{};
    // An empty star link and an empty text table leave only the link marks and the fixed
    // sentences.
    const StarLink starLink("");
    const TextTable table("");
    // Each line of the sentence source is a heading, a tab, then the sentence; the output writes
    // them joined by "：".
    const FixedSentences sentences("★日入水度\t甲\n★月入木宫\t乙\n★日月同宫\t丙\n★金罗同宫\t丁\n");
    // 日's degree sentence opens the text, ahead of 日's own link lines.
    std::string expected = "★日入水度：甲\r\n";
    for (int star = 0; star < 11; ++star) {
        // 月's palace sentence is placed before 月's link lines, so each star's sentences precede
        // its marks.
        if (star == 1) expected += "★月入木宫：乙\r\n";
        const std::string& x = kShortNames[static_cast<std::size_t>(star)];
        // With every entry missing, a star's part is the three bare marks and a blank line.
        expected += "★" + x + "\r\n★" + x + "入\r\n★" + x + "\r\n\r\n";
    }
    // The conjunction sentences follow after all eleven star parts, in the order the pairs are
    // visited.
    expected += "★日月同宫：丙\r\n★金罗同宫：丁\r\n";
    // The braces pass the three sources in the order star link, text table, sentences.
    EXPECT_EQ(GovernorSentences({starLink, table, sentences}, natal), expected);
}

// Uses the embedded texts on a real cast whose 木 falls in a mansion with lord 日.
TEST(GovernorSentences, JupiterInAMansionOfTheSunHasNoDegreeSentence) {
    CastChart cast;
    ASSERT_TRUE(cast.Cast(BirthAt(1988, 9, 15, 12, 0)));
    const TPositionSheet& natal = cast.Chart().Natal();
    // This assertion only checks that the chosen birth has the case under test; it is not a result
    // of the code under test.
    ASSERT_EQ(DegreeLord(natal.points[kJupiter].mansion), kSun);  // 木 in 昴
    const std::string text = GovernorSentences(cast.Chart());
    // No "木入日度" heading may appear anywhere in the text.
    EXPECT_EQ(text.find("★木入日度"), std::string::npos);
    // 木's part begins with its palace sentence, right after 火's part.
    EXPECT_NE(text.find("\r\n\r\n★木入" + kShortNames[PalaceLord(natal.points[kJupiter].palace)] +
                        "宫："),
              std::string::npos);
    // Every other governor has its degree sentence.
    for (int star = 0; star < kGovernorCount; ++star) {
        // 木 is skipped here because its degree sentence is the one the test expects to be absent.
        if (star == kJupiter) continue;
        // Each other governor's degree heading must be followed by "：", so the sentence was found
        // and written.
        EXPECT_NE(
            text.find(DegreeSentenceHeading(star, DegreeLord(natal.points[star].mansion)) + "："),
            std::string::npos)
            << star;
    }
}

// Every text the natal analysis of a cast is made of, with its keys formed from the cast.
std::vector<std::string> ExpectedTexts(const TPositionSheet& natal) {
    // Expected texts come from the same embedded sources the analysis uses by default.
    const TextTable& table = TextTable::Embedded();
    const StarLink& link = StarLink::Embedded();
    const FixedSentences& sentences = FixedSentences::Embedded();
    std::vector<std::string> texts;
    // Appends the table text stored under number n.
    const auto number = [&](int n) { texts.emplace_back(table.Text(n)); };
    const int life = natal.lifePalace.palace;
    // The life degree's mansion gives a degree lord; the text is the one for that lord's own
    // mansion.
    const int degreeLord = DegreeLord(natal.points[kLifeDegree].mansion);
    number(MansionTextNumber(degreeLord, natal.points[degreeLord].mansion));
    // The life palace's lord, then the text for the palace that lord occupies.
    const int palaceLord = PalaceLord(life);
    number(PalaceIndexTextNumber(palaceLord, natal.points[palaceLord].palace));
    number(AppearanceTextNumber(life));
    number(CharacterTextNumber(life));
    for (int star = 0; star < kTextStarCount; ++star) {
        const TPlacedPoint& point = natal.points[star];
        // Palace numbers 10 and 11 have no palace-number text; NatalAnalysisBlocks below checks
        // that none is written.
        if (point.palaceNumber <= 9) number(PalaceNumberTextNumber(star, point.palaceNumber));
        // 木 in a mansion of 日 is the one pair without a degree sentence.
        const int lord = DegreeLord(point.mansion);
        if (IsGovernor(star) && !(star == kJupiter && lord == kSun)) {
            texts.push_back(sentences.Sentence(DegreeSentenceHeading(star, lord)));
        }
        // Every text star gets a palace sentence, not only the governors.
        texts.push_back(sentences.Sentence(PalaceSentenceHeading(star, PalaceLord(point.palace))));
        const std::string section = StarLinkSection(star);
        // The same three star-link entries that StarLinkLines writes: mansion, palace number and
        // branch.
        texts.emplace_back(link.StarLinkEntry(section, StarLinkMansionEntry(point.mansion)));
        texts.emplace_back(link.StarLinkEntry(section, StarLinkPalaceEntry(point.palaceNumber)));
        texts.emplace_back(link.StarLinkEntry(section, StarLinkBranchEntry(point.palace)));
        // Pairs are taken once, with the later star after the earlier one, and only when the
        // earlier star is a governor; the later star can be any text star.
        for (int later = star + 1; IsGovernor(star) && later < kTextStarCount; ++later) {
            if (natal.points[later].palace == point.palace) {
                texts.push_back(sentences.Sentence(ConjunctionSentenceHeading(star, later)));
            }
        }
    }
    // The governors' flights: 日 午, 月 未, 水 申 巳, 金 酉 辰, 火 戌 卯, 木 亥 寅, 土 丑 子.
    const std::multimap<int, int> ruled = {{0, 7},  {1, 8}, {2, 9}, {2, 6}, {3, 10}, {3, 5},
                                           {4, 11}, {4, 4}, {5, 0}, {5, 3}, {6, 2},  {6, 1}};
    // The branch becomes an offset from the life palace; the +12 keeps the % operand non-negative,
    // e.g. life 3 and branch 7 give (3 - 7 + 12) % 12 = 8.
    for (const auto& [governor, branch] : ruled) {
        number(
            LordFlightTextNumber(natal.points[governor].palaceNumber, (life - branch + 12) % 12));
    }
    return texts;
}

// The parameter is year, month, day, hour and minute.
class NatalAnalysis : public ::testing::TestWithParam<std::array<int, 5>> {};

TEST_P(NatalAnalysis, HoldsTheTextOfEveryKeyTheCastForms) {
    const auto [year, month, day, hour, minute] = GetParam();
    CastChart cast;
    ASSERT_TRUE(cast.Cast(BirthAt(year, month, day, hour, minute)));
    RecordingSink sink;
    // This piece only passes the font loop below if the analysis clears the sink before writing,
    // because that loop expects every piece to be 宋体 at 14.
    sink.Append("left from before");
    WriteNatalAnalysis(sink, cast.Chart(), cast.State(), 14);
    const std::string text = sink.Text();
    // Only presence is checked; the order of these texts is not checked here.
    for (const std::string& expected : ExpectedTexts(cast.Chart().Natal())) {
        // An empty expected text would be found at position 0 in any text, so it must be ruled out
        // for the check to mean anything.
        ASSERT_FALSE(expected.empty());
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }

    // The headings, bold in 0xFF0000, and the rest black, plain, in 宋体 at the page's size.
    std::vector<std::string> headings;
    for (const RecordingSink::Piece& piece : sink.Pieces()) {
        EXPECT_EQ(piece.fontFace, "宋体");
        EXPECT_EQ(piece.fontSize, 14);
        // Bold pieces must have colour 0xFF0000 and all other pieces colour 0.
        EXPECT_EQ(piece.emphasis.colour, piece.emphasis.bold ? 0xFF0000u : 0u);
        if (piece.emphasis.bold) headings.push_back(piece.text);
    }
    // Exactly these four pieces are bold, in this order, so no other text may be emphasised.
    EXPECT_EQ(headings,
              (std::vector<std::string>{"命主分析：", "入宫分析：", "主星飞宫：", "相位关系："}));
    EXPECT_TRUE(text.starts_with("命主分析：\r\n★命度主："));
    EXPECT_TRUE(text.ends_with("\r\n\r\n" + kLegend + " \r\n\r\n"));

    // 水 writes the flight of the palace of 申 before that of 巳.
    const TPositionSheet& natal = cast.Chart().Natal();
    const int life = natal.lifePalace.palace;
    // t is 水's palace number; both of 水's flights are looked up with it.
    const int t = natal.points[kMercury].palaceNumber;
    const TextTable& table = TextTable::Embedded();
    // The 申 flight (branch 9) and the 巳 flight (branch 6) must be adjacent in this order, each
    // starting with "★" and ending with a blank line.
    EXPECT_NE(
        text.find("★" + std::string(table.Text(LordFlightTextNumber(t, (life - 9 + 12) % 12))) +
                  "\r\n\r\n★" +
                  std::string(table.Text(LordFlightTextNumber(t, (life - 6 + 12) % 12))) +
                  "\r\n\r\n"),
        std::string::npos);
}

// The 1988 birth is the one with 木 in a mansion of 日, as the GovernorSentences test checks.
INSTANTIATE_TEST_SUITE_P(ThreeBirths, NatalAnalysis,
                         ::testing::Values(std::array<int, 5>{1984, 2, 10, 9, 30},
                                           std::array<int, 5>{1988, 9, 15, 12, 0},
                                           std::array<int, 5>{1991, 9, 15, 6, 0}));

// A table whose text 700 + 20 p + s reads "P<p>S<s>" for every palace number p.
TextTable PalaceNumberTable() {
    // For example, p = 2 and s = 3 give key 743, which reads "P2S3". The test's expectations hold
    // only if the analysis looks up palace-number texts under these numbers.
    std::string table;
    for (int p = 0; p < 12; ++p) {
        for (int s = 0; s < kTextStarCount; ++s) {
            table += std::to_string(700 + 20 * p + s) + "\tP" + std::to_string(p) + "S" +
                     std::to_string(s) + "\n";
        }
    }
    return TextTable(table);
}

// Empty star link and sentences leave the 入宫 block holding only palace-number texts.
TEST(NatalAnalysisBlocks, PalacesListOnlyTheirStarsAndNeverFortuneOrLooks) {
    CastChart cast;
    ASSERT_TRUE(cast.Cast(BirthAt(1984, 2, 10, 9, 30)));
    const TPositionSheet& natal = cast.Chart().Natal();
    const TextTable table = PalaceNumberTable();
    const StarLink link("");
    const FixedSentences sentences("");
    RecordingSink sink;
    WriteNatalAnalysis(sink, cast.Chart(), cast.State(), 12, {link, table, sentences});

    std::array<int, 12> starsIn{};
    std::string expected;
    // Palace 0 is not in this block; the MissingTexts test shows that its stars' texts go in the
    // opening 命主 block.
    for (int p = 1; p <= 9; ++p) {
        for (int s = 0; s < kTextStarCount; ++s) {
            if (natal.points[s].palaceNumber != p) continue;
            expected += "★P" + std::to_string(p) + "S" + std::to_string(s) + "\r\n";
            ++starsIn[static_cast<std::size_t>(p)];
        }
        // The blank line follows only a palace that has stars, so an empty palace writes nothing
        // at all.
        if (starsIn[static_cast<std::size_t>(p)] > 0) expected += "\r\n";
    }
    // The birth has empty palaces among 财帛 … 官禄, and stars in 福德 and 相貌.
    int emptyPalaces = 0;
    for (int p = 1; p <= 9; ++p) emptyPalaces += starsIn[static_cast<std::size_t>(p)] == 0;
    ASSERT_GT(emptyPalaces, 0);
    int fortuneOrLooks = 0;
    for (int s = 0; s < kTextStarCount; ++s) fortuneOrLooks += natal.points[s].palaceNumber >= 10;
    ASSERT_GT(fortuneOrLooks, 0);

    const std::string text = sink.Text();
    // The 入宫 block must be exactly the expected lines, with no marks for empty palaces.
    EXPECT_EQ(Between(text, "入宫分析：\r\n", "主星飞宫："), expected);
    EXPECT_EQ(text.find("★P10S"), std::string::npos);
    EXPECT_EQ(text.find("★P11S"), std::string::npos);
}

// With all three sources empty, each block keeps its headings and "★" marks with empty bodies.
TEST(NatalAnalysisBlocks, MissingTextsLeaveTheirMarks) {
    CastChart cast;
    ASSERT_TRUE(cast.Cast(BirthAt(1984, 2, 10, 9, 30)));
    const TextTable table("");
    const StarLink link("");
    const FixedSentences sentences("");
    RecordingSink sink;
    WriteNatalAnalysis(sink, cast.Chart(), cast.State(), 12, {link, table, sentences});
    // The degree-lord and palace-lord headings keep their "：" and are followed by blank lines even
    // when their texts are empty.
    std::string lords = "★命度主：\r\n\r\n★命宫主：\r\n\r\n★\r\n\r\n\r\n\r\n";
    for (int s = 0; s < kTextStarCount; ++s) {
        // A star at palace number 0 leaves a bare "★" line in the opening block.
        if (cast.Chart().Natal().points[s].palaceNumber == 0) lords += "★\r\n";
    }
    // After the opening block and a blank line, 日's three link marks follow; with no sentences
    // nothing comes between them.
    EXPECT_TRUE(
        sink.Text().starts_with("命主分析：\r\n" + lords + "\r\n★日\r\n★日入\r\n★日\r\n\r\n"))
        << sink.Text();
}

// Clears every aspect of both layouts of the state, so that a test sets the few it wants.
void ClearAspects(ChartDrawState& state) {
    // Every placement slot of every sector block in both layouts is cleared, not just the counted
    // rows.
    for (StarLayout* layout : {&state.natalLayout, &state.secondLayout}) {
        for (SectorBlock& block : layout->sectors) {
            for (StarPlacement& placement : block.placements) {
                placement.ownAspects = {};
                placement.otherAspects = {};
            }
        }
    }
}

StarPlacement& PlacementOf(StarLayout& layout, int id) {
    // The place packs sector and row as sector * 100 + row; e.g. 305 is sector 3, row 5.
    const int place = FindPlacement(layout, id);
    EXPECT_GE(place, 0) << id;
    return layout.sectors[place / 100].placements[place % 100];
}

// The lines of a layout whose points 0 … count - 1 and the life point are laid out; `aspects`
// gives the partners written after a point's name.
std::string Lines(int count, const std::string& lifeName, std::map<int, std::string> aspects) {
    // `aspects` is taken by value, so operator[] only adds empty entries to the copy; an id with
    // no entry gets an empty partner text. For example, Lines(2, "命度", {{1, "与月对、"}}) gives
    // "太阳：\r\n月亮：与月对、\r\n命度：\r\n".
    std::string lines;
    for (int id = 0; id < count; ++id) {
        lines += kLongNames[static_cast<std::size_t>(id)] + "：" + aspects[id] + "\r\n";
    }
    return lines + lifeName + "：" + aspects[kLifeDegree] + "\r\n";
}

std::string Section(const std::string& heading, const std::string& lines) {
    // The heading, the star lines, a blank line, the legend with its space, then a rule of 64
    // dashes.
    return heading + "\r\n" + lines + "\r\n" + kLegend + " \r\n" + std::string(64, '-') + "\r\n";
}

// Each aspectIndex k stands for the k-th name in the legend: 1 守, 2 夹, 3 刑, 4 辅, 5 关, 6 拱, 8 对.
// The expectations below are built on that.
TEST(AspectAnalysis, TheAnnualRunningLimitIsXingXianAndXianAsAPartner) {
    CastChart cast;
    ASSERT_TRUE(cast.Cast(BirthAt(1984, 2, 10, 9, 30)));
    ASSERT_TRUE(cast.CastAnnual(2020, 5, 1, 12, 0));
    ChartDrawState& state = cast.State();
    ClearAspects(state);
    StarPlacement& sun = PlacementOf(state.secondLayout, kSun);
    // The second layout's own aspects go in the first section and its other aspects in the cross
    // section.
    sun.ownAspects.entries[kLifeDegree].aspectIndex = 1;
    sun.ownAspects.entries[kUranus].aspectIndex = 2;
    sun.otherAspects.entries[kLifeDegree].aspectIndex = 3;
    PlacementOf(state.secondLayout, kLifeDegree).ownAspects.entries[kSun].aspectIndex = 4;
    PlacementOf(state.natalLayout, kSun).otherAspects.entries[kLifeDegree].aspectIndex = 5;
    PlacementOf(state.natalLayout, kLifeDegree).ownAspects.entries[kMoon].aspectIndex = 8;

    RecordingSink sink;
    WriteAspectAnalysis(sink, cast.Chart(), state, 12);
    // Partners follow id order, so Uranus (天) comes before the running limit (限). The annual life
    // line reads 行限 and the natal one reads 命度.
    EXPECT_EQ(sink.Text(),
              Section("相位关系：（流年盘）",
                      Lines(14, "行限", {{0, "与天夹、与限守、"}, {14, "与日辅、"}})) +
                  Section("相位关系：（流年盘 --- 本命盘）", Lines(14, "行限", {{0, "与命刑、"}})) +
                  Section("相位关系：（本命盘）", Lines(14, "命度", {{14, "与月对、"}})) +
                  Section("相位关系：（本命盘 --- 流年盘）", Lines(14, "命度", {{0, "与限关、"}})));
    std::vector<std::string> headings;
    for (const RecordingSink::Piece& piece : sink.Pieces()) {
        if (piece.emphasis.bold) headings.push_back(piece.text);
    }
    // One bold piece per section heading, four in all.
    EXPECT_EQ(headings.size(), 4u);
}

TEST(AspectAnalysis, TheMovingChartKeepsItsLifeDegreeAndHiddenOuterPlanetsAreLeftOut) {
    CastChart cast;
    // Hiding the outer planets drops their lines and their aspects, so Lines has 11 rows and the
    // Pluto aspect is not written.
    cast.Set("bHideKing", 1);
    ASSERT_TRUE(cast.Cast(BirthAt(1984, 2, 10, 9, 30)));
    ChartDrawState& state = cast.State();
    // Switches the state to the moving chart, which brings in that chart's second layout.
    ShowDrawKind(state, cast.Chart(), ChartKind::kMoving);
    ClearAspects(state);
    StarPlacement& sun = PlacementOf(state.secondLayout, kSun);
    sun.ownAspects.entries[kLifeDegree].aspectIndex = 1;
    sun.ownAspects.entries[kPluto].aspectIndex = 2;
    // Index 2 is 夹; the natal moon's aspect to the moving chart's life point appears as "与命夹、",
    // since this chart keeps 命 as the name.
    PlacementOf(state.natalLayout, kMoon).otherAspects.entries[kLifeDegree].aspectIndex = 2;

    RecordingSink sink;
    WriteAspectAnalysis(sink, cast.Chart(), state, 12);
    EXPECT_EQ(sink.Text(),
              Section("相位关系：（动盘）", Lines(11, "命度", {{0, "与命守、"}})) +
                  Section("相位关系：（动盘 --- 本命盘）", Lines(11, "命度", {})) +
                  Section("相位关系：（本命盘）", Lines(11, "命度", {})) +
                  Section("相位关系：（本命盘 --- 动盘）", Lines(11, "命度", {{1, "与命夹、"}})));
}

// The aspects across a pair chart name both people, in the first person's star order, with the
// separation; hidden outer planets are left out on either side.
TEST(PairAnalysis, NamesBothPeopleTheAspectAndTheSeparation) {
    CastChart cast;
    cast.Set("bHideKing", 1);
    ASSERT_TRUE(cast.Cast(BirthAt(1984, 2, 10, 9, 30)));
    TChartRequest second = BirthAt(1990, 5, 1, 8, 0);
    second.name = "乙";
    ASSERT_TRUE(cast.CastPair(second));
    ChartDrawState& state = cast.State();
    ClearAspects(state);
    TAspectList& moon = PlacementOf(state.natalLayout, kMoon).otherAspects;
    // Each entry gives the aspect index, then the separation in degrees (here 对, 179°); the Pluto
    // entry is dropped because of bHideKing.
    moon.entries[kSun] = {8, 179, 0};
    moon.entries[kPluto] = {1, 2, 0};
    PlacementOf(state.natalLayout, kSun).otherAspects.entries[kLifeDegree] = {1, 3, 0};
    RecordingSink sink;
    // The sun line comes before the moon line, following the first person's star order rather than
    // the order the entries were set.
    EXPECT_EQ(PairAspectLines(cast.Chart(), state, sink),
              "合盘相位：甲的太阳 守 乙的命度（相差3°）\r\n"
              "合盘相位：甲的月亮 对 乙的太阳（相差179°）\r\n");

    // The pair section ends with the legend and its space, with no dash rule after it.
    WritePairAnalysis(sink, cast.Chart(), state, 12);
    EXPECT_TRUE(sink.Text().ends_with("合盘相位：（甲 --- 乙）\r\n" +
                                      PairAspectLines(cast.Chart(), state, sink) + "\r\n" +
                                      kLegend + " \r\n"));
}

TEST(NatalAnalysisBlocks, AspectsFollowTheStateLayoutInIdOrder) {
    CastChart cast;
    ASSERT_TRUE(cast.Cast(BirthAt(1984, 2, 10, 9, 30)));
    ChartDrawState& state = cast.State();
    ClearAspects(state);
    StarPlacement& saturn = PlacementOf(state.natalLayout, kSaturn);
    // The life aspect is set before the Mars aspect, yet Mars (火) is written first because
    // partners are listed in id order.
    saturn.ownAspects.entries[kLifeDegree].aspectIndex = 6;
    saturn.ownAspects.entries[kMars].aspectIndex = 1;
    RecordingSink sink;
    WriteNatalAnalysis(sink, cast.Chart(), state, 12);
    // The natal analysis ends with the 相位关系 block, the legend and a blank line, without a dash
    // rule.
    EXPECT_TRUE(sink.Text().ends_with("相位关系：\r\n" +
                                      Lines(14, "命度", {{6, "与火守、与命拱、"}}) + "\r\n" +
                                      kLegend + " \r\n\r\n"));
}

}  // namespace
}  // namespace tavrel
