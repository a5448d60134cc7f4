/*
 * Builds the central widget of the main window as nested splitters. Splitter1 runs across: the
 * case tree with its progress bar on the left and, on the right, a row holding Splitter2 and the
 * input panel. Splitter2 stacks the four-page tab widget over Splitter3, which sets the comment
 * editor beside the case events pane. Every widget is parented into the window's tree, so
 * MainRegions only points at them. The splitters' sizes are left to the window, which sets them on
 * its first show.
 */
#include "main/main_regions.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QProgressBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "cases/case_events_pane.h"
#include "cases/case_tree_view.h"
#include "chart_view/chart_page.h"
#include "main/editor_menu.h"
#include "main/input_panel.h"
#include "main/sheet_page.h"
#include "main/timeline_page.h"
#include "main/window_settings.h"
#include "qt/interface_script.h"
#include "qt/qt_text.h"
#include "records/record_data.h"

namespace tavrel {

MainRegions BuildMainRegions(QMainWindow& window, const CZxChina& chart, ChartView& view,
                             MRecordBase& store, IniFile& settingsFile,
                             const std::string& placeFile) {
    MainRegions r;
    r.treeSplitter = new QSplitter(Qt::Horizontal, &window);
    r.treeSplitter->setObjectName(QStringLiteral("Splitter1"));
    // No pane can be dragged down to zero width, so the tree and the pages always stay reachable.
    r.treeSplitter->setChildrenCollapsible(false);
    // The tree with the loading worker's progress bar below it while it runs.
    auto* left = new QWidget(r.treeSplitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    // The tree reads the same record store that the events pane is given below.
    r.tree = new CaseTreeView(store, left);
    r.tree->setMinimumWidth(kMinTreeWidth);
    r.tree->setAccessibleName(Q("命例"));
    leftLayout->addWidget(r.tree, 1);
    // Added with no stretch, the progress bar takes only its own height and the tree gets the
    // rest.
    leftLayout->addWidget(r.tree->ProgressBar());

    auto* right = new QWidget(r.treeSplitter);
    auto* rightLayout = new QHBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(2);

    r.pageSplitter = new QSplitter(Qt::Vertical, right);
    r.pageSplitter->setObjectName(QStringLiteral("Splitter2"));
    r.pageSplitter->setChildrenCollapsible(false);
    r.pages = new QTabWidget(r.pageSplitter);
    r.pages->setObjectName(QStringLiteral("PageMain"));
    r.pages->setAccessibleName(Q("命盘"));
    // The chart, the sheet and the timeline pages all draw from the one CZxChina the window owns.
    // Only the chart page also gets the view.
    r.chartPage = new ChartPage(chart, view, r.pages);
    r.pages->addTab(r.chartPage, Q("星命盘"));
    r.analysis = new QTextEdit(r.pages);
    r.analysis->setObjectName(QStringLiteral("RedtDuan"));
    r.analysis->setAccessibleName(Q("星命分析"));
    r.pages->addTab(r.analysis, Q("星命分析"));
    new EditorMenu(*r.analysis, EditorPage::kAnalysis);
    r.sheetPage = new SheetPage(chart, r.pages);
    r.pages->addTab(r.sheetPage, Q("八字命盘"));
    r.timelinePage = new TimelinePage(chart, r.pages);
    r.pages->addTab(r.timelinePage, Q("人生时间线"));

    // The comment and the case's events side by side below the pages.
    auto* commentSplitter = new QSplitter(Qt::Horizontal, r.pageSplitter);
    commentSplitter->setObjectName(QStringLiteral("Splitter3"));
    commentSplitter->setChildrenCollapsible(false);
    r.comment = new QTextEdit(commentSplitter);
    r.comment->setObjectName(QStringLiteral("RedtPingYu"));
    r.comment->setAccessibleName(Q("评语"));
    r.comment->setPlainText(Ui(kDefaultRemark));
    r.comment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With this set to false, Tab inserts a tab character in the comment instead of moving the
    // focus.
    r.comment->setTabChangesFocus(false);
    r.comment->setMinimumHeight(kMinCommentHeight);
    // Clears the modified flag after the default remark is set, so the document does not report
    // that text as an edit.
    r.comment->document()->setModified(false);
    new EditorMenu(*r.comment, EditorPage::kComment);
    r.events = new CaseEventsPane(store, settingsFile, commentSplitter);
    // The stored comment height (down to its minimum) stays the height of the whole row.
    r.events->setMinimumHeight(kMinCommentHeight);
    commentSplitter->addWidget(r.comment);
    commentSplitter->addWidget(r.events);
    // Extra width is shared 3 : 2. For example, 100 spare pixels give about 60 to the comment and
    // 40 to the events.
    commentSplitter->setStretchFactor(0, 3);
    commentSplitter->setStretchFactor(1, 2);
    r.pageSplitter->addWidget(r.pages);
    r.pageSplitter->addWidget(commentSplitter);
    // With stretch 0 for the comment row, all extra height on a resize goes to the pages, and the
    // comment row keeps its size.
    r.pageSplitter->setStretchFactor(0, 1);
    r.pageSplitter->setStretchFactor(1, 0);
    rightLayout->addWidget(r.pageSplitter, 1);

    // The panel sits outside Splitter2 with no stretch, so it keeps its own width beside the
    // pages.
    r.panel = new InputPanel(placeFile, right);
    rightLayout->addWidget(r.panel);

    r.treeSplitter->addWidget(left);
    r.treeSplitter->addWidget(right);
    // The tree keeps its width when the window is resized, and only the right side grows.
    r.treeSplitter->setStretchFactor(0, 0);
    r.treeSplitter->setStretchFactor(1, 1);
    // The window takes ownership of Splitter1 and, through it, of every widget made here.
    window.setCentralWidget(r.treeSplitter);
    return r;
}

}  // namespace tavrel
