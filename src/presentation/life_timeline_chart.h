#pragma once

#include <cstddef>

#include "platform/font_metrics.h"
#include "presentation/canvas.h"
#include "presentation/life_timeline.h"

namespace tavrel {

// How the timeline is shown: the width of a year, the year marked as this one (0: none) and
// the font size in points.
struct TimelineView {
    int pixelsPerYear = 32;
    int currentYear = 0;
    int fontSize = 9;
};

struct TimelineSize {
    int width = 0;
    int height = 0;
};

// The size at which every year of the timeline shows at the view's scale.
TimelineSize NaturalTimelineSize(const TLifeTimeline& timeline, const TimelineView& view,
                                 const FontMetrics& metrics);

// The x of a moment: every calendar year is as wide, its days spread evenly over it.
int TimelineX(const TLifeTimeline& timeline, const TimelineView& view, const FontMetrics& metrics,
              double jd);

// The life's timeline from the left edge: this year's mark on top, the events as marks in the
// colour of their kind with the kind's first character, the bands of the limits (childhood and
// running limits by palace), the small limits, the luck cycles and the year pillars, and the
// axis of years with the nominal ages. A label that does not fit its period is left out; the
// year pillars stand a character a line, then every few years, where the years are narrow.
void DrawLifeTimeline(Canvas& canvas, const TLifeTimeline& timeline, const TimelineView& view);

// What lies under a point of the drawing: an event's mark, else the year of its column.
struct TimelineHit {
    enum class What { kNothing, kYear, kEvent };
    What what = What::kNothing;
    int year = 0;
    std::size_t event = 0;  // index into the timeline's events
};
TimelineHit HitLifeTimeline(const TLifeTimeline& timeline, const TimelineView& view,
                            const FontMetrics& metrics, int x, int y);

}  // namespace tavrel
