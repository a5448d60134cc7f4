/*
 * Lays out and draws a life timeline: a row of event labels, four bands of periods, a year axis
 * with nominal ages, and a line marking the current year. NaturalTimelineSize, TimelineX,
 * HitLifeTimeline and the drawing each build their own Layout from the same timeline, view and
 * metrics. Their positions agree only while the metrics measure as the canvas draws. The drawing
 * paints in layers (background, titles, fills, axis, now line, event marks, period labels, event
 * labels, now label), so each text sits over the lines drawn before it.
 */
#include "presentation/life_timeline_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text_script.h"
#include "platform/utf8.h"
#include "presentation/canvas_style.h"

namespace tavrel {

namespace {

constexpr std::string_view kFace = "宋体";
constexpr int kGap = 4;       // between a label and the edges around it
constexpr int kTriangle = 6;  // height of an event's mark
constexpr int kTick = 4;      // the axis's year ticks
constexpr WindowsColour kBorder = 0xA0A0A0;
constexpr WindowsColour kNowColour = 0x0000D0;
constexpr WindowsColour kTitleColour = 0x404040;

// There are five period kinds but four bands: childhood and running limits share band 0.
constexpr std::size_t kBandCount = 4;  // 限, 小限, 大运, 流年
constexpr std::array<std::string_view, kBandCount> kBandTitles = {"限", "小限", "大运", "流年"};
// Two fills a band alternates between, and the childhood limit's own.
constexpr std::array<std::array<WindowsColour, 2>, kBandCount> kBandFills = {{
    {0xCCF2FF, 0x99E6FF},
    {0xF2F2F2, 0xDDDDDD},
    {0xF7EBDD, 0xEED7BD},
    {0xD6E4FC, 0xADCBF8},
}};
// The childhood limit keeps a fill of its own, so it stands apart from the running limits in the
// same band.
constexpr WindowsColour kChildhoodFill = 0xDAEFE2;

struct KindColour {
    std::string_view kind;
    WindowsColour colour;
};
constexpr std::array<KindColour, 9> kEventColours = {{
    {"婚姻", 0x3C14DC},
    {"子女", 0x0080E0},
    {"事业", 0x8B0000},
    {"财务", 0x0B86B8},
    {"健康", 0x228B22},
    {"迁居", 0x800080},
    {"学业", 0x808000},
    {"亲人", 0x13458B},
    {"其他", 0x696969},
}};
// Any kind not in the table gets the same grey as 其他.
constexpr WindowsColour kOtherEventColour = 0x696969;

// The colour of an event's kind, which the user may have typed in either script (事業 is 事业).
WindowsColour EventColour(std::string_view kind) {
    // The kind is converted to simplified script before the lookup, which matches on the kind
    // field alone.
    const auto* found = std::ranges::find(kEventColours, Simplified(kind), &KindColour::kind);
    return found == kEventColours.end() ? kOtherEventColour : found->colour;
}

std::string FirstCharacter(std::string_view text) {
    const std::vector<std::string_view> characters = Utf8Characters(text);
    // An empty text gives "?", so every event mark has something to show.
    return characters.empty() ? std::string("?") : std::string(characters.front());
}

std::size_t BandOf(PeriodKind kind) {
    switch (kind) {
        case PeriodKind::kChildhood:
        case PeriodKind::kRunning:
            return 0;
        case PeriodKind::kSmall:
            return 1;
        case PeriodKind::kLuck:
            return 2;
        case PeriodKind::kYear:
            return 3;
    }
    // Reached only by a value outside the enum's named kinds, which then falls into the year band.
    return 3;
}

// The first of steps 1, 2, 5, 10, 20 … years at which a label of `width` fits between ticks.
int ThinningStep(int width, int pixelsPerYear) {
    // With width 40 and 6 pixels a year, steps 1, 2 and 5 give 6, 12 and 30 pixels, and step 10
    // gives 60 ≥ 40, so the result is 10. The 1000-year cap ends the loop even when pixelsPerYear
    // is 0.
    for (int step = 1;; step *= 10) {
        for (const int factor : {1, 2, 5}) {
            if (step * factor * pixelsPerYear >= width || step * factor >= 1000) {
                return step * factor;
            }
        }
    }
}

// Division that rounds toward minus infinity, unlike C++ division: Floor(-3, 5) is -1, where -3 /
// 5 is 0. The axis uses Floor(y, s) * s == y to find multiples of the step.
int Floor(int a, int n) { return a >= 0 ? a / n : -((-a + n - 1) / n); }

struct EventMark {
    std::size_t event = 0;
    int x = 0;
    std::string text;
    PixelRect label;
};

// Where everything lies, from the view and the texts' measures; the drawing and the hit test
// share it.
class Layout {
  public:
    // The members are set in dependency order. PlaceEvents needs nowTop, lineHeight, left and
    // right, and it sets lanes, which eventsTop, bandsTop and everything below depend on.
    Layout(const TLifeTimeline& timeline, const TimelineView& view, const FontMetrics& metrics)
        : timeline_(timeline), view_(view), metrics_(metrics) {
        const TextExtent character = Measure("国");
        charWidth = character.width;
        lineHeight = character.height;
        int titles = Measure("事件").width;
        for (const std::string_view title : kBandTitles)
            titles = std::max(titles, Measure(title).width);
        titles = std::max({titles, Measure("公元").width, Measure("虚岁").width});
        // The first year's number, centred on its column, keeps clear of the titles.
        left = titles + 2 * kGap + Measure("0000").width / 2;
        right = left + Years() * view.pixelsPerYear;
        // Ages stand under the years as bare numbers: the row's title says 虚岁.
        yearStep = ThinningStep(Measure("0000").width + kGap, view.pixelsPerYear);
        nowTop = kGap / 2;
        PlaceEvents();
        eventsTop = nowTop + lineHeight + kGap / 2;
        // With no events there are no lanes and no triangles, so the bands start right at
        // eventsTop.
        bandsTop = eventsTop + (lanes > 0 ? lanes * (lineHeight + 2) + kTriangle : 0);
        bandHeight = lineHeight + 2 * kGap;
        yearBandHeight = 2 * lineHeight + kGap;
        // Three bands of one line each come first, then the taller year band.
        axisTop = bandsTop + 3 * bandHeight + yearBandHeight;
        ageTop = axisTop + kTick + lineHeight + 2;
        bottom = ageTop + lineHeight + kGap;
        // The right margin leaves room for half a year number past the last tick, and is at least
        // two gaps wide.
        width = right + std::max(kGap * 2, Measure("0000").width / 2 + kGap);
    }

