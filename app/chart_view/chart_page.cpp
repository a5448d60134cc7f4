/*
 * Builds the 星命盘 tab: a fixed tool bar of kind buttons, view radios, the star list and command
 * buttons, a hidden boundary notice, and a ScrollImage that holds the chart picture and its pop-up
 * menu of image commands. Every command first checks chartValid_ and shows kCastFirst if it is
 * false. Otherwise it hands the choice to ChartView, whose optional notice is shown as a refusal,
 * and the page emits its signal only when there is no notice. The picture is rendered at scale_,
 * which PageScale sets from the page's room times the zoom. Presses and hovers are divided back by
 * scale_ before they reach the view, so scale_ must always belong to the picture on show.
 */
#include "chart_view/chart_page.h"
#include "qt/qt_text.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

#include "chart_view/image_commands.h"
#include "chart_view/scroll_image.h"
#include "presentation/chart_picture.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"

namespace tavrel {
namespace {

// TabFocus: a mouse click on the button leaves the keyboard focus where it was, so the chart page
// keeps it; Tab still reaches the button.
QPushButton* Button(QWidget* parent, const char* name, std::string_view text) {
    auto* button = new QPushButton(Q(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Each coordinate is rounded to the nearest integer, halves away from zero: (101, 50) by 0.5 gives
// (51, 25).
QPoint Scaled(QPoint point, double factor) {
    return {static_cast<int>(std::lround(point.x() * factor)),
            static_cast<int>(std::lround(point.y() * factor))};
}

}  // namespace

ChartPage::ChartPage(const CZxChina& chart, ChartView& view, QWidget* parent)
    : QWidget(parent), chart_(chart), view_(view) {
    setObjectName(QStringLiteral("ChartPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // A tool bar, so that on a narrow window the buttons that do not fit move to its overflow
    // menu instead of widening the window.
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PanMenu"));
    bar->setMovable(false);
    bar->setFloatable(false);

    auto* styleBox = new QWidget(bar);
    styleBox->setObjectName(QStringLiteral("RdoPanStyle"));
    auto* styleLayout = new QHBoxLayout(styleBox);
    styleLayout->setContentsMargins(0, 0, 0, 0);
    viewChoice_ = new QButtonGroup(styleBox);
    // The ids 0 and 1 are the values ViewStyle returns and ChartView receives.
    for (const auto& [id, name, text] :
         {std::tuple{0, "RdoPanStyleRound", "圆盘"}, std::tuple{1, "RdoPanStyleSquare", "方盘"}}) {
        auto* radio = new QRadioButton(Q(text), styleBox);
        radio->setObjectName(QString::fromLatin1(name));
        viewChoice_->addButton(radio, id);
        styleLayout->addWidget(radio);
    }
    // 圆盘 starts checked, so the group has a checked button from the start.
    viewChoice_->button(0)->setChecked(true);
    bar->addWidget(styleBox);

    auto* natal = Button(bar, "BtoBenMingPan", "本命盘");
    auto* annual = Button(bar, "Button2", "流年盘");
    auto* moving = Button(bar, "Button3", "动盘");
    auto* pair = Button(bar, "BtoHePan", "合盘");
    cboStars_ = new QComboBox(bar);
    cboStars_->setObjectName(QStringLiteral("CboXing"));
    // Chosen by position, so the names may show in the interface's script.
    for (const std::string& item : StarAspectItems()) {
        cboStars_->addItem(Ui(Q(item)));
    }
    cboStars_->setCurrentIndex(0);
    cboStars_->setMaxVisibleItems(28);
    // The star whose aspects the 相位 button shows.
    cboStars_->setAccessibleName(Q("相位星"));
    auto* aspects = Button(bar, "BtoXiangWei", "相位");
    auto* angle = Button(bar, "BtnAngle", "交角");
    auto* arrows = new QToolButton(bar);
    arrows->setObjectName(QStringLiteral("SpeedButton2"));
    arrows->setText(QStringLiteral(">>"));
    arrows->setToolTip(Q("方向指示"));
    arrows->setAccessibleName(arrows->toolTip());
    for (QWidget* widget : std::initializer_list<QWidget*>{natal, annual, moving, pair, cboStars_,
                                                           aspects, angle, arrows}) {
        bar->addWidget(widget);
    }
    // The button of the bar's overflow menu, which Qt leaves without a name.
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
        more->setAccessibleName(Q("更多"));
    }
    layout->addWidget(bar);

    lblBoundaries_ = new QLabel(this);
    lblBoundaries_->setObjectName(QStringLiteral("LblBoundaries"));
    lblBoundaries_->setWordWrap(true);
    lblBoundaries_->setContentsMargins(6, 3, 6, 3);
    lblBoundaries_->setStyleSheet(
        QStringLiteral("QLabel { background: #fff4ce; color: #5c3c00; border-bottom: 1px solid "
                       "#e0c36a; }"));
    // Stays hidden until ShowBoundaryNotice gets non-empty text.
    lblBoundaries_->hide();
    layout->addWidget(lblBoundaries_);

    scroll_ = new ScrollImage("ScrPic", "Img", this);
    // Stretch 1: the scroll box takes all the height left below the bar and the notice.
    layout->addWidget(scroll_, 1);
    // Presses on the image give the chart page the focus, where 放大星图/缩小星图 have their keys.
    scroll_->Picture().setFocusPolicy(Qt::ClickFocus);
    setFocusPolicy(Qt::ClickFocus);

    // The source gives an empty drawing while no chart is valid, and ImageCommands refuses it. A
    // valid drawing has the geometry's own size, not the page scale, so copies, saves and prints
    // are at the chart's size.
    commands_ = new ImageCommands(
        this, {"PopZhangX", "MenuItem2", "MenuItem3", "MenuItem4", "MenuItemPreview"},
        [this]() -> ImageDrawing {
            if (!chartValid_) return {};
            const DiskGeometry& g = view_.State().geometry;
            return {g.imageWidth, g.imageHeight, ChartOnShow()};
        });
    scroll_->Picture().SetPopupMenu(commands_->Menu());
    // Before the first cast the page shows an outlined white box at the fitted size.
    ShowBlank();

    connect(natal, &QPushButton::clicked, this, [this] { ChooseKind(0); });
    connect(annual, &QPushButton::clicked, this, [this] { ChooseKind(1); });
    connect(moving, &QPushButton::clicked, this, [this] { ChooseKind(2); });
    connect(pair, &QPushButton::clicked, this, [this] { ChooseKind(3); });
    connect(viewChoice_, &QButtonGroup::idClicked, this, &ChartPage::ChooseView);
    connect(arrows, &QToolButton::clicked, this, &ChartPage::ToggleArrows);
    connect(aspects, &QPushButton::clicked, this, &ChartPage::SelectStarAspects);
    connect(angle, &QPushButton::clicked, this, &ChartPage::AspectAngleRequested);
    // Presses and moves arrive in picture pixels; Press and Hover map them to chart pixels.
    connect(&scroll_->Picture(), &ImageWidget::LeftPressed, this, &ChartPage::Press);
    connect(&scroll_->Picture(), &ImageWidget::MouseMoved, this, &ChartPage::Hover);
}

void ChartPage::ShowBoundaryNotice(const QString& text) {
    lblBoundaries_->setText(text);
    lblBoundaries_->setAccessibleName(text);
    lblBoundaries_->setVisible(!text.isEmpty());
}

// The lambda captures only `this`, so a drawing kept by the image commands draws the view's state
// as it is when the drawing runs, not when it was made.
DrawingFunction ChartPage::ChartOnShow() const {
    // A copy of the state: drawing again for a new size or an output changes no selection.
    return [this](Canvas& canvas) {
        ChartDrawState state = view_.State();
        DrawChartPicture(canvas, chart_, state);
    };
}

// This has a side effect, so call it once per new picture. When the geometry's width has changed
// since the last call, zoom_ is multiplied by the ratio. Example: width 600 in a 600-wide room at
// zoom 1 gives a 600-pixel picture. A zoom step to 720 makes zoom_ 1.2, and the fit 600/720 times
// 1.2 gives a 720-pixel picture. The first call only records the width.
double ChartPage::PageScale() {
    const DiskGeometry& g = view_.State().geometry;
    if (scaledWidth_ > 0 && g.imageWidth != scaledWidth_) {
        zoom_ *= static_cast<double>(g.imageWidth) / scaledWidth_;
    }
    scaledWidth_ = g.imageWidth;
    return FitScale(scroll_->Room(), {g.imageWidth, g.imageHeight}) * zoom_;
}

void ChartPage::ShowDrawing(double pixelRatio, const DrawingFunction& draw) {
    const DiskGeometry& g = view_.State().geometry;
    scale_ = PageScale();
    // RenderDrawing sets the image's ratio to its own scale, which would make the logical size
    // equal to the geometry. Resetting it to pixelRatio makes the logical size the geometry times
    // scale_. Example: 600 wide, scale_ 1.2 and ratio 2 give 1440 device pixels, shown as 720.
    QImage image = RenderDrawing(g.imageWidth, g.imageHeight, scale_ * pixelRatio, draw);
    image.setDevicePixelRatio(pixelRatio);
    scroll_->SetImage(std::move(image));
}

void ChartPage::RenderChart(double pixelRatio) { ShowDrawing(pixelRatio, ChartOnShow()); }

void ChartPage::ShowBlank() {
    const DiskGeometry& g = view_.State().geometry;
    scale_ = PageScale();
    // The blank is sized in logical pixels, with no device-pixel ratio.
    scroll_->SetBlank(QSize(static_cast<int>(std::lround(g.imageWidth * scale_)),
                            static_cast<int>(std::lround(g.imageHeight * scale_))));
}

QPoint ChartPage::ToPicture(QPoint chartPoint) const { return Scaled(chartPoint, scale_); }

// The inverse of ToPicture: at scale_ 1.2 the picture point (120, 60) gives chart point (100, 50).
QPoint ChartPage::ToChart(QPoint picturePoint) const { return Scaled(picturePoint, 1 / scale_); }

void ChartPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (chartValid_) {
        // Drawn again at the new fit, not stretched. Centring comes after, so it uses the new
        // image size.
        RenderChart(devicePixelRatioF());
    } else {
        ShowBlank();
    }
    scroll_->CentreImage();
}

// checkedId is -1 when no button is checked; that case counts as 0, 圆盘.
int ChartPage::ViewStyle() const { return std::max(0, viewChoice_->checkedId()); }

// Returns true when a notice was shown, so a caller can stop in one line.
bool ChartPage::Refuse(const std::optional<ViewNotice>& notice) {
    if (!notice) return false;
    ShowMessage(this, notice->title, notice->text, MessageIcon::kInformation);
    return true;
}

void ChartPage::ChooseKind(int kind) {
    // Refuse(kCastFirst) is reached only while no chart is valid; after a cast, the view's own
    // answer decides.
    if (!chartValid_ && Refuse(kCastFirst)) return;
    if (Refuse(view_.ChooseKind(kind, ViewStyle()))) return;
    emit KindChosen();
}

void ChartPage::ChooseView() {
    if (!chartValid_ && Refuse(kCastFirst)) return;
    if (Refuse(view_.ChooseView(ViewStyle()))) return;
    emit RedrawRequested();
}

void ChartPage::ToggleArrows() {
    if (!chartValid_ && Refuse(kCastFirst)) return;
    if (Refuse(view_.ToggleArrows(ViewStyle()))) return;
    emit RedrawRequested();
}

void ChartPage::SelectStarAspects() {
    if (!chartValid_ && Refuse(kCastFirst)) return;
    // The view sets redraw through the reference; the page redraws only when it asks.
    bool redraw = false;
    if (Refuse(view_.SelectStarAspects(cboStars_->currentIndex(), redraw))) return;
    if (redraw) emit RedrawRequested();
}

void ChartPage::Press(QPoint position) {
    if (!chartValid_) return;
    const QPoint at = ToChart(position);
    const ClickResult result = view_.ClickRoundChart(at.x(), at.y());
    // Code 11 starts dragging with the unmapped position, because the scroll box moves the image
    // in picture pixels; it returns without a redraw.
    if (result.code == 11) {
        scroll_->StartDragging(position);
        return;
    }
    // A palace group redraws the kind on show in the view chosen on the bar.
    if (result.code == 12) view_.ShowChart(-1, ViewStyle());
    // Other codes redraw only when the view says the result changed the picture.
    if (result.code == 12 || result.redraw) emit RedrawRequested();
}

void ChartPage::Hover(QPoint position) {
    ImageWidget& image = scroll_->Picture();
    const QPoint at = ToChart(position);
    const std::string hint =
        chartValid_ && !scroll_->Dragging() ? view_.HintAt(at.x(), at.y()) : "";
    const QString text = Q(hint);
    // An unchanged hint returns early, so a hint on show is not shown again at every mouse move.
    if (text == image.toolTip()) return;
    // The image's hint follows the mouse: Qt shows it after its delay; one already on show is
    // replaced at once, or taken away where the point has none.
    image.setToolTip(text);
    // With no hint on show, setting the tooltip is enough; Qt shows it after its delay.
    if (!QToolTip::isVisible()) return;
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(image.mapToGlobal(position), text, &image);
    }
}

}  // namespace tavrel
