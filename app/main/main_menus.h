#pragma once

class QAction;
class QMainWindow;
class QMenu;

namespace tavrel {

// The menu bar of the main window with every item; each item has an object name so the
// windows that act on them can be connected to it. Only 退出程序 and the zoom items are
// connected by the main window itself.
struct MainMenus {
    // 文件(&F)
    QAction* saveCase;            // 保存命例
    QAction* exportReport;        // 导出报告…, while a chart is cast
    QAction* restoreCases;        // 还原案例数据
    QAction* backupCases;         // 备份案例数据
    QAction* deleteCases;         // 删除案例数据
    QAction* compactCases;        // 整理数据
    QMenu* importExport;          // 导入导出
    QAction* addBirthdayFile;     // 添加生日文件（单个）
    QAction* addBirthdayFiles;    // 添加生日文件（多个）
    QAction* addDbFile;           // 添加db文件
    QAction* exportBirthdayFile;  // 导出生日文件
    QAction* exportDbFile;        // 导出db文件
    QAction* exit;                // 退出程序
    // 辅助工具(&T)
    QAction* pillarSearch;  // 四柱排盘
    QAction* cityEditor;    // 经纬度设置
    QAction* calendar;      // 万年历
    QAction* research;      // 命例研究
    // 选项(&O)
    QMenu* pageSettings;         // 命稿设置: 默认, 字体设置, 背景色设置
    QAction* chartSettings;      // 排盘设置
    QMenu* skins;                // 界面风格
    QAction* simplifiedScript;   // 界面文字 › 简体
    QAction* traditionalScript;  // 界面文字 › 繁體
    QAction* zoomIn;             // 放大星图 (N22), Ctrl+D on the chart page
    QAction* zoomOut;            // 缩小星图 (N23), Ctrl+X on the chart page
    // 帮助(&H)
    QAction* help;   // 软件帮助
    QAction* about;  // 关于Tavrel
};

MainMenus BuildMainMenus(QMainWindow& window, QMenu& pageSettings, QMenu& skins);

}  // namespace tavrel
