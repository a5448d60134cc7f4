/*
 * Runs the perpetual-calendar tool window. BuildControls lays out the date row, the month picture
 * and the memos, and it wires each user change to ShowMonth: the year arrows, the typed year, a
 * list choice, a month step, a click on the picture and the now button. ShowMonth reads the
 * controls into a MonthRequest and asks the MonthModel for a view. Only when the model succeeds
 * does it replace view_, redraw image_ and fill the texts. The grid size is fixed once in the
 * constructor from the scaled font, and both the drawing and the click lookup use it. 排盘 hides the
 * window and hands the chosen moment on through a signal.
 */
#include "tools/perpetual_calendar_window.h"
#include "qt/named_widget.h"
#include "qt/qt_text.h"

#include <QComboBox>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "calendar/display_year.h"
#include "chart/time_grid.h"
#include "presentation/month_grid.h"
#include "qt/contrast.h"
#include "qt/drawing_output.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"
#include "qt/qt_font_metrics.h"
#include "qt/ui_font.h"
#include "qt/up_down.h"

namespace tavrel {

namespace {

// The memos show Windows line breaks as lines.
QString MemoText(const std::string& text) {
    return Ui(Q(text)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Index i holds first + i followed by the unit. For example, NumberList(..., 1, 12, "月") puts "1月"
// at index 0, which is why callers add or subtract 1 for months and days. The hour and minute
// lists start at 0, so there the index is the value.
QComboBox* NumberList(QWidget* parent, const char* name, int first, int last, const char* unit) {
    auto* list = Named(new QComboBox(parent), name);
    list->setAccessibleName(Ui(unit));
    for (int i = first; i <= last; ++i) list->addItem(QString::number(i) + Ui(unit));
    return list;
}

// An arrow button shows only its arrow and keeps the hint as its tooltip. With Qt::NoArrow the
// hint becomes the visible text. In both cases the tooltip doubles as the accessible name.
QToolButton* HintButton(QWidget* parent, const char* name, const char* hint, Qt::ArrowType arrow) {
    auto* button = Named(new QToolButton(parent), name);
    button->setToolTip(QString::fromUtf8(hint));
    button->setAccessibleName(button->toolTip());
    if (arrow != Qt::NoArrow) {
        button->setArrowType(arrow);
    } else {
        button->setText(QString::fromUtf8(hint));
    }
    return button;
}

// Img: the month picture; a left click reports where, in logical pixels.
class MonthImage final : public QLabel {
  public:
    MonthImage(std::function<void(int, int)> clicked, QWidget* parent)
        : QLabel(parent), clicked_(std::move(clicked)) {}

  protected:
    // Only left presses are reported. The position is rounded to whole logical pixels, the same
    // units as gridSize_, which ChooseDayAt tests against.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        const QPoint at = event->position().toPoint();
        clicked_(at.x(), at.y());
    }

  private:
    std::function<void(int, int)> clicked_;
};

}  // namespace

PerpetualCalendarWindow::PerpetualCalendarWindow(MUiFont& fonts, QWidget* parent)
    // A window among the others, not kept above them: the main window's menus stay in reach.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FrmWnl"));
    setWindowTitle(QStringLiteral("万年历"));
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC8));
    setPalette(ground);
    setAutoFillBackground(true);
    BuildControls();
    fonts.ScaleForm(*this, {QStringLiteral("Img")});
    // Runs after ScaleForm so that the pixel sizes are derived from the window's font as scaled.
    StyleLargeTexts();
    // The month grows with the interface font, so that its texts keep to their cells.
    const QtFontMetrics metrics;
    // The picture gets a fixed size so that the layout cannot stretch it away from gridSize_, the
    // size that DayAtPoint uses to map clicks to days.
    gridSize_ = MonthGridSize(metrics, QFontInfo(font()).pointSize());
    img_->setFixedSize(gridSize_.width, gridSize_.height);
}

void PerpetualCalendarWindow::StyleLargeTexts() {
    // The pixel sizes were made for the window's 12-pixel font: an enlarged interface font
    // enlarges them alike, or the title and the pillars would stay small beside the rest.
    const double scale = std::max(1.0, QFontInfo(font()).pixelSize() / 12.0);
    const auto pixels = [scale](int designed) {
        return QString::number(std::lround(designed * scale)) + QStringLiteral("px");
    };
    meoTitle_->setStyleSheet(QStringLiteral("QLineEdit { background: silver; color: blue; "
                                            "font-weight: bold; font-size: ") +
                             pixels(16) + QStringLiteral("; }"));
    labShow_->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; font-size: ") + pixels(16) +
                            QStringLiteral("; }"));
    // The %1 in the stylesheet marks where the colour goes. KeepTextReadable receives it together
    // with the blue wanted against the Base role.
    KeepTextReadable(*meoGanZhi_, Qt::blue, QPalette::Base,
                     QStringLiteral("QPlainTextEdit { color: %1; font-size: ") + pixels(15) +
                         QStringLiteral("; }"));
}

