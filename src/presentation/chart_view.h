#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/zx_china.h"
#include "platform/font_metrics.h"
#include "platform/ini_file.h"
#include "platform/rich_text_sink.h"
#include "presentation/canvas.h"
#include "presentation/chart_draw_state.h"

namespace tavrel {

// A message the window shows instead of doing what was asked.
struct ViewNotice {
    std::string_view title;
    std::string_view text;
    friend bool operator==(const ViewNotice&, const ViewNotice&) = default;
};
inline constexpr ViewNotice kWaitForCases{"提示", "请等待案例加载完毕！"};
inline constexpr ViewNotice kCastFirst{"提示", "请先在右边面板输入时间，排一个本命盘。"};
inline constexpr ViewNotice kNoCorrectChart{"提示", "请先排一个正确的盘"};
inline constexpr ViewNotice kChooseSecondPerson{"提示", "请先选第二人，才能看合盘。"};
inline constexpr ViewNotice kZoomLimit{"提示", "尺寸不合理，星图不能再缩放了！"};

// What a press on the chart image asks of the window.
struct ClickResult {
    int code = 0;         // ClickRoundChart's result: 11 drag, 12 sector, square-view results
    bool redraw = false;  // the selection or a star's aspects changed
};

// The result of a zoom step.
struct ZoomResult {
    bool resized = false;  // the size changed: the window draws the chart on show again
    std::optional<ViewNotice> notice;
    std::string error;  // the settings file could not be written
};

// The items of the aspect button's star list: the stars of the natal chart, then those of the
// second chart.
std::vector<std::string> StarAspectItems();

// The chart image as the user works with it: which kind and view is on show, what a press,
// the aspect button and the zoom do, the hint under the mouse, and the drawing of the image
// with its written analysis. The window passes its widgets' events here and shows the results.
class ChartView {
  public:
    // The image is measured with `metrics`, which must outlive the view, at the chart font size
    // `fontSize` (9..25).
    ChartView(CZxChina& chart, const FontMetrics& metrics, int fontSize);

    const ChartDrawState& State() const { return state_; }
    // While the case list is still loading, chart commands are refused.
    void SetLoading(bool loading) { loading_ = loading; }
    // Why a window over the chart (the aspect angles) cannot open now, if it cannot.
    std::optional<ViewNotice> WindowRefusal() const { return Refusal(); }

    // After a successful natal cast: the natal chart comes on show, nothing selected.
    void NatalCast();
    // After a successful annual cast: its square selection is cleared and, when the annual
    // chart is on show, its new stars are taken.
    void AnnualCast();

    // Kind -1 keeps the kind on show, style -1 takes the view stored for the kind.
    void ShowChart(int kind, int style);
    // The kind buttons (本命盘, 流年盘, 动盘, 合盘) with the view choice's style; the pair chart
    // wants a second person placed first.
    std::optional<ViewNotice> ChooseKind(int kind, int style);
    // The view choice (圆盘, 方盘).
    std::optional<ViewNotice> ChooseView(int style);
    // The direction-arrow button: arrows on or off, then as the view choice.
    std::optional<ViewNotice> ToggleArrows(int style);

    // The palace group of a sector (a branch number) selected, or cleared when it is selected.
    void SelectSector(int sector);
    // The grid cell of the square view of the kind on show selected (-1: none).
    void SelectCell(int cell);

    // A left press on the image at (x, y).
    ClickResult ClickRoundChart(int x, int y);
    // The aspect button with star list item `item` (-1: none chosen).
    std::optional<ViewNotice> SelectStarAspects(int item, bool& redraw);
    std::string HintAt(int x, int y) const;
    // +1 larger, -1 smaller; the image is measured again and the new size is saved to `settings`
    // (dat/set.ini).
    ZoomResult Zoom(int delta, IniFile& settings);

    // Draws the image of the kind on show in its view on `canvas` (of the chart's image size)
    // and rewrites the analysis page in the page's font size.
    void Draw(Canvas& canvas, RichTextSink& page, double pageFontSize);

  private:
    std::optional<ViewNotice> Refusal() const;
    bool Ready() const;

    CZxChina& chart_;
    const FontMetrics& metrics_;
    ChartDrawState state_;
    bool loading_ = false;
};

}  // namespace tavrel