    TextExtent Measure(std::string_view text) const {
        return metrics_.Measure(kFace, view_.fontSize, false, text);
    }
    int Years() const { return std::max(0, timeline_.toYear - timeline_.fromYear + 1); }

    int X(double jd) const {
        const int year = DateOfJd(jd).year;
        const double yearStart = YearStartJd(year);
        // Position in years from fromYear: the whole years plus the fraction of the current year
        // by Julian days. A date halfway through the second year gives 1.5.
        const double position =
            year - timeline_.fromYear + (jd - yearStart) / (YearStartJd(year + 1) - yearStart);
        // Dates outside the span are pinned to its edges rather than falling off the drawing.
        const double clamped = std::clamp(position, 0.0, static_cast<double>(Years()));
        return left + static_cast<int>(std::lround(clamped * view_.pixelsPerYear));
    }
    int YearLeft(int year) const {
        // Unlike X, this is not clamped; the axis and the now line use it only for years inside
        // the span or the boundary after toYear.
        return left + (year - timeline_.fromYear) * view_.pixelsPerYear;
    }

    int BandTop(std::size_t band) const { return bandsTop + static_cast<int>(band) * bandHeight; }
    int BandHeight(std::size_t band) const {
        return band == kBandCount - 1 ? yearBandHeight : bandHeight;
    }
    // The mark of an event sits on the bands' top edge; its label stands in its lane above.
    int TriangleTop() const { return bandsTop - kTriangle; }

    int charWidth = 0;
    int lineHeight = 0;
    int left = 0;
    int right = 0;
    int width = 0;
    int yearStep = 1;
    int nowTop = 0;
    int eventsTop = 0;
    int lanes = 0;
    int bandsTop = 0;
    int bandHeight = 0;
    int yearBandHeight = 0;
    int axisTop = 0;
    int ageTop = 0;
    int bottom = 0;
    std::vector<EventMark> marks;

