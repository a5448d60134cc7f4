#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "qt/drawing_output.h"

class QMenu;
class QPrinter;
class QWidget;

namespace tavrel {

// What an image's commands copy, save and print: the drawing at its logical size, drawn again
// for each output so that vector files and printers get lines and text, not pixels. An empty
// drawing means there is nothing to give out yet.
struct ImageDrawing {
    int width = 0;
    int height = 0;
    DrawingFunction draw;
};
using ImageDrawingSource = std::function<ImageDrawing()>;

// The object names of one image's pop-up menu and its items.
struct ImageMenuNames {
    const char* menu;
    const char* copy;
    const char* save;
    const char* print;
    const char* preview;
};

// The save dialog's filters, in order; the chosen filter's extension is always appended.
struct ImageFileFilter {
    std::string_view label;
    std::string_view extension;
    DrawingFormat format;
};
extern const std::array<ImageFileFilter, 5> kImageFileFilters;
inline constexpr std::string_view kSaveImageTitle = "另存为Bmp图片";
inline constexpr std::string_view kSavedMessage = "已保存！";
inline constexpr std::string_view kPrintTitle = "打印";
inline constexpr std::string_view kPrintQuestion = "准备开始打印吗?";
inline constexpr std::string_view kNoLandscapeMessage = "不支持横向打印！";
inline constexpr std::string_view kPrintErrorTitle = "打印错误";
inline constexpr std::string_view kPrintErrorMessage = "请检查打印机能否正常工作！";

// The file name a save writes: the name as chosen with the filter's extension appended, so
// "chart" with the JPEG filter gives chart.jpg and "chart.jpg" gives chart.jpg.jpg.
std::string SavedImageName(std::string_view chosen, int filter);

// 复制, 另存为..., 打印 and 打印预览 of one image, in the image's pop-up menu.
class ImageCommands : public QObject {
    Q_OBJECT

  public:
    ImageCommands(QWidget* owner, const ImageMenuNames& names, ImageDrawingSource source);

    QMenu* Menu() const { return menu_; }

    // The clipboard gets the picture.
    void Copy();
    // The save dialog, then SaveAs.
    void Save();
    // Writes the picture under the chosen name and filter, asking before replacing a file
    // the dialog did not ask about, and says "已保存！".
    bool SaveAs(const std::string& chosen, int filter);
    // The question, the print dialog, the portrait rule and the print.
    void Print();
    void Preview();

  private:
    bool Available(ImageDrawing& drawing);

    QWidget* owner_;
    QMenu* menu_;
    ImageDrawingSource source_;
};

// Paints the drawing on the printer's page, as large as FitOnPage allows, centred.
bool PrintDrawing(QPrinter& printer, const ImageDrawing& drawing);

}  // namespace tavrel
