#pragma once

#include <QImage>
#include <QWidget>

#include "calendar/month_view.h"
#include "presentation/month_grid.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tavrel {

class MUiFont;
class UpDown;

// TFrmWnl: the perpetual calendar, a tool window beside the main window showing one month with
// its lunar dates, terms, era names and the pillars of a chosen moment.
class PerpetualCalendarWindow : public QWidget {
    Q_OBJECT

  public:
    explicit PerpetualCalendarWindow(MUiFont& fonts, QWidget* parent = nullptr);

    // Sets the controls to the main window's entered moment (day 15 when that day does not
    // exist) and shows its month.
    void Open(const MonthRequest& entered);

    const MonthView& View() const { return view_; }
    const QImage& Image() const { return image_; }
    // The month image's size: larger than kMonthGridSize with an enlarged interface font.
    GridSize ImageSize() const { return gridSize_; }

  signals:
    // 排盘: the window hid itself; the main window takes this moment (display year) and casts.
    void CastRequested(const QString& yearText, int month, int day, int hour, int minute);

  private:
    void BuildControls();
    // The title, the month's caption and the pillars, larger than the window's font.
    void StyleLargeTexts();
    // The moment the controls name; the year 0 when the field is unreadable.
    MonthRequest Request() const;
    void SetControls(const MonthRequest& request);
    // Checks the controls and redraws everything, or shows the message and keeps the picture.
    void ShowMonth();
    void YearEntered();
    void StepMonth(bool forward);
    void ChooseDayAt(int x, int y);
    void CastChosenMoment();

    MonthModel model_;
    MonthView view_;
    GridSize gridSize_;
    QImage image_;

    QLineEdit* meoTitle_;
    QLabel* labShow_;
    QLineEdit* edtYear_;
    UpDown* upYear_;
    QComboBox* cboMonth_;
    QComboBox* cboDay_;
    QComboBox* cboHour_;
    QComboBox* cboMinute_;
    QPlainTextEdit* meoJie_;
    QPlainTextEdit* meoGanZhi_;
    QLabel* img_;
};

}  // namespace tavrel
