#pragma once

#include <QDialog>
#include <optional>

#include "presentation/angle_table.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QScrollArea;

namespace tavrel {

class CZxChina;
class ImageCommands;
class MUiFont;

// TFrmXiangAngle: the aspects or the angles between the stars of two charts as a table, with
// red lines from the labels to the cell under the mouse.
class AspectAngleWindow : public QDialog {
    Q_OBJECT

  public:
    // `chartKind` is the kind on show (0 natal, 1 annual, 2 moving): the pair to start with.
    AspectAngleWindow(const CZxChina& chart, int chartKind, MUiFont& fonts,
                      QWidget* parent = nullptr);

    ImageCommands& Commands() { return *commands_; }
    const std::optional<AngleCell>& Pointed() const { return pointed_; }
    const AngleTableGeometry& Geometry() const { return geometry_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    friend class AngleImage;

    void BuildControls(int chartKind);
    void FitImage();
    AngleTableOptions Options() const;
    // The table on the canvas, remembering where it lies.
    void Draw(Canvas& canvas);
    void MouseMoved(int x, int y);

    const CZxChina& chart_;
    AngleTableData data_;
    AngleTableGeometry geometry_;
    std::optional<AngleCell> pointed_;
    QScrollArea* scrollBox_;
    QWidget* img_;
    QComboBox* cboPanel_;
    QRadioButton* angleStyle_;
    QRadioButton* aspectStyle_;
    QCheckBox* chkLine_;
    ImageCommands* commands_;
};

}  // namespace tavrel
