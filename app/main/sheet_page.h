#pragma once

#include "chart_view/scroll_image.h"

namespace tavrel {

class CZxChina;
class ImageCommands;

// The tab 八字命盘: the four-pillars sheet of the last successful cast in its scroll box, with
// its pop-up menu; the sheet can be dragged while a chart is cast.
class SheetPage : public ScrollImage {
    Q_OBJECT

  public:
    SheetPage(const CZxChina& chart, QWidget* parent = nullptr);

    ImageCommands& Commands() { return *commands_; }
    void SetChartValid(bool valid) { chartValid_ = valid; }
    // Draws the sheet of the chart just cast at the screen's pixel density.
    void DrawSheet(double scale);

  private:
    const CZxChina& chart_;
    bool chartValid_ = false;
    ImageCommands* commands_;
};

}  // namespace tavrel
