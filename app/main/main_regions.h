#pragma once

#include <string>

class QMainWindow;
class QSplitter;
class QTabWidget;
class QTextEdit;

namespace tavrel {

class CZxChina;
class CaseEventsPane;
class CaseTreeView;
class ChartPage;
class ChartView;
class IniFile;
class InputPanel;
class MRecordBase;
class SheetPage;
class TimelinePage;

// The regions of the main window, owned by it as its child widgets.
struct MainRegions {
    QSplitter* treeSplitter = nullptr;
    QSplitter* pageSplitter = nullptr;
    CaseTreeView* tree = nullptr;
    InputPanel* panel = nullptr;
    QTabWidget* pages = nullptr;
    ChartPage* chartPage = nullptr;
    QTextEdit* analysis = nullptr;
    SheetPage* sheetPage = nullptr;
    TimelinePage* timelinePage = nullptr;
    QTextEdit* comment = nullptr;
    CaseEventsPane* events = nullptr;
};

// Builds the regions into `window`: the case tree on the left, the birth-entry panel on the
// right, in the middle the pages of the chart image, the analysis, the four-pillars sheet and
// the life's timeline above the comment editor and the case's events. `placeFile` is
// dat/address.ini.
MainRegions BuildMainRegions(QMainWindow& window, const CZxChina& chart, ChartView& view,
                             MRecordBase& store, IniFile& settingsFile,
                             const std::string& placeFile);

}  // namespace tavrel