void PerpetualCalendarWindow::BuildControls() {
    meoTitle_ = Named(new QLineEdit(this), "MeoTitle");
    meoTitle_->setReadOnly(true);
    meoTitle_->setAccessibleName(QStringLiteral("年号"));
    labShow_ = Named(new QLabel(this), "LabShow");

    auto* previous = HintButton(this, "BitBtn2", "上一月", Qt::LeftArrow);
    auto* next = HintButton(this, "BitBtn1", "下一月", Qt::RightArrow);
    auto* now = HintButton(this, "BtoNow", "当前时间", Qt::NoArrow);
    edtYear_ = Named(new QLineEdit(QStringLiteral("1900"), this), "EdtYear");
    // Five characters fit the lowest year the arrows reach, -4712, with its sign.
    edtYear_->setMaxLength(5);
    edtYear_->setAccessibleName(QStringLiteral("年"));
    QFont bold = edtYear_->font();
    bold.setBold(true);
    edtYear_->setFont(bold);
    // The UpDown counts calendar years from -4712 to 9999, while the field shows display years.
    // DisplayYearOf converts the arrows' value for the field, and SetControls converts back with
    // CalendarYearOf.
    upYear_ = Named(new UpDown(-4712, 9999, this), "UpYear");
    upYear_->NameButtons(edtYear_->accessibleName());
    cboMonth_ = NumberList(this, "CboM", 1, 12, "月");
    cboDay_ = NumberList(this, "CboD", 1, 31, "日");
    cboHour_ = NumberList(this, "CboH", 0, 23, "时");
    cboMinute_ = NumberList(this, "CboMinute", 0, 59, "分");
    cboMinute_->setMaxVisibleItems(20);

    meoJie_ = Named(new QPlainTextEdit(this), "MeoJie");
    meoJie_->setReadOnly(true);
    meoJie_->setAccessibleName(QStringLiteral("节气"));
    KeepTextReadable(*meoJie_, Qt::red, QPalette::Base,
                     QStringLiteral("QPlainTextEdit { color: %1; }"));
    meoGanZhi_ = Named(new QPlainTextEdit(this), "MeoGanZhi");
    meoGanZhi_->setReadOnly(true);
    meoGanZhi_->setAccessibleName(QStringLiteral("干支"));

    img_ = Named(new MonthImage([this](int x, int y) { ChooseDayAt(x, y); }, this), "Img");
    img_->setCursor(Qt::PointingHandCursor);
    auto* pai = Named(new QPushButton(QStringLiteral("排盘"), this), "BtnPai");

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(previous);
    dateRow->addWidget(edtYear_);
    dateRow->addWidget(upYear_);
    dateRow->addWidget(cboMonth_);
    dateRow->addWidget(next);
    dateRow->addWidget(cboDay_);
    dateRow->addWidget(cboHour_);
    dateRow->addWidget(cboMinute_);
    dateRow->addWidget(now);
    dateRow->addStretch();

    auto* side = new QVBoxLayout;
    side->addWidget(labShow_);
    side->addWidget(meoJie_, 1);
    side->addWidget(meoGanZhi_, 1);
    side->addWidget(pai);

    auto* body = new QHBoxLayout;
    body->addWidget(img_, 0, Qt::AlignTop);
    body->addLayout(side, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(meoTitle_);
    layout->addLayout(dateRow);
    layout->addLayout(body);

    // The field receives the display form of the arrows' year before the redraw, because Request
    // reads the year from the text and not from the UpDown.
    connect(upYear_, &UpDown::Clicked, this, [this](int year) {
        edtYear_->setText(QString::number(DisplayYearOf(year)));
        ShowMonth();
    });
    // A typed year takes effect only on Enter, after YearEntered has checked it.
    connect(edtYear_, &QLineEdit::returnPressed, this, &PerpetualCalendarWindow::YearEntered);
    for (QComboBox* list : {cboMonth_, cboDay_, cboHour_, cboMinute_}) {
        // activated fires only on a user's choice and not on setCurrentIndex, so SetControls can
        // set all four lists without triggering four redraws.
        connect(list, &QComboBox::activated, this, &PerpetualCalendarWindow::ShowMonth);
    }
    connect(previous, &QToolButton::clicked, this, [this] { StepMonth(false); });
    connect(next, &QToolButton::clicked, this, [this] { StepMonth(true); });
    connect(now, &QToolButton::clicked, this, [this] {
        const TDateRec clock = LocalClockNow();
        // The clock's year is turned into its display form, as the field expects.
        SetControls({DisplayYearOf(clock.year), clock.month, clock.day, clock.hour, clock.minute});
        ShowMonth();
    });
    connect(pai, &QPushButton::clicked, this, &PerpetualCalendarWindow::CastChosenMoment);
}

void PerpetualCalendarWindow::Open(const MonthRequest& entered) {
    SetControls(OpeningRequest(entered));
    ShowMonth();
}

MonthRequest PerpetualCalendarWindow::Request() const {
    bool readable = false;
    const int year = edtYear_->text().trimmed().toInt(&readable);
    // The lists map back to values: month and day indices are shifted by 1, while hour and minute
    // indices are taken as they are.
    return {readable ? year : 0, cboMonth_->currentIndex() + 1, cboDay_->currentIndex() + 1,
            cboHour_->currentIndex(), cboMinute_->currentIndex()};
}

void PerpetualCalendarWindow::SetControls(const MonthRequest& request) {
    edtYear_->setText(QString::number(request.displayYear));
    // The UpDown holds calendar years, so the display year is converted before the UpDown is
    // positioned.
    upYear_->SetPosition(CalendarYearOf(request.displayYear));
    cboMonth_->setCurrentIndex(request.month - 1);
    cboDay_->setCurrentIndex(request.day - 1);
    cboHour_->setCurrentIndex(request.hour);
    cboMinute_->setCurrentIndex(request.minute);
}

void PerpetualCalendarWindow::ShowMonth() {
    const MonthRequest request = Request();
    MonthView next;
    // On failure, view_ and image_ keep the last month, so ChooseDayAt and the View and Image
    // accessors still match what is on screen. A missing day is reported as information; any other
    // refusal is reported as an error.
    if (!model_.ShowMonth(request, next)) {
        const MessageIcon icon = model_.lastErrorCaption == kMissingDayCaption
                                     ? MessageIcon::kInformation
                                     : MessageIcon::kError;
        ShowMessage(this, model_.lastErrorCaption, model_.lastError, icon);
        return;
    }
    view_ = std::move(next);
    // The arrows follow the year the model settled on, not the one that was typed.
    upYear_->SetPosition(view_.chosen.year);

    const int fontSize = QFontInfo(font()).pointSize();
    // The image is rendered at gridSize_ in logical pixels, scaled by the device pixel ratio. On a
    // 2x screen it therefore has twice the pixels across but lays out at the same size. The point
    // size passed is the same one the grid was measured with.
    image_ =
        RenderDrawing(gridSize_.width, gridSize_.height, devicePixelRatioF(),
                      [this, fontSize](Canvas& canvas) { DrawMonthGrid(canvas, view_, fontSize); });
    img_->setPixmap(QPixmap::fromImage(image_));
    meoJie_->setPlainText(MemoText(view_.termText));
    labShow_->setText(Ui(Q(view_.caption)));
    meoTitle_->setText(Ui(Q(view_.title)));
    meoGanZhi_->setPlainText(MemoText(view_.pillarText));
}

void PerpetualCalendarWindow::YearEntered() {
    bool readable = false;
    const int year = edtYear_->text().trimmed().toInt(&readable);
    // The year is checked before ShowMonth runs, so a bad entry leaves the focus in the field for
    // correction.
    if (!readable || !IsCalendarDisplayYear(year)) {
        ShowMessage(this, kEnteredYearCaption, kEnteredYearMessage, MessageIcon::kError);
        edtYear_->setFocus(Qt::OtherFocusReason);
        return;
    }
    ShowMonth();
}

void PerpetualCalendarWindow::StepMonth(bool forward) {
    MonthRequest request = Request();
    // When the year is out of range there is no month to step from, so ShowMonth handles the
    // controls as they stand.
    if (!IsCalendarDisplayYear(request.displayYear)) {
        ShowMonth();
        return;
    }
    // When NextMonth or PreviousMonth declines the step, the controls and the picture stay as they
    // are.
    if (!(forward ? NextMonth(request) : PreviousMonth(request))) return;
    SetControls(request);
    ShowMonth();
}

void PerpetualCalendarWindow::ChooseDayAt(int x, int y) {
    // DayAtPoint gives 0 for a point outside every day cell. Otherwise the list index is day - 1;
    // a click on the 17th, for example, selects index 16.
    const int day = DayAtPoint(view_, gridSize_, x, y);
    if (day == 0) return;
    cboDay_->setCurrentIndex(day - 1);
    ShowMonth();
}

void PerpetualCalendarWindow::CastChosenMoment() {
    // The window is hidden before the signal goes out. The year is sent as the field's raw text,
    // and the receiver reads it.
    hide();
    emit CastRequested(edtYear_->text(), cboMonth_->currentIndex() + 1, cboDay_->currentIndex() + 1,
                       cboHour_->currentIndex(), cboMinute_->currentIndex());
}

}  // namespace tavrel
