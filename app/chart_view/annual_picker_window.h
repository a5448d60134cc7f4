#pragma once

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>

#include "chart/zx_china.h"
#include "platform/script_font_metrics.h"
#include "presentation/canvas.h"
#include "presentation/disk_geometry.h"
#include "presentation/picker_controls.h"
#include "presentation/picker_rows.h"
#include "qt/qt_font_metrics.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace tavrel {

class PickerImageWidget;
class YearUpDown;

// The clock of the 现在时间 button.
using PickerClock = std::function<TDateRec()>;

// TFrmClickXian: the small always-on-top window in which the moment of the annual chart is
// chosen, on the time-selection grid of the engine or with the date controls. Every valid choice
// casts the annual chart on the engine at once and announces it with AnnualChartCast(); the
// owner then shows the annual chart. The owner keeps one instance and destroys it at every
// natal cast, which rebuilds the grid.
class AnnualPickerWindow : public QDialog {
    Q_OBJECT

  public:
    AnnualPickerWindow(CZxChina& chart, QWidget* parent = nullptr,
                       PickerClock clock = LocalClockNow);
    ~AnnualPickerWindow() override;

    // Puts the window's top-left corner at `screenTopLeft`, fills the controls from the grid's
    // chosen moment, draws the grid, casts the annual chart of that moment and shows the window.
    void Open(QPoint screenTopLeft);

    // The grid as drawn last, in logical pixels, and where its levels lie on it.
    const QImage& GridImage() const { return image_; }
    const PickerBoxes& Boxes() const { return boxes_; }

  signals:
    // The annual chart of the chosen moment was cast on the engine.
    void AnnualChartCast();

  private:
    void FillControls(const TDateRec& moment);
    void DateChanged();
    void YearStepped();
    void NowPressed();
    void GridReleased(int x, int y);
    void DrawRows();
    void CastAnnual();
    TDateRec ChosenDate() const;

    CZxChina& chart_;
    PickerClock clock_;
    // Star labels and other texts are measured as the script draws them.
    QtFontMetrics qtMetrics_;
    ScriptTexts metricTexts_{CurrentTextScript(), {}};
    ScriptFontMetrics metrics_{qtMetrics_, metricTexts_};
    int fontSize_ = 0;
    QImage image_;
    // Where the levels were drawn, for the clicks on them.
    PickerBoxes boxes_{};
    PickerImageWidget* img_ = nullptr;
    QLineEdit* year_ = nullptr;
    YearUpDown* upYear_ = nullptr;
    QComboBox* month_ = nullptr;
    QComboBox* day_ = nullptr;
    QComboBox* hour_ = nullptr;
    QComboBox* minute_ = nullptr;
};

// Where the picker opens on the chart image: at its left edge, two text lines below the disk.
QPoint PickerImagePoint(const DiskGeometry& geometry);

}  // namespace tavrel
