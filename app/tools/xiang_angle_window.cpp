/*
 * Shows the aspects or angles between two charts' stars as a table, painted by an inner widget in
 * a scroll area. AngleImage passes painting, mouse moves and the context menu on to the dialog.
 * Draw paints with the current options and stores the table's geometry. MouseMoved hit-tests that
 * geometry and stores the cell in pointed_. Options passes pointed_ back to the painter while the
 * line box is checked. data_ is rebuilt from the chart when the pair changes. Copy, save and print
 * draw the same table on their own canvas.
 */
#include "tools/xiang_angle_window.h"
#include "qt/interface_script.h"
#include "qt/qt_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "chart/zx_china.h"
#include "chart_view/image_commands.h"
#include "presentation/script_canvas.h"
#include "qt/qt_canvas.h"
#include "qt/ui_font.h"

namespace tavrel {

namespace {

// These are the object names for the image menu's entries; the preview name is used below to
// remove that action.
constexpr ImageMenuNames kAngleMenuNames{"MenuXiang", "MenuXiangCopy", "MenuXiangSave",
                                         "MenuXiangPrint", "MenuXiangPreview"};

}  // namespace

// Img: paints the table at its size and follows the mouse.
class AngleImage final : public QWidget {
  public:
    explicit AngleImage(AspectAngleWindow& window, QWidget* parent)
        : QWidget(parent), window_(window) {
        setObjectName(QStringLiteral("Img"));
        setMouseTracking(true);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Each paint builds the canvas at the widget's current size, so the table is laid out for
        // that size.
        QtCanvas canvas(painter, width(), height());
        ScriptCanvas shown(canvas, texts_);
        window_.Draw(shown);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // The position is in the image widget's coordinates, the same ones the geometry from Draw
        // uses.
        const QPoint at = event->position().toPoint();
        window_.MouseMoved(at.x(), at.y());
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        // Through the friend declaration, this reaches the dialog's private commands_ and pops the
        // menu at the click's screen position.
        window_.commands_->Menu()->popup(event->globalPos());
    }