  private:
    // Each label takes the lowest lane where it clears the labels before it.
    void PlaceEvents() {
        const double first = YearStartJd(timeline_.fromYear);
        const double last = YearStartJd(timeline_.toYear + 1);
        std::vector<int> laneEnds;
        std::vector<std::size_t> order(timeline_.events.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::ranges::stable_sort(order, {},
                                 [&](std::size_t i) { return EventJd(timeline_.events[i]); });
        std::vector<std::pair<EventMark, int>> placed;
        for (const std::size_t i : order) {
            const double jd = EventJd(timeline_.events[i]);
            if (jd < first || jd >= last) continue;
            EventMark mark{i, X(jd), FirstCharacter(timeline_.events[i].kind), {}};
            const int textWidth = Measure(mark.text).width;
            const int labelLeft =
                std::clamp(mark.x - textWidth / 2, left, std::max(left, right - textWidth));
            std::size_t lane = 0;
            while (lane < laneEnds.size() && laneEnds[lane] + 2 > labelLeft) ++lane;
            if (lane == laneEnds.size()) laneEnds.push_back(0);
            laneEnds[lane] = labelLeft + textWidth;
            mark.label = {labelLeft, 0, labelLeft + textWidth, 0};
            placed.emplace_back(mark, static_cast<int>(lane));
        }
        lanes = static_cast<int>(laneEnds.size());
        // This equals TriangleTop() once bandsTop is set. Lane 0 sits just above the triangles and
        // higher lanes stack upward, each lineHeight + 2 tall.
        const int triangleTop = nowTop + lineHeight + kGap / 2 + lanes * (lineHeight + 2);
        for (auto& [mark, lane] : placed) {
            // With lineHeight 12, lane 0's label top is triangleTop - 14 + 1, leaving a pixel of
            // space between the label and the mark below it.
            mark.label.top = triangleTop - (lane + 1) * (lineHeight + 2) + 1;
            mark.label.bottom = mark.label.top + lineHeight;
            marks.push_back(std::move(mark));
        }
    }

    const TLifeTimeline& timeline_;
    const TimelineView& view_;
    const FontMetrics& metrics_;
};

// Measures with the canvas's own metrics, so the layout matches what the canvas draws.
class CanvasMetrics final : public FontMetrics {
  public:
    // Each measure sets the requested face, size and weight, then restores the saved font, so
    // measuring never changes the font the drawing uses.
    explicit CanvasMetrics(Canvas& canvas) : canvas_(canvas) {}
    TextExtent Measure(std::string_view face, int size, bool bold,
                       std::string_view text) const override {
        const CanvasFont saved = canvas_.Font();
        CanvasFont font = saved;
        font.face = std::string(face);
        font.size = size;
        font.bold = bold;
        font.escapement = 0;
        canvas_.SetFont(font);
        const TextExtent extent = canvas_.MeasureText(text);
        canvas_.SetFont(saved);
        return extent;
    }

  private:
    Canvas& canvas_;
};

// The texts a period may show, longest first.
std::vector<std::string> LabelChoices(const TTimelinePeriod& period) {
    // Running limits try the full label, then the label without a trailing 宫, then its first
    // character. The length check keeps a bare "宫" from being cut to nothing.
    const std::string& label = period.label;
    switch (period.kind) {
        case PeriodKind::kChildhood:
            return {"童限 " + label, "童限", "童"};
        case PeriodKind::kRunning: {
            std::vector<std::string> choices{label};
            const std::string_view palace = "宫";
            if (label.size() > palace.size() && label.ends_with(palace)) {
                choices.push_back(label.substr(0, label.size() - palace.size()));
            }
            choices.push_back(FirstCharacter(label));
            return choices;
        }
        default:
            return {label};
    }
}

class TimelineDrawing {
  public:
    // metrics_ is declared before layout_, so it is built first. layout_'s constructor measures
    // through it, which means the two members must not be swapped.
    TimelineDrawing(Canvas& canvas, const TLifeTimeline& timeline, const TimelineView& view)
        : canvas_(canvas),
          timeline_(timeline),
          view_(view),
          metrics_(canvas),
          layout_(timeline, view, metrics_) {}

