#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <cstdint>

namespace tavrel {

class CaseResearchWindow;
class MUiFont;
class PerpetualCalendarWindow;
class RectificationWindow;
class Workbench;

// The tool windows of the main window: 万年历 (the perpetual calendar, modeless, one at a
// time), 四柱排盘 (the reverse pillar search), 排盘设置 (the chart settings), 交角 (the aspect
// angles) and 命例研究 (the case research, one at a time). The calendar and the search hand
// their moment to the input panel and cast it. It keeps what the tools keep between uses: the
// calendar on show and the pillars searched last. `fonts` must outlive the window.
class ToolWindows final : public QObject {
  public:
    ToolWindows(Workbench& bench, MUiFont& fonts);

    void OpenCalendar();
    void OpenPillarSearch();
    void OpenChartSettings();
    void OpenAngleView();
    void OpenResearch();
    // 校正时辰 of the stored case `id`: one window at a time, for one case.
    void OpenRectification(std::int32_t id);

  private:
    Workbench& bench_;
    MUiFont& fonts_;
    QPointer<PerpetualCalendarWindow> calendar_;
    QPointer<CaseResearchWindow> research_;
    QPointer<RectificationWindow> rectification_;
    std::array<std::uint8_t, 4> lastSearchPillars_{};
};

}  // namespace tavrel
