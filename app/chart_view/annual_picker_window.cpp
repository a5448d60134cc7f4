/*
 * A stay-on-top window for choosing the moment of an annual chart, either by clicking a cell in a
 * drawn grid of rows or by setting the year, month, day, hour and minute controls. Open fills the
 * controls from the grid's chosen moment, draws the grid, casts the chart and shows the window.
 * Control changes go through DateChanged and grid clicks through GridReleased. Both update the
 * chart, redraw the grid picture into image_ and its hit boxes into boxes_, and cast again,
 * emitting AnnualChartCast on success.
 */
#include "chart_view/annual_picker_window.h"

#include <QComboBox>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "presentation/picker_rows.h"
#include "qt/drawing_output.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"
#include "qt/qt_text.h"

namespace tavrel {

namespace {

// Builds a named combo box filled with the given items, with the caption as its accessible name
// and up to 24 items shown when opened.
QComboBox* ListOf(const std::vector<std::string>& items, const char* name, std::string_view caption,
                  QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(Q(caption));
    for (const std::string& item : items) list->addItem(Ui(Q(item)));
    list->setMaxVisibleItems(24);
    return list;
}

}  // namespace

// Img: shows the grid picture and passes releases of the left button on, in logical pixels.
class PickerImageWidget final : public QWidget {
  public:
    PickerImageWidget(const QImage& image, std::function<void(int, int)> released, QWidget* parent)
        : QWidget(parent), image_(image), released_(std::move(released)) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), image_);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Only left-button releases reach the window; other buttons are ignored.
        if (event->button() != Qt::LeftButton) return;
        const QPoint at = event->position().toPoint();
        released_(at.x(), at.y());
    }

  private:
    // A reference to the window's image, so each repaint shows whatever DrawRows last rendered.
    // The window, this widget's parent, owns that image.
    const QImage& image_;
    std::function<void(int, int)> released_;
};

// UpYear: the up-down beside the year field, a position of 0 … 800 stepped by its two arrows.
class YearUpDown final : public QWidget {
  public:
    YearUpDown(std::function<void()> clicked, QWidget* parent)
        : QWidget(parent), clicked_(std::move(clicked)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(Arrow(Qt::UpArrow, "UpYearUp", "年加一", +1));
        layout->addWidget(Arrow(Qt::DownArrow, "UpYearDown", "年减一", -1));
    }

    int Position() const { return position_; }
    // Steps past either end are held at the limit; up at kUpYearMax stays there, though the click
    // callback still runs.
    void SetPosition(int position) { position_ = std::clamp(position, 0, kUpYearMax); }

  private:
    QToolButton* Arrow(Qt::ArrowType type, const char* name, std::string_view caption, int step) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAccessibleName(Q(caption));
        button->setArrowType(type);
        // Holding an arrow repeats its click, and each repeat steps once and calls back.
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        connect(button, &QToolButton::clicked, this, [this, step] {
            SetPosition(position_ + step);
            clicked_();
        });
        return button;
    }

    int position_ = 0;
    std::function<void()> clicked_;
};

AnnualPickerWindow::AnnualPickerWindow(CZxChina& chart, QWidget* parent, PickerClock clock)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      chart_(chart),
      clock_(std::move(clock)) {
    setObjectName(QStringLiteral("TFrmClickXian"));
    setWindowTitle(Q(kPickerCaption));
    // The grid text is drawn one point larger than the window font, and the picture's size is
    // measured from that.
    fontSize_ = QFontInfo(font()).pointSize() + 1;

    const PickerImageSize size = MeasurePickerImage(metrics_, fontSize_);
    img_ = new PickerImageWidget(
        image_, [this](int x, int y) { GridReleased(x, y); }, this);
    img_->setObjectName(QStringLiteral("Img"));
    // The picture widget never resizes, so the rendered image and the hit boxes keep matching it.
    img_->setFixedSize(size.width, size.height);

    auto* help = new QLabel(Q(kPickerHelp), this);
    help->setObjectName(QStringLiteral("TxtHelp"));
    help->setWordWrap(true);
    auto* now = new QToolButton(this);
    now->setObjectName(QStringLiteral("SbtoNow"));
    now->setText(Q(kPickerNowHint));
    now->setToolTip(Q(kPickerNowHint));
    connect(now, &QToolButton::clicked, this, [this] { NowPressed(); });

    // 2004 is only a starting value; Open replaces it from the chart before the window shows.
    year_ = new QLineEdit(QStringLiteral("2004"), this);
    year_->setObjectName(QStringLiteral("EdtLiuYear"));
    year_->setMaxLength(4);
    year_->setAccessibleName(Q("年"));
    // The year is read only on Return or an arrow step, not on each keystroke.
    connect(year_, &QLineEdit::returnPressed, this, [this] { DateChanged(); });
    upYear_ = new YearUpDown([this] { YearStepped(); }, this);
    upYear_->setObjectName(QStringLiteral("UpYear"));
    upYear_->SetPosition(2004 - kPickerFirstYear);

    month_ = ListOf(PickerMonthItems(), "CboLiuMonth", "月", this);
    day_ = ListOf(PickerDayItems(), "CboLiuDay", "日", this);
    hour_ = ListOf(PickerHourItems(), "CboLiuHour", "时", this);
    minute_ = ListOf(PickerMinuteItems(), "CboLiuMinute", "分", this);
    for (QComboBox* list : {month_, day_, hour_, minute_}) {
        // activated fires only on user choices, so FillControls setting indexes does not start a
        // recalculation.
        connect(list, &QComboBox::activated, this, [this] { DateChanged(); });
    }

    auto* yearRow = new QHBoxLayout;
    yearRow->setSpacing(1);
    yearRow->addWidget(year_);
    yearRow->addWidget(upYear_);
    auto* controls = new QVBoxLayout;
    controls->addWidget(help);
    controls->addWidget(now);
    controls->addLayout(yearRow);
    for (QComboBox* list : {month_, day_, hour_, minute_}) controls->addWidget(list);
    controls->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(img_, 0, Qt::AlignTop);
    layout->addLayout(controls);
    // A dialog border: the window keeps the size its contents need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The help text wraps at twice the Now button's preferred width.
    help->setFixedWidth(now->sizeHint().width() * 2);
    // Settle the window's size now, so that showing it sets no size hints on the screen's
    // window again.
    ensurePolished();
    layout->activate();
}