    void Draw() {
        // The later MeasureText and TextWidth calls use this font, which has the same face and
        // size the Layout measured with.
        canvas_.SetFont(CanvasFont{std::string(kFace), view_.fontSize, false, kBlack, 0});
        canvas_.SetPen({kWhite, 1, PenStyle::kSolid});
        canvas_.SetBrush({kWhite, BrushStyle::kSolid});
        canvas_.Rectangle({0, 0, canvas_.Width(), canvas_.Height()});
        DrawTitles();
        // Every fill is painted before any label, so a neighbouring cell, the axis or an event
        // line never covers a period's text.
        for (const TTimelinePeriod& period : timeline_.periods) FillPeriod(period);
        DrawAxis();
        DrawNowLine();
        DrawEventLines();
        for (const TTimelinePeriod& period : timeline_.periods) LabelPeriod(period);
        DrawEventLabels();
        DrawNowLabel();
    }

  private:
    // The text's background is opaque, so it masks the lines drawn beneath it.
    void Text(int x, int y, std::string_view text, WindowsColour colour, WindowsColour background) {
        SetFontColour(canvas_, colour);
        canvas_.SetBrush({background, BrushStyle::kSolid});
        canvas_.TextOut(x, y, text);
    }

    // An event's mark: the first character of its kind, as the user wrote it.
    void TypedText(int x, int y, std::string_view text, WindowsColour colour) {
        SetFontColour(canvas_, colour);
        canvas_.SetBrush({kWhite, BrushStyle::kSolid});
        canvas_.TextOutAsTyped(x, y, text);
    }

    void TitleAt(int top, int height, std::string_view title) {
        const TextExtent extent = canvas_.MeasureText(title);
        Text(kGap, top + (height - extent.height) / 2, title, kTitleColour, kWhite);
    }

    void DrawTitles() {
        const Layout& l = layout_;
        // The 事件 title appears only when there is at least one lane of events.
        if (l.lanes > 0) TitleAt(l.eventsTop, l.bandsTop - l.eventsTop, "事件");
        for (std::size_t band = 0; band < kBandCount; ++band) {
            TitleAt(l.BandTop(band), l.BandHeight(band), kBandTitles[band]);
        }
        TitleAt(l.axisTop + kTick, l.lineHeight, "公元");
        TitleAt(l.ageTop, l.lineHeight, "虚岁");
    }

    // Where the period lies on the band, clipped to the years shown.
    PixelRect CellOf(const TTimelinePeriod& period) const {
        const std::size_t band = BandOf(period.kind);
        const int top = layout_.BandTop(band);
        return {layout_.X(period.start), top, layout_.X(period.end),
                top + layout_.BandHeight(band)};
    }

    // A period is one of the timeline's own, so its place in the list alternates the fills.
    WindowsColour FillOf(const TTimelinePeriod& period) const {
        if (period.kind == PeriodKind::kChildhood) return kChildhoodFill;
        // The index comes from the period's address in timeline_.periods, so period must be an
        // element of that vector, as in Draw's loops. Periods of a kind stand together by date, so
        // neighbouring cells alternate their fill.
        const std::size_t index = static_cast<std::size_t>(&period - timeline_.periods.data());
        return kBandFills[BandOf(period.kind)][index % 2];
    }

    void FillPeriod(const TTimelinePeriod& period) {
        const PixelRect cell = CellOf(period);
        // A period clipped entirely outside the span has zero width and is not drawn.
        if (cell.right <= cell.left) return;
        canvas_.SetPen({kBorder, 1, PenStyle::kSolid});
        canvas_.SetBrush({FillOf(period), BrushStyle::kSolid});
        canvas_.Rectangle({cell.left, cell.top, cell.right + 1, cell.bottom + 1});
    }

    void LabelPeriod(const TTimelinePeriod& period) {
        const PixelRect cell = CellOf(period);
        const int room = cell.right - cell.left - kGap;
        const int centreX = (cell.left + cell.right) / 2;
        const int centreY = (cell.top + cell.bottom) / 2;
        if (period.kind == PeriodKind::kYear) {
            LabelYear(period, cell, room);
            return;
        }
        // The longest choice that fits within the cell's room is drawn; if none fits, the period
        // stays unlabelled.
        for (const std::string& choice : LabelChoices(period)) {
            const TextExtent extent = canvas_.MeasureText(choice);
            if (extent.width > room) continue;
            Text(centreX - extent.width / 2, centreY - extent.height / 2, choice, kBlack,
                 FillOf(period));
            return;
        }
    }

