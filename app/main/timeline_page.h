#pragma once

#include <vector>

#include "chart_view/scroll_image.h"
#include "platform/script_font_metrics.h"
#include "presentation/life_timeline.h"
#include "presentation/life_timeline_chart.h"
#include "qt/qt_font_metrics.h"

namespace tavrel {

class CZxChina;

// The years a timeline shows after this one.
inline constexpr int kTimelineYearsAhead = 10;

// The tab 人生时间线: the timeline of the case on show from its birth year to ten years after
// this one, scrolled sideways. A click on an event shows its note; a click on a year asks for
// that year's annual chart.
class TimelinePage : public ScrollImage {
    Q_OBJECT

  public:
    TimelinePage(const CZxChina& chart, QWidget* parent = nullptr);

    // Draws the timeline of the chart just cast with these events, at the screen's pixel
    // density; nothing but a blank picture while no chart is valid.
    void DrawTimeline(double scale, std::vector<TCaseEvent> events);
    void Clear();
    // Again at another pixel density, with the events it has.
    void Redraw(double scale);

    const TLifeTimeline& Timeline() const { return timeline_; }
    const TimelineView& View() const { return view_; }

  signals:
    void YearChosen(int year);

  private:
    void Press(QPoint position);

    const CZxChina& chart_;
    // Star labels and other texts are measured as the script draws them.
    QtFontMetrics qtMetrics_;
    ScriptTexts metricTexts_{CurrentTextScript(), {}};
    ScriptFontMetrics metrics_{qtMetrics_, metricTexts_};
    TLifeTimeline timeline_;
    TimelineView view_;
    bool shown_ = false;
};

}  // namespace tavrel
