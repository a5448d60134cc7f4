#pragma once

namespace tavrel {

class MainWindow;
class MUiFont;

// Connects the main window's tool commands to their windows: 万年历 (the perpetual calendar,
// modeless, one at a time), 四柱排盘 (the reverse pillar search), 排盘设置 (the chart settings),
// 交角 (the aspect angles) and 命例研究 (the case research, one at a time). The calendar and the
// search hand their moment to the input panel and cast it. `fonts` must outlive the window.
void ConnectToolWindows(MainWindow& window, MUiFont& fonts);

}  // namespace tavrel
