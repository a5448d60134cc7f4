#pragma once

#include <QWidget>

#include "presentation/chart_view.h"
#include "qt/drawing_output.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace tavrel {

class ImageCommands;
class ScrollImage;

// The tab 星命盘: the button bar PanMenu (kind buttons, round or square view, the star list
// with its aspect button, the aspect-angle button, the direction arrows) above the chart image
// in its scroll box. It passes presses, moves and buttons to the chart view and asks the window
// to redraw; refusals are shown here. The chart is drawn to fit the page, so presses and hints
// are mapped back to the chart's own pixels by the scale of the picture on show.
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

    // Shows `draw` at the page's scale and `pixelRatio` device pixels per logical pixel, drawn
    // at that size rather than enlarged afterwards, so lines and text stay sharp.
    void ShowDrawing(double pixelRatio, const DrawingFunction& draw);
    // The chart on show drawn again at the page's scale.
    void RenderChart(double pixelRatio);
    // The warning above the chart about pillars or palaces that change near the birth; hidden
    // when `text` is empty.
    void ShowBoundaryNotice(const QString& text);
    // Logical pixels of the picture per pixel of the chart's geometry.
    double ChartScale() const { return scale_; }
    // A point of the chart's geometry on the picture.
    QPoint ToPicture(QPoint chartPoint) const;

  signals:
    // The chart image and the analysis are to be drawn again.
    void RedrawRequested();
    // A kind button chose a kind: the tab comes to the front and the chart is drawn.
    void KindChosen();
    // 交角: the aspect-angle window.
    void AspectAngleRequested();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The scale that fits the chart into the page, times the zoom steps taken since: a step
    // changes the chart's geometry, and the picture grows or shrinks with it.
    double PageScale();
    void ShowBlank();
    DrawingFunction ChartOnShow() const;
    QPoint ToChart(QPoint picturePoint) const;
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
    double scale_ = 1;
    double zoom_ = 1;
    int scaledWidth_ = 0;
    QButtonGroup* viewChoice_;
    QComboBox* cboStars_;
    QLabel* lblBoundaries_;
    ScrollImage* scroll_;
    ImageCommands* commands_;
};

}  // namespace tavrel