AnnualPickerWindow::~AnnualPickerWindow() = default;

void AnnualPickerWindow::Open(QPoint screenTopLeft) {
    move(screenTopLeft);
    // The controls show the chart's current choice. The grid is drawn before the window appears,
    // so clicks have hit boxes from the start.
    FillControls(ChosenDate());
    DrawRows();
    CastAnnual();
    show();
}

TDateRec AnnualPickerWindow::ChosenDate() const {
    return MYiDateEx::DateOfJd(chart_.Grid().chosenMoment);
}

void AnnualPickerWindow::FillControls(const TDateRec& moment) {
    const PickerControls controls = PickerControlsOf(moment);
    year_->setText(QString::fromStdString(controls.yearText));
    upYear_->SetPosition(controls.upYear);
    month_->setCurrentIndex(controls.month);
    day_->setCurrentIndex(controls.day);
    hour_->setCurrentIndex(controls.hour);
    minute_->setCurrentIndex(controls.minute);
}

void AnnualPickerWindow::DateChanged() {
    const PickerReading reading =
        ReadPickerControls(year_->text().toStdString(), month_->currentIndex(),
                           day_->currentIndex(), hour_->currentIndex(), minute_->currentIndex());
    // When the controls cannot be read, the reading's message is shown and neither the chart nor
    // the arrows change.
    if (!reading.ok) {
        ShowNotice(this, reading.message);
        return;
    }
    // The arrows follow a typed year: kPickerFirstYear + 10 puts them at 10, clamped to 0 …
    // kUpYearMax.
    upYear_->SetPosition(reading.moment.year - kPickerFirstYear);
    // A moment the grid cannot show leaves the grid as it is; the chosen moment is cast anyway.
    if (chart_.SetAnnualMoment(reading.moment)) DrawRows();
    CastAnnual();
}

void AnnualPickerWindow::YearStepped() {
    // The year field follows the arrows, so position 0 shows kPickerFirstYear. The date is then
    // reread as if typed.
    year_->setText(QString::number(upYear_->Position() + kPickerFirstYear));
    DateChanged();
}

void AnnualPickerWindow::NowPressed() {
    const TDateRec now = clock_();
    // A current date outside the picker's years is ignored without notice.
    if (!IsPickerYear(now.year)) return;
    FillControls(now);
    DateChanged();
}

void AnnualPickerWindow::GridReleased(int x, int y) {
    // Releases outside every box do nothing.
    const std::optional<PickerCell> cell = PickerCellAt(boxes_, x, y);
    if (!cell) return;
    // A result of 0 refreshes the controls, the grid and the chart from the new chosen moment. A
    // result of 1 shows the chart's last error, and any other result leaves the window as it is.
    switch (chart_.ChooseGridCell(cell->level, cell->cell)) {
        case 0:
            FillControls(ChosenDate());
            DrawRows();
            CastAnnual();
            break;
        case 1:
            ShowNotice(this, chart_.lastError());
            break;
        default:
            break;
    }
}

void AnnualPickerWindow::DrawRows() {
    // The picture is rendered at the window's device pixel ratio. The boxes come from the same
    // drawing, so they match the picture just rendered.
    image_ = RenderDrawing(img_->width(), img_->height(), devicePixelRatioF(), [&](Canvas& canvas) {
        boxes_ = DrawPickerRows(canvas, chart_.Grid(), fontSize_);
    });
    // Schedules a repaint; the widget draws image_ through its reference.
    img_->update();
}

void AnnualPickerWindow::CastAnnual() {
    // Success is announced through AnnualChartCast, and failure shows the chart's last error.
    if (chart_.CastChosenAnnualChart()) {
        emit AnnualChartCast();
    } else {
        ShowError(this, chart_.lastError());
    }
}

QPoint PickerImagePoint(const DiskGeometry& geometry) {
    // The point at x 0 lying two cell heights below the disk's bottom edge. For example, centre
    // 300, radius 250 and cell height 20 give y 590.
    return {0, geometry.centreY + geometry.diskRadius + 2 * geometry.cellHeight};
}

}  // namespace tavrel
