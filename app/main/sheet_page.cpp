/*
 * Shows the pillar sheet of the shared chart as a scrollable picture. DrawSheet renders it at the
 * fixed sheet size times the given scale. The pop-up menu's commands ask for a drawing of the same
 * sheet whenever they need one. Those drawings and dragging do nothing until SetChartValid(true).
 */
#include "main/sheet_page.h"

#include "chart/zx_china.h"
#include "chart_view/image_commands.h"
#include "presentation/pillar_sheet.h"
#include "qt/interface_script.h"

namespace tavrel {

SheetPage::SheetPage(const CZxChina& chart, QWidget* parent)
    : ScrollImage("Scr_BaZi", "ImgBaZiPan", parent), chart_(chart) {
    SetBlank({kPillarSheetWidth, kPillarSheetHeight});
    commands_ = new ImageCommands(
        this, {"PopBaZiPan", "MenuItem31", "MenuItem34", "MenuItem35", "MenuItemSheetPreview"},
        [this]() -> ImageDrawing {
            // An empty drawing stands for no chart, so the commands have nothing to output.
            if (!chartValid_) return {};
            return {kPillarSheetWidth, kPillarSheetHeight,
                    [this](Canvas& canvas) { DrawPillarSheet(canvas, chart_); }};
        });
    Picture().SetPopupMenu(commands_->Menu());
    connect(&Picture(), &ImageWidget::LeftPressed, this, [this](QPoint position) {
        // Left presses start a drag only while a valid chart is shown.
        if (chartValid_) StartDragging(position);
    });
}

void SheetPage::DrawSheet(double scale) {
    SetImage(RenderDrawing(kPillarSheetWidth, kPillarSheetHeight, scale,
                           [this](Canvas& canvas) { DrawPillarSheet(canvas, chart_); }));
}

}  // namespace tavrel