    // A year pillar on one line where it fits, else a character a line; where even one
    // character is too wide, only the pillars of every few years show, over their neighbours.
    void LabelYear(const TTimelinePeriod& period, const PixelRect& cell, int room) {
        const TextExtent whole = canvas_.MeasureText(period.label);
        const int centreX = (cell.left + cell.right) / 2;
        const int centreY = (cell.top + cell.bottom) / 2;
        if (whole.width <= room) {
            Text(centreX - whole.width / 2, centreY - whole.height / 2, period.label, kBlack,
                 FillOf(period));
            return;
        }
        if (layout_.charWidth > room) {
            // The years cut at the ends of the span show no label of their own.
            const bool wholeYear = period.start >= YearStartJd(timeline_.fromYear) &&
                                   period.end <= YearStartJd(timeline_.toYear + 1);
            // For example, charWidth 12, kGap 4 and 5 pixels a year give a step of 5, so only
            // pillars whose year is a multiple of 5 are labelled, in a column running over the
            // neighbouring cells.
            const int step = ThinningStep(layout_.charWidth + kGap, view_.pixelsPerYear);
            // A pillar year ends at the next year's 立春, so the calendar year of its end minus one
            // is the pillar year: the pillar of 2000 ends in 2001.
            const int pillarYear = DateOfJd(period.end).year - 1;
            if (!wholeYear || step == 1 || pillarYear % step != 0) return;
        }
        const std::vector<std::string_view> characters = Utf8Characters(period.label);
        // The characters form a column centred vertically on the cell, one lineHeight apart.
        const int height = static_cast<int>(characters.size()) * layout_.lineHeight;
        int y = centreY - height / 2;
        for (const std::string_view character : characters) {
            const int width = canvas_.TextWidth(character);
            Text(centreX - width / 2, y, character, kBlack, FillOf(period));
            y += layout_.lineHeight;
        }
    }

    // The birth's pillar year is nominal age 1. Years before it give ages below 1, which the axis
    // leaves out.
    int AgeOf(int year) const { return year - timeline_.birthPillarYear + 1; }

    void DrawAxis() {
        const Layout& l = layout_;
        canvas_.SetPen({kBorder, 1, PenStyle::kSolid});
        canvas_.Line({l.left, l.axisTop}, {l.right, l.axisTop});
        // A tick stands at every year boundary, including the one after toYear. Ticks on multiples
        // of yearStep are full length; the others are half length.
        for (int year = timeline_.fromYear; year <= timeline_.toYear + 1; ++year) {
            const int x = l.YearLeft(year);
            const bool labelled = Floor(year, l.yearStep) * l.yearStep == year;
            canvas_.Line({x, l.axisTop}, {x, l.axisTop + (labelled ? kTick : kTick / 2)});
        }
        for (int year = timeline_.fromYear; year <= timeline_.toYear; ++year) {
            if (Floor(year, l.yearStep) * l.yearStep != year) continue;
            // Numbers are centred in their year's column, not on its tick.
            const int centre = l.YearLeft(year) + view_.pixelsPerYear / 2;
            const bool now = year == view_.currentYear;
            const std::string number = std::to_string(year);
            const int numberWidth = canvas_.TextWidth(number);
            Text(centre - numberWidth / 2, l.axisTop + kTick, number, now ? kNowColour : kBlack,
                 kWhite);
            if (AgeOf(year) < 1) continue;
            const std::string age = std::to_string(AgeOf(year));
            const int ageWidth = canvas_.TextWidth(age);
            Text(centre - ageWidth / 2, l.ageTop, age, now ? kNowColour : kTitleColour, kWhite);
        }
    }

    bool ShowsNow() const {
        return view_.currentYear >= timeline_.fromYear && view_.currentYear <= timeline_.toYear;
    }
    int NowX() const { return layout_.YearLeft(view_.currentYear) + view_.pixelsPerYear / 2; }

