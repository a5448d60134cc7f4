/*
 * Gives one image its pop-up menu of copy, save, print and print preview. Every command asks the
 * source function for a fresh ImageDrawing, and Available refuses one with no function or a
 * non-positive size, showing kNoCorrectChart. Copy renders at scale 1 to the clipboard. Save runs
 * the file dialog, then SaveAs writes through SaveDrawing in the format of the chosen filter.
 * Print and Preview paint through PrintDrawing, scaled to fit the page, with texts passed through
 * a ScriptCanvas for the current script.
 */
#include "chart_view/image_commands.h"
#include "qt/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <filesystem>

#include "presentation/chart_view.h"
#include "presentation/print_fit.h"
#include "presentation/script_canvas.h"
#include "qt/dialog_seam.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"
#include "qt/qt_canvas.h"

namespace tavrel {
namespace {

QAction* Item(QMenu* menu, const char* name, std::string_view text) {
    QAction* action = menu->addAction(Q(text));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

// The order matters: the dialog's filter index picks both the extension in SavedImageName and the
// format in SaveAs.
const std::array<ImageFileFilter, 5> kImageFileFilters = {{
    {"bmp格式", ".bmp", DrawingFormat::kBmp},
    {"jpg格式", ".jpg", DrawingFormat::kJpeg},
    {"png格式", ".png", DrawingFormat::kPng},
    {"svg格式", ".svg", DrawingFormat::kSvg},
    {"pdf格式", ".pdf", DrawingFormat::kPdf},
}};

// `filter` must be 0 to 4, since the array is indexed with no check.
std::string SavedImageName(std::string_view chosen, int filter) {
    return std::string(chosen) +
           std::string(kImageFileFilters[static_cast<std::size_t>(filter)].extension);
}

// The painter is moved to the fitted rectangle and scaled, so the drawing paints in its own
// logical units. Example: a 600×400 drawing placed at 1200×800 is scaled by 2 on both axes.
// Returns false when the painter cannot begin or end on the printer.
bool PrintDrawing(QPrinter& printer, const ImageDrawing& drawing) {
    const PrintRect place =
        FitOnPage(drawing.width, drawing.height, printer.width(), printer.height());
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.translate(place.left, place.top);
    painter.scale(static_cast<double>(place.width) / drawing.width,
                  static_cast<double>(place.height) / drawing.height);
    QtCanvas canvas(painter, drawing.width, drawing.height);
    const ScriptTexts texts(CurrentTextScript());
    ScriptCanvas shown(canvas, texts);
    drawing.draw(shown);
    return painter.end();
}

// The menu is parented to the owner; each item gets its object name from `names`.
ImageCommands::ImageCommands(QWidget* owner, const ImageMenuNames& names, ImageDrawingSource source)
    : QObject(owner), owner_(owner), menu_(new QMenu(owner)), source_(std::move(source)) {
    menu_->setObjectName(QString::fromLatin1(names.menu));
    connect(Item(menu_, names.copy, "复制"), &QAction::triggered, this, &ImageCommands::Copy);
    connect(Item(menu_, names.save, "另存为..."), &QAction::triggered, this, &ImageCommands::Save);
    connect(Item(menu_, names.print, "打印"), &QAction::triggered, this, &ImageCommands::Print);
    connect(Item(menu_, names.preview, "打印预览..."), &QAction::triggered, this,
            &ImageCommands::Preview);
}

// `drawing` is filled from the source even when the answer is false.
bool ImageCommands::Available(ImageDrawing& drawing) {
    drawing = source_();
    if (drawing.draw && drawing.width > 0 && drawing.height > 0) return true;
    ShowMessage(owner_, kNoCorrectChart.title, kNoCorrectChart.text, MessageIcon::kInformation);
    return false;
}

void ImageCommands::Copy() {
    ImageDrawing drawing;
    if (!Available(drawing)) return;
    QApplication::clipboard()->setImage(
        RenderDrawing(drawing.width, drawing.height, 1.0, drawing.draw));
}

void ImageCommands::Save() {
    QStringList filters;
    for (const ImageFileFilter& filter : kImageFileFilters) {
        filters << Q(filter.label) + QStringLiteral(" (*") + Q(filter.extension) +
                       QStringLiteral(")");
    }
    // The extension is appended after the dialog; SaveAs asks about replacing the final name.
    const std::optional<FileChoice> choice =
        Dialogs().SaveFile(owner_, Q(kSaveImageTitle), filters);
    if (!choice) return;
    // A negative filter index, where the dialog reports none, is taken as 0, the BMP filter.
    SaveAs(choice->path.toStdString(), std::max(0, choice->filterIndex));
}

bool ImageCommands::SaveAs(const std::string& chosen, int filter) {
    ImageDrawing drawing;
    if (!Available(drawing)) return false;
    const std::string name = SavedImageName(chosen, filter);
    std::error_code error;
    // With the error_code overload, a failure to check counts as the file not existing, so the
    // save goes ahead without asking.
    if (std::filesystem::exists(name, error) &&
        !AskYesNo(owner_, kSaveImageTitle, ShownText::Typed(name) + " 已存在，要替换它吗？")) {
        return false;
    }
    std::string reason;
    if (!SaveDrawing(name, kImageFileFilters[static_cast<std::size_t>(filter)].format,
                     drawing.width, drawing.height, drawing.draw, reason)) {
        ShowError(owner_, reason);
        return false;
    }
    // Reached only after SaveDrawing succeeded.
    ShowNotice(owner_, kSavedMessage);
    return true;
}

void ImageCommands::Print() {
    ImageDrawing drawing;
    if (!Available(drawing)) return;
    // Saying no to the question or cancelling the printer setup stops without a message.
    if (!AskYesNo(owner_, kPrintTitle, kPrintQuestion)) return;
    QPrinter printer(QPrinter::HighResolution);
    if (!Dialogs().SetUpPrinter(owner_, printer)) return;
    // Portrait is set after the dialog. If the printer still reports landscape, the print is
    // refused.
    printer.setPageOrientation(QPageLayout::Portrait);
    if (printer.pageLayout().orientation() == QPageLayout::Landscape) {
        ShowNotice(owner_, kNoLandscapeMessage);
        return;
    }
    if (!PrintDrawing(printer, drawing)) {
        ShowMessage(owner_, kPrintErrorTitle, kPrintErrorMessage, MessageIcon::kError);
    }
}

void ImageCommands::Preview() {
    ImageDrawing drawing;
    if (!Available(drawing)) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintPreviewDialog dialog(&printer, owner_);
    // Capturing `drawing` by reference holds because exec() is modal and returns before this
    // function ends; each repaint of the preview draws the drawing again.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&drawing](QPrinter* target) { PrintDrawing(*target, drawing); });
    dialog.exec();
}

}  // namespace tavrel