  private:
    AspectAngleWindow& window_;
    const ScriptTexts texts_{CurrentTextScript(), {}};
};

AspectAngleWindow::AspectAngleWindow(const CZxChina& chart, int chartKind, MUiFont& fonts,
                                     QWidget* parent)
    : QDialog(parent), chart_(chart) {
    setObjectName(QStringLiteral("FrmXiangAngle"));
    setWindowTitle(QStringLiteral("相位交角"));
    BuildControls(chartKind);
    fonts.ScaleForm(*this, {QStringLiteral("Img")});
    resize(720, 640);
}

void AspectAngleWindow::BuildControls(int chartKind) {
    scrollBox_ = new QScrollArea(this);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
    // The scroll area does not resize the image, because FitImage sets its geometry instead.
    scrollBox_->setWidgetResizable(false);
    img_ = new AngleImage(*this, scrollBox_);
    scrollBox_->setWidget(img_);

    // Exports draw at the image widget's size with the same data and options as the screen, so
    // they include the pointed cell's lines while those are on.
    commands_ = new ImageCommands(this, kAngleMenuNames, [this] {
        return ImageDrawing{img_->width(), img_->height(),
                            [this](Canvas& canvas) { DrawAngleTable(canvas, data_, Options()); }};
    });
    // The table offers copy, save and print; a preview is the chart image's own.
    for (QAction* action : commands_->Menu()->actions()) {
        if (action->objectName() == QLatin1String(kAngleMenuNames.preview)) {
            commands_->Menu()->removeAction(action);
        }
    }

    cboPanel_ = new QComboBox(this);
    cboPanel_->setObjectName(QStringLiteral("CboPanel"));
    cboPanel_->setAccessibleName(QStringLiteral("星盘"));
    for (int pair = 0; pair < kAnglePairCount; ++pair) {
        // Items are added from 0 in order, so each combo index equals its pair number. Without a
        // pair chart, the break also drops any pairs after that one.
        if (pair == kPairAnglePair && !chart_.HasPairChart()) break;
        cboPanel_->addItem(Ui(Q(kAnglePairNames[static_cast<std::size_t>(pair)])));
    }
    auto* styleBox = new QGroupBox(this);
    styleBox->setObjectName(QStringLiteral("RdoStyle"));
    auto* styleRow = new QHBoxLayout(styleBox);
    angleStyle_ = new QRadioButton(QStringLiteral("交角"), styleBox);
    aspectStyle_ = new QRadioButton(QStringLiteral("相位"), styleBox);
    angleStyle_->setObjectName(QStringLiteral("RdoStyleAngle"));
    aspectStyle_->setObjectName(QStringLiteral("RdoStyleAspect"));
    aspectStyle_->setChecked(true);
    styleRow->addWidget(angleStyle_);
    styleRow->addWidget(aspectStyle_);
    chkLine_ = new QCheckBox(QStringLiteral("指示线 "), this);
    chkLine_->setObjectName(QStringLiteral("ChkLine"));
    chkLine_->setChecked(true);
    auto* back = new QPushButton(QStringLiteral("返回"), this);
    back->setObjectName(QStringLiteral("BitBtn1"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(cboPanel_);
    controls->addWidget(styleBox);
    controls->addWidget(chkLine_);
    controls->addStretch();
    controls->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scrollBox_, 1);
    layout->addLayout(controls);

    // The index is set before the change signal is connected, so data_ is filled by hand on the
    // next line.
    cboPanel_->setCurrentIndex(OpeningAnglePair(chartKind));
    data_ = AngleTableDataOf(chart_, cboPanel_->currentIndex());
    connect(cboPanel_, &QComboBox::currentIndexChanged, this, [this](int pair) {
        data_ = AngleTableDataOf(chart_, pair);
        img_->update();
    });
    // Both radios sit in one box, so checking either one toggles the aspect button, and a repaint
    // reads the new style through Options.
    connect(aspectStyle_, &QRadioButton::toggled, img_, qOverload<>(&QWidget::update));
    connect(chkLine_, &QCheckBox::toggled, this, [this] {
        // Switching the lines on or off forgets the pointed cell, so no line shows until the mouse
        // moves onto a cell.
        pointed_.reset();
        img_->update();
    });
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
}

void AspectAngleWindow::FitImage() {
    const QSize client = scrollBox_->viewport()->size();
    // This leaves a 5-pixel margin on each side. A 400 by 300 viewport gives a 390 by 290 image at
    // (5, 5), and never less than 1 by 1.
    img_->setGeometry(5, 5, std::max(1, client.width() - 10), std::max(1, client.height() - 10));
}

void AspectAngleWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The image is refitted after the base handling, so it follows the viewport's new size.
    FitImage();
}

void AspectAngleWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FitImage();
}

AngleTableOptions AspectAngleWindow::Options() const {
    // The font size is the dialog font's point size; pointed_ reaches the painter only while the
    // line box is checked.
    return {aspectStyle_->isChecked(), chart_.Settings().bHideKing, QFontInfo(font()).pointSize(),
            chkLine_->isChecked() ? pointed_ : std::nullopt};
}

void AspectAngleWindow::Draw(Canvas& canvas) {
    // MouseMoved hit-tests this geometry, so it always matches the last paint.
    geometry_ = DrawAngleTable(canvas, data_, Options());
}

void AspectAngleWindow::MouseMoved(int x, int y) {
    if (!chkLine_->isChecked()) return;
    const std::optional<AngleCell> cell = AngleCellAt(geometry_, x, y);
    // A repaint happens only when the mouse reaches a different cell. Leaving all cells keeps the
    // last one pointed.
    if (!cell || cell == pointed_) return;
    pointed_ = cell;
    img_->update();
}

}  // namespace tavrel