    void DrawNowLine() {
        if (!ShowsNow()) return;
        canvas_.SetPen({kNowColour, 2, PenStyle::kSolid});
        // The line runs from below the 今年 label through the bands to the axis. Event marks and
        // labels drawn later go over it.
        canvas_.Line({NowX(), layout_.nowTop + layout_.lineHeight}, {NowX(), layout_.axisTop});
    }

    void DrawNowLabel() {
        if (!ShowsNow()) return;
        const std::string_view text = "今年";
        const int width = canvas_.TextWidth(text);
        // The label is kept inside the canvas, so it is not cut off when the current year is at
        // either edge.
        const int x = std::clamp(NowX() - width / 2, 0, std::max(0, canvas_.Width() - width));
        Text(x, layout_.nowTop, text, kNowColour, kWhite);
    }

    void DrawEventLines() {
        const int tip = layout_.bandsTop;
        const int top = layout_.TriangleTop();
        for (const EventMark& mark : layout_.marks) {
            const WindowsColour colour = EventColour(timeline_.events[mark.event].kind);
            canvas_.SetPen({colour, 1, PenStyle::kSolid});
            canvas_.SetBrush({colour, BrushStyle::kSolid});
            if (mark.label.bottom < top) canvas_.Line({mark.x, mark.label.bottom}, {mark.x, top});
            // The triangle's base is kTriangle + 2 pixels wide at the top of the mark, and its tip
            // rests on the bands' top edge.
            const PixelPoint triangle[] = {{mark.x - kTriangle / 2 - 1, top},
                                           {mark.x + kTriangle / 2 + 1, top},
                                           {mark.x, tip}};
            canvas_.Polygon(triangle);
        }
    }

    void DrawEventLabels() {
        for (const EventMark& mark : layout_.marks) {
            // TextOutAsTyped is used so the character keeps the script the user typed it in.
            TypedText(mark.label.left, mark.label.top, mark.text,
                      EventColour(timeline_.events[mark.event].kind));
        }
    }

    Canvas& canvas_;
    const TLifeTimeline& timeline_;
    const TimelineView& view_;
    CanvasMetrics metrics_;
    Layout layout_;
};

bool Inside(const PixelRect& box, int x, int y) {
    // The box is half-open: a point on the right or bottom edge is outside it.
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

}  // namespace

TimelineSize NaturalTimelineSize(const TLifeTimeline& timeline, const TimelineView& view,
                                 const FontMetrics& metrics) {
    const Layout layout(timeline, view, metrics);
    return {layout.width, layout.bottom};
}

int TimelineX(const TLifeTimeline& timeline, const TimelineView& view, const FontMetrics& metrics,
              double jd) {
    return Layout(timeline, view, metrics).X(jd);
}

void DrawLifeTimeline(Canvas& canvas, const TLifeTimeline& timeline, const TimelineView& view) {
    TimelineDrawing(canvas, timeline, view).Draw();
}

TimelineHit HitLifeTimeline(const TLifeTimeline& timeline, const TimelineView& view,
                            const FontMetrics& metrics, int x, int y) {
    const Layout layout(timeline, view, metrics);
    for (const EventMark& mark : layout.marks) {
        // The hit box is wider than the drawn triangle (2·kTriangle + 1 pixels) and reaches one
        // pixel below the tip, so the mark is easier to click.
        const PixelRect triangle{mark.x - kTriangle, layout.TriangleTop(), mark.x + kTriangle + 1,
                                 layout.bandsTop + 1};
        // Events are tested before years, so a label or mark lying over the bands wins. Where
        // marks overlap, the earliest by date wins.
        if (Inside(mark.label, x, y) || Inside(triangle, x, y)) {
            return {TimelineHit::What::kEvent, 0, mark.event};
        }
    }
    // A point left or right of the span, above the event row or below the ages gives the default,
    // empty hit.
    if (x < layout.left || x >= layout.right || y < layout.eventsTop || y >= layout.bottom) {
        return {};
    }
    // Integer division picks the year column: x = left + 2.5 · pixelsPerYear gives fromYear + 2.
    return {TimelineHit::What::kYear, timeline.fromYear + (x - layout.left) / view.pixelsPerYear,
            0};
}

}  // namespace tavrel
