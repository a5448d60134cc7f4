/*
 * Builds and shows the life timeline of the shared chart and answers clicks on it. DrawTimeline
 * builds timeline_ from the chart's birth year onward with the given events and marks it shown.
 * Redraw renders it at its natural size times the scale, and Press hit-tests with the same view
 * and metrics used in drawing. After Clear drops the timeline and shows a blank picture, Redraw
 * and Press do nothing.
 */
#include "main/timeline_page.h"

#include <string>
#include <utility>

#include "calendar/display_date.h"
#include "chart/time_grid.h"
#include "chart/zx_china.h"
#include "qt/drawing_output.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"

namespace tavrel {

namespace {

constexpr QSize kBlankSize{600, 160};

std::string EventTitle(const TCaseEvent& event) {
    const TDateRec date{event.year, event.month, event.day, event.hour, event.minute};
    // A negative hour marks an event with no time of day, shown by its date alone.
    return event.kind + "  " +
           (event.hour < 0 ? FormatDisplayDate(date) : FormatDisplayMinute(date));
}

}  // namespace

TimelinePage::TimelinePage(const CZxChina& chart, QWidget* parent)
    : ScrollImage("Scr_ShiJianXian", "ImgShiJianXian", parent), chart_(chart) {
    SetBlank(kBlankSize);
    connect(&Picture(), &ImageWidget::LeftPressed, this, &TimelinePage::Press);
}

void TimelinePage::DrawTimeline(double scale, std::vector<TCaseEvent> events) {
    const int thisYear = LocalClockNow().year;
    const int birthYear = DateOfJd(chart_.Time().jdBeijing).year;
    timeline_ = BuildLifeTimeline(
        chart_, birthYear, std::max(birthYear, thisYear) + kTimelineYearsAhead, std::move(events));
    view_.currentYear = thisYear;
    shown_ = true;
    Redraw(scale);
}

void TimelinePage::Clear() {
    shown_ = false;
    timeline_ = {};
    SetBlank(kBlankSize);
}

void TimelinePage::Redraw(double scale) {
    if (!shown_) return;
    const TimelineSize size = NaturalTimelineSize(timeline_, view_, metrics_);
    SetImage(RenderDrawing(size.width, size.height, scale,
                           [this](Canvas& canvas) { DrawLifeTimeline(canvas, timeline_, view_); }));
}

void TimelinePage::Press(QPoint position) {
    if (!shown_) return;
    const TimelineHit hit = HitLifeTimeline(timeline_, view_, metrics_, position.x(), position.y());
    switch (hit.what) {
        case TimelineHit::What::kEvent: {
            // hit.event indexes the events kept in timeline_, not the list passed to DrawTimeline.
            const TCaseEvent& event = timeline_.events[hit.event];
            ShowMessage(this, EventTitle(event), event.note.empty() ? "（无备注）" : event.note,
                        MessageIcon::kInformation);
            break;
        }
        case TimelineHit::What::kYear:
            emit YearChosen(hit.year);
            break;
        case TimelineHit::What::kNothing:
            break;
    }
}

}  // namespace tavrel
