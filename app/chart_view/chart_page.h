#pragma once

#include <QWidget>

#include "presentation/chart_view.h"

class QButtonGroup;
class QComboBox;
class QPushButton;
class QToolButton;

namespace tavrel {

class ImageCommands;
class ScrollImage;

// The tab 星命盘: the button bar PanMenu (kind buttons, round or square view, the star list
// with its aspect button, the aspect-angle button, the direction arrows) above the chart image
// in its scroll box. It passes presses, moves and buttons to the chart view and asks the window
// to redraw; refusals are shown here.
class ChartPage : public QWidget {
    Q_OBJECT

  public:
    ChartPage(const CZxChina& chart, ChartView& view, QWidget* parent = nullptr);

    ScrollImage& Scroll() { return *scroll_; }
    ImageCommands& Commands() { return *commands_; }
    // The view choice RdoPanStyle: 0 圆盘, 1 方盘.
    int ViewStyle() const;
    // Chart valid: only a successful cast sets it; without it every command refuses.
    void SetChartValid(bool valid) { chartValid_ = valid; }
    bool ChartValid() const { return chartValid_; }

  signals:
    // The chart image and the analysis are to be drawn again.
    void RedrawRequested();
    // A kind button chose a kind: the tab comes to the front and the chart is drawn.
    void KindChosen();
    // 交角: the aspect-angle window.
    void AspectAngleRequested();

  private:
    void ChooseKind(int kind);
    void ChooseView();
    void ToggleArrows();
    void SelectStarAspects();
    void Press(QPoint position);
    void Hover(QPoint position);
    bool Refuse(const std::optional<ViewNotice>& notice);

    const CZxChina& chart_;
    ChartView& view_;
    bool chartValid_ = false;
    QButtonGroup* viewChoice_;
    QComboBox* cboStars_;
    ScrollImage* scroll_;
    ImageCommands* commands_;
};

}  // namespace tavrel
