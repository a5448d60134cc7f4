#include "main/main_window.h"
#include "qt/qt_text.h"

#include <tuple>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

#include "cases/case_events_pane.h"
#include "cases/case_tree_view.h"
#include "chart_view/annual_picker_window.h"
#include "chart_view/chart_page.h"
#include "chart_view/image_commands.h"
#include "chart_view/scroll_image.h"
#include "main/analysis_page_settings.h"
#include "main/cast_entry.h"
#include "main/editor_menu.h"
#include "main/input_panel.h"
#include "main/report_dialog.h"
#include "main/sheet_page.h"
#include "main/skin_menu.h"
#include "main/timeline_page.h"
#include "places/city_editor_dialog.h"
#include "places/coordinate_notation.h"
#include "places/custom_place_dialog.h"
#include "places/place_file.h"
#include "platform/script_rich_text_sink.h"
#include "qt/interface_script.h"
#include "qt/interface_script_setting.h"
#include "qt/message_seam.h"
#include "qt/qt_canvas.h"
#include "qt/screen_fit.h"
#include "qt/text_document_sink.h"
#include "tavrel/version.h"
#include "tools/about_dialog.h"
#include "tools/help_window.h"
#include "tools/tool_windows.h"

namespace tavrel {
namespace {

// Room the first window leaves around the chart image for frames, the tab bar and scroll bars.
constexpr int kFrameAllowance = 40;

}  // namespace

MainWindow::MainWindow(DataRoot root, QWidget* parent)
    : QMainWindow(parent),
      root_(std::move(root)),
      settingsFile_(DataPath(root_, kWindowSettingsPath)),
      fonts_(ReadUiFontSettings(IniFile(DataPath(root_, "dat/set.ini")))) {
    setObjectName(QStringLiteral("TFrmMain"));
    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    // Enlarged fonts or a stored size from a larger screen must not push windows off this one.
    KeepWindowsOnScreen(*qApp);
    chart_ = std::make_unique<CZxChina>(
        metrics_, StoredChartFontSize(IniFile(DataPath(root_, "dat/set.ini"))));
    view_ = std::make_unique<ChartView>(*chart_);
    BuildRegions();
    pageMenu_ = new AnalysisPageMenu(*analysis_, this);
    skins_ = new SkinMenu(DataPath(root_, "skins"), this);
    menus_ = BuildMainMenus(*this, *pageMenu_, *skins_);
    LoadWindowSettings();
    ConnectCommands();
    ConnectCaseCommands();
    ConnectCaseWindows();
    ConnectWindows();
    // The layout's minimum size is settled before the platform window exists.
    layout()->activate();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildRegions() {
    treeSplitter_ = new QSplitter(Qt::Horizontal, this);
    treeSplitter_->setObjectName(QStringLiteral("Splitter1"));
    treeSplitter_->setChildrenCollapsible(false);
    // The tree with the loading worker's progress bar below it while it runs.
    auto* left = new QWidget(treeSplitter_);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    tree_ = new CaseTreeView(store_, left);
    tree_->setMinimumWidth(kMinTreeWidth);
    tree_->setAccessibleName(Q("命例"));
    leftLayout->addWidget(tree_, 1);
    leftLayout->addWidget(tree_->ProgressBar());

    auto* right = new QWidget(treeSplitter_);
    auto* rightLayout = new QHBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(2);

    pageSplitter_ = new QSplitter(Qt::Vertical, right);
    pageSplitter_->setObjectName(QStringLiteral("Splitter2"));
    pageSplitter_->setChildrenCollapsible(false);
    pages_ = new QTabWidget(pageSplitter_);
    pages_->setObjectName(QStringLiteral("PageMain"));
    pages_->setAccessibleName(Q("命盘"));
    chartPage_ = new ChartPage(*chart_, *view_, pages_);
    pages_->addTab(chartPage_, Q("星命盘"));
    analysis_ = new QTextEdit(pages_);
    analysis_->setObjectName(QStringLiteral("RedtDuan"));
    analysis_->setAccessibleName(Q("星命分析"));
    pages_->addTab(analysis_, Q("星命分析"));
    new EditorMenu(*analysis_, EditorPage::kAnalysis);
    sheetPage_ = new SheetPage(*chart_, pages_);
    pages_->addTab(sheetPage_, Q("八字命盘"));
    timelinePage_ = new TimelinePage(*chart_, pages_);
    pages_->addTab(timelinePage_, Q("人生时间线"));

    // The comment and the case's events side by side below the pages.
    auto* commentSplitter = new QSplitter(Qt::Horizontal, pageSplitter_);
    commentSplitter->setObjectName(QStringLiteral("Splitter3"));
    commentSplitter->setChildrenCollapsible(false);
    comment_ = new QTextEdit(commentSplitter);
    comment_->setObjectName(QStringLiteral("RedtPingYu"));
    comment_->setAccessibleName(Q("评语"));
    comment_->setPlainText(Q(kDefaultRemark));
    comment_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    comment_->setTabChangesFocus(false);
    comment_->setMinimumHeight(kMinCommentHeight);
    comment_->document()->setModified(false);
    new EditorMenu(*comment_, EditorPage::kComment);
    events_ = new CaseEventsPane(store_, settingsFile_, commentSplitter);
    // The stored comment height (down to its minimum) stays the height of the whole row.
    events_->setMinimumHeight(kMinCommentHeight);
    commentSplitter->addWidget(comment_);
    commentSplitter->addWidget(events_);
    commentSplitter->setStretchFactor(0, 3);
    commentSplitter->setStretchFactor(1, 2);
    pageSplitter_->addWidget(pages_);
    pageSplitter_->addWidget(commentSplitter);
    pageSplitter_->setStretchFactor(0, 1);
    pageSplitter_->setStretchFactor(1, 0);
    rightLayout->addWidget(pageSplitter_, 1);

    panel_ = new InputPanel(DataPath(root_, kPlaceFilePath), right);
    rightLayout->addWidget(panel_);

    treeSplitter_->addWidget(left);
    treeSplitter_->addWidget(right);
    treeSplitter_->setStretchFactor(0, 0);
    treeSplitter_->setStretchFactor(1, 1);
    setCentralWidget(treeSplitter_);
}

void MainWindow::LoadWindowSettings() {
    panel_->SetDate(LocalClockNow());
    settings_ = ReadWindowSettings(settingsFile_);
    const IniFile placeFile(DataPath(root_, kPlaceFilePath));
    const PlaceState place = RestorePlaceState(settingsFile_, placeFile);
    panel_->RestorePlace(place);
    record_.request.provinceIndex = static_cast<std::int16_t>(place.province);
    record_.request.cityIndex = static_cast<std::int16_t>(place.city);
    record_.request.placeText = place.placeText;
    record_.request.longitude = place.longitude;
    record_.request.latitude = place.latitude;

    if (settings_.geometryStored) {
        move(settings_.geometry.left, settings_.geometry.top);
        resize(settings_.geometry.width, settings_.geometry.height);
    } else {
        // A first start: 400 × 400 cannot show a chart, so the window takes the size of the
        // chart page at the chart font, as far as the screen allows.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        move(screen.left() + settings_.geometry.left, screen.top() + settings_.geometry.top);
        resize(FirstStartSize());
    }

    tree_->SetArrangement(settings_.treeShowStyle, settings_.treeSort);
    pageMenu_->Apply({settings_.pageFontName, settings_.pageFontSize, settings_.pageColour});
    skins_->BuildSkinMenu(ReadSkinSettings(settingsFile_));
    fonts_.ScaleForm(*this, {QStringLiteral("Img"), QStringLiteral("ImgBaZiPan")});

    switch (settings_.state) {
        case StoredWindowState::kMaximised:
            setWindowState(Qt::WindowMaximized);
            break;
        case StoredWindowState::kMinimised:
            setWindowState(Qt::WindowMinimized);
            break;
        case StoredWindowState::kNormal:
            break;
    }
}

QSize MainWindow::FirstStartSize() const {
    const DiskGeometry& g = chart_->Geometry();
    const int bar = chartPage_->findChild<QWidget*>(QStringLiteral("PanMenu"))->sizeHint().height();
    const int scrollBar = chartPage_->Scroll().verticalScrollBar()->sizeHint().width();
    const int width =
        settings_.treeWidth + g.imageWidth + 6 + scrollBar + kFrameAllowance + kInputPanelWidth;
    const int height = menuBar()->sizeHint().height() + pages_->tabBar()->sizeHint().height() +
                       bar + g.imageHeight + 6 + scrollBar + kFrameAllowance +
                       settings_.commentHeight;
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size() -
                         QSize(kFrameAllowance, kFrameAllowance);
    return QSize(width, height).boundedTo(screen).expandedTo(minimumSizeHint());
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    skins_->SwitchOnChosenSkin();
    // On a screen of another pixel density the pictures are drawn again at its density.
    connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::RenderPictures);
    // The splitters get their stored sizes once the window has its own.
    const int treeTotal = treeSplitter_->width();
    treeSplitter_->setSizes({settings_.treeWidth, std::max(1, treeTotal - settings_.treeWidth)});
    const int pageTotal = pageSplitter_->height();
    pageSplitter_->setSizes(
        {std::max(1, pageTotal - settings_.commentHeight), settings_.commentHeight});
    OpenCaseStore();
}

void MainWindow::SaveWindowSettings() {
    if (isMaximized()) {
        settings_.state = StoredWindowState::kMaximised;
    } else if (isMinimized()) {
        settings_.state = StoredWindowState::kMinimised;
    } else {
        settings_.state = StoredWindowState::kNormal;
        settings_.geometry = {x(), y(), width(), height()};
    }
    settings_.treeWidth = tree_->width();
    settings_.treeShowStyle = tree_->TreeViewKind();
    settings_.treeSort = tree_->Order();
    settings_.commentHeight = comment_->height();
    settings_.pageFontName = pageMenu_->Settings().fontName;
    settings_.pageFontSize = pageMenu_->Settings().fontSize;
    settings_.pageColour = pageMenu_->Settings().background;
    settings_.place = {record_.request.provinceIndex, record_.request.cityIndex,
                       record_.request.placeText, record_.request.longitude,
                       record_.request.latitude};
    WriteWindowSettings(settingsFile_, settings_);
}

void MainWindow::ConnectCommands() {
    connect(panel_, &InputPanel::CastClicked, this, &MainWindow::CastCommand);
    connect(panel_, &InputPanel::PairClicked, this, &MainWindow::PairFromPanel);
    connect(panel_, &InputPanel::NewCaseClicked, this, &MainWindow::NewCase);
    connect(panel_, &InputPanel::SaveClicked, this, &MainWindow::SaveCaseRequested);
    connect(this, &MainWindow::SaveCaseRequested, this, &MainWindow::SaveCase);
    connect(panel_, &InputPanel::AnnualTimeClicked, this, [this] {
        if (!chartValid_) {
            ShowNotice(this, kCastAnnualFirst);
            return;
        }
        emit AnnualPickerRequested();
    });
    connect(chartPage_, &ChartPage::RedrawRequested, this, &MainWindow::RedrawChart);
    connect(chartPage_, &ChartPage::KindChosen, this, [this] {
        pages_->setCurrentWidget(chartPage_);
        RedrawChart();
    });
    connect(chartPage_, &ChartPage::AspectAngleRequested, this, &MainWindow::AspectAngleRequested);
    connect(menus_.exit, &QAction::triggered, this, &QWidget::close);
    connect(menus_.saveCase, &QAction::triggered, this, &MainWindow::SaveCaseRequested);

    // 放大星图/缩小星图 with Ctrl+D/Ctrl+X on the chart page; the standard zoom keys everywhere.
    chartPage_->addAction(menus_.zoomIn);
    chartPage_->addAction(menus_.zoomOut);
    connect(menus_.zoomIn, &QAction::triggered, this, [this] { Zoom(+1); });
    connect(menus_.zoomOut, &QAction::triggered, this, [this] { Zoom(-1); });
    for (const auto& [name, delta, keys] :
         {std::tuple{
              "ZoomInKeys", +1,
              QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence::ZoomIn}},
          std::tuple{"ZoomOutKeys", -1, QList<QKeySequence>{QKeySequence::ZoomOut}}}) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, d = delta] { Zoom(d); });
    }
}

void MainWindow::ConnectWindows() {
    auto* tools = new ToolWindows(*this, fonts_);
    connect(menus_.calendar, &QAction::triggered, tools, &ToolWindows::OpenCalendar);
    connect(menus_.pillarSearch, &QAction::triggered, tools, &ToolWindows::OpenPillarSearch);
    connect(menus_.research, &QAction::triggered, tools, &ToolWindows::OpenResearch);
    connect(menus_.chartSettings, &QAction::triggered, tools, &ToolWindows::OpenChartSettings);
    connect(this, &MainWindow::AspectAngleRequested, tools, &ToolWindows::OpenAngleView);
    connect(this, &MainWindow::AnnualPickerRequested, this, &MainWindow::OpenAnnualPicker);
    connect(this, &MainWindow::CloseAnnualPicker, this, [this] { picker_.reset(); });
    connect(timelinePage_, &TimelinePage::YearChosen, this, &MainWindow::CastYearAnnualChart);
    connect(events_, &CaseEventsPane::EventsChanged, this, [this] {
        if (chartValid_) timelinePage_->DrawTimeline(PixelRatio(), ShownCaseEvents());
    });
    connect(panel_, &InputPanel::CustomPlaceRequested, this, &MainWindow::ChooseCustomPlace);
    connect(menus_.cityEditor, &QAction::triggered, this, &MainWindow::EditCityCoordinates);
    connect(menus_.exportReport, &QAction::triggered, this, &MainWindow::OpenReportDialog);
    connect(skins_, &SkinMenu::SettingsChanged, this, [this] {
        WriteSkinSettings(settingsFile_, skins_->Settings());
        // The stored-case mark takes a colour that reads on the new skin's button.
        if (storedCaseMode_) SetSaveButton(true);
    });
    connect(menus_.help, &QAction::triggered, this, [this] {
        auto* help = new HelpWindow(fonts_, this);
        help->setAttribute(Qt::WA_DeleteOnClose);
        help->open();
    });
    const bool traditional = CurrentTextScript() != TextScript::kSimplified;
    (traditional ? menus_.traditionalScript : menus_.simplifiedScript)->setChecked(true);
    connect(menus_.simplifiedScript, &QAction::triggered, this,
            [this] { ChooseInterfaceScript(TextScript::kSimplified); });
    connect(menus_.traditionalScript, &QAction::triggered, this,
            [this] { ChooseInterfaceScript(TextScript::kTaiwan); });
    connect(menus_.about, &QAction::triggered, this, [this] {
        auto* about = new AboutDialog(fonts_, this);
        about->setAttribute(Qt::WA_DeleteOnClose);
        about->open();
    });
}

void MainWindow::ChooseInterfaceScript(TextScript script) {
    if (!WriteInterfaceScript(settingsFile_, script)) {
        return ShowError(this, "无法保存设置：" + settingsFile_.Path());
    }
    // Every window is built in one script; the next start builds them in the other.
    ShowNotice(this, script == TextScript::kSimplified ? "下次启动程序时界面文字改为简体。"
                                                       : "下次启动程序时界面文字改为繁體。");
}

void MainWindow::OpenReportDialog() {
    if (!chartValid_) return;
    const ChartDrawState& state = view_->State();
    const ReportAvailability available{chart_->chartKind() == 1, true};
    auto* dialog = new ReportDialog(
        settingsFile_, available,
        [this, &state](const std::vector<ReportSection>& sections) {
            ReportRequest request;
            request.sections = sections;
            request.natalStyle = state.viewStyle[static_cast<std::size_t>(ChartKind::kNatal)];
            request.annualStyle = state.viewStyle[static_cast<std::size_t>(ChartKind::kAnnual)];
            request.made = LocalClockNow();
            request.events = ShownCaseEvents();
            return BuildReport(*chart_, metrics_, request);
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void MainWindow::OpenAnnualPicker() {
    if (!picker_) {
        picker_ = std::make_unique<AnnualPickerWindow>(*chart_, this);
        connect(picker_.get(), &AnnualPickerWindow::AnnualChartCast, this,
                &MainWindow::ShowCastAnnualChart);
    }
    QWidget& image = chartPage_->Scroll().Picture();
    picker_->Open(image.mapToGlobal(chartPage_->ToPicture(PickerImagePoint(chart_->Geometry()))));
}

void MainWindow::ChooseCustomPlace() {
    customPlace_ = panel_->Custom();
    auto* dialog =
        new CustomPlaceDialog(customPlace_, settingsFile_, DataPath(root_, kPlaceFilePath), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] { panel_->ApplyCustomPlace(customPlace_); });
    dialog->open();
}

void MainWindow::EditCityCoordinates() {
    IniFile placeFile(DataPath(root_, kPlaceFilePath));
    CityEditorDialog dialog(placeFile, this);
    dialog.exec();
}

void MainWindow::SetChartValid(bool valid) {
    chartValid_ = valid;
    menus_.exportReport->setEnabled(valid);
    chartPage_->SetChartValid(valid);
    sheetPage_->SetChartValid(valid);
    if (!valid) timelinePage_->Clear();
}

double MainWindow::PixelRatio() const { return devicePixelRatioF(); }

std::string MainWindow::TakeNameFromPanel() {
    std::string name = panel_->NameText().toStdString();
    const std::string_view message = CleanEntryName(name);
    if (!message.empty()) ShowNotice(this, message);
    panel_->SetNameText(Q(name));
    return name;
}

std::optional<TChartRequest> MainWindow::ReadPanel(bool report) {
    const std::optional<int> year = CheckYearText(panel_->YearText().toStdString());
    if (!year) {
        if (report) {
            ShowMessage(this, kYearErrorTitle, kYearErrorMessage, MessageIcon::kWarning);
            panel_->FocusYear();
        }
        return std::nullopt;
    }
    const CoordinateReading place = ReadCoordinates(panel_->LongitudeText().toStdString(),
                                                    panel_->LatitudeText().toStdString());
    if (!place.ok) {
        if (report) ShowMessage(this, place.caption, place.message, MessageIcon::kError);
        return std::nullopt;
    }
    TChartRequest request = record_.request;
    request.longitude = place.longitude;
    request.latitude = place.latitude;
    panel_->FillRequest(request, *year);
    return request;
}

bool MainWindow::TakePanelEdits() {
    TakeNameFromPanel();
    const std::optional<TChartRequest> typed = ReadPanel(false);
    if (typed && SameBirth(*typed, record_.request)) {
        TChartRequest& shown = record_.request;
        shown.name = typed->name;
        shown.placeText = typed->placeText;
        shown.provinceIndex = typed->provinceIndex;
        shown.cityIndex = typed->cityIndex;
        return true;
    }
    return AskYesNo(this, "提示", kPanelDiffersQuestion) && CastCommand();
}

bool MainWindow::ShownBirthIsStored() const {
    return SameBirth(record_.request, loadedCopy_.request);
}

TDateRec MainWindow::EnteredDate() const { return panel_->UpDownDate(); }

bool MainWindow::EnteredMale() const { return panel_->Male(); }

bool MainWindow::CastMoment(const PanelMoment& moment) {
    if (moment.male) panel_->SetMale(*moment.male);
    panel_->ShowSolarMoment(moment.date, moment.yearText);
    return CastCommand();
}

bool MainWindow::CastCommand() {
    TakeNameFromPanel();
    std::optional<TChartRequest> typed = ReadPanel(true);
    if (!typed) return false;
    panel_->SetYearUpDown(typed->year);
    ChooseRepeatedHour(*typed);
    return CastRequest(*typed);
}

// A choice made for another clock reading says nothing about this one; a reading that happened
// twice is asked about, never guessed.
void MainWindow::ChooseRepeatedHour(TChartRequest& request) {
    const auto reading = [](const TChartRequest& r) {
        return std::tie(r.year, r.month, r.day, r.hour, r.minute, r.isLunar, r.isLeapMonth, r.tz);
    };
    if (reading(request) != reading(record_.request)) {
        request.repeatedHour = RepeatedHour::kUnchosen;
    }
    MYiDateEx calendar;
    std::string message;
    if (ClockIsRepeated(request, calendar, message)) {
        request.repeatedHour =
            AskYesNo(this, kRepeatedHourTitle, message + std::string(kRepeatedHourQuestion))
                ? RepeatedHour::kSummer
                : RepeatedHour::kStandard;
    }
    panel_->SetRepeatedHour(request.repeatedHour);
}

bool MainWindow::CastRequest(const TChartRequest& request) {
    InterfaceScript::KeepUserTexts({request.name, request.placeText});
    const TChartRequest shown = record_.request;
    const bool hadChart = chartValid_;
    record_.request = request;
    if (CastCurrentRecord()) return true;
    // The panel keeps what was typed, to be mended; the chart on show stays the case's chart,
    // so zoom, save and the annual picker go on working on what the user sees.
    record_.request = shown;
    if (hadChart) CastCurrentRecord();
    return false;
}

bool MainWindow::CastCurrentRecord() {
    // Settings changed in their dialogs count from the next cast on.
    if (!chart_->Cast(record_.request, LoadSettingsFile(DataPath(root_, "dat/set.ini")))) {
        SetChartValid(false);
        chartPage_->ShowBoundaryNotice(QString());
        ShowError(this, chart_->lastError());
        return false;
    }
    SetChartValid(true);
    const int window = chart_->Settings().iBoundaryMinutes;
    chartPage_->ShowBoundaryNotice(Q(BoundaryNotice(chart_->FindBoundaries(window), window)));
    pages_->setCurrentWidget(chartPage_);
    view_->NatalCast();
    if (chart_->DefaultAnnualMoment(LocalClockNow())) chart_->CastChosenAnnualChart();
    view_->AnnualCast();
    view_->ShowChart(0, chartPage_->ViewStyle());
    RedrawChart();
    // Centred once the image has its size, which a zoom changes.
    CentreChartImage();
    sheetPage_->DrawSheet(PixelRatio());
    timelinePage_->DrawTimeline(PixelRatio(), ShownCaseEvents());
    emit CloseAnnualPicker();
    return true;
}

void MainWindow::RedrawChart() {
    const double pageSize = analysis_->font().pointSizeF();
    {
        TextDocumentSink sink(*analysis_->document());
        const ScriptTexts texts(CurrentTextScript(), InterfaceScript::UserTexts());
        ScriptRichTextSink page(sink, texts);
        chartPage_->ShowDrawing(PixelRatio(),
                                [&](Canvas& canvas) { view_->Draw(canvas, page, pageSize); });
    }
    analysis_->moveCursor(QTextCursor::Start);
}

void MainWindow::RenderPictures() {
    if (!chartValid_) return;
    chartPage_->RenderChart(PixelRatio());
    sheetPage_->DrawSheet(PixelRatio());
    timelinePage_->Redraw(PixelRatio());
}

void MainWindow::ShowCastAnnualChart() {
    view_->AnnualCast();
    view_->ShowChart(1, chartPage_->ViewStyle());
    pages_->setCurrentWidget(chartPage_);
    RedrawChart();
}

std::vector<TCaseEvent> MainWindow::ShownCaseEvents() {
    std::vector<TCaseEvent> events;
    if (!storedCaseMode_ || !ShownBirthIsStored()) return events;
    if (!store_.ReadCaseEvents(currentId_, events)) {
        ShowError(this, store_.GetLastError());
        events.clear();
    }
    return events;
}

// The year's annual chart through the picker's grid, as a moment chosen in the picker is cast;
// an open picker would show the moment it had, so it closes.
void MainWindow::CastYearAnnualChart(int year) {
    if (!chart_->SetAnnualMoment(AnnualMomentOfYear(*chart_, year)) ||
        !chart_->CastChosenAnnualChart()) {
        ShowError(this, chart_->lastError());
        return;
    }
    emit CloseAnnualPicker();
    ShowCastAnnualChart();
}

// The chart on show stays the first person: the panel's entry is read as the second one only.
void MainWindow::PairFromPanel() {
    std::optional<TChartRequest> typed = ReadPanel(true);
    if (!typed) return;
    ChooseRepeatedHour(*typed);
    ShowPairChart(*typed);
}

bool MainWindow::ShowPairChart(const TChartRequest& second) {
    if (!chartValid_) {
        ShowNotice(this, kCastFirst.text);
        return false;
    }
    if (!pairChart_) pairChart_ = std::make_unique<CZxChina>(metrics_);
    if (!pairChart_->Cast(second, chart_->Configuration())) {
        ShowError(this, "第二人：" + pairChart_->lastError());
        return false;
    }
    if (!chart_->CastPairChart(*pairChart_)) {
        ShowError(this, chart_->lastError());
        return false;
    }
    view_->ShowChart(static_cast<int>(ChartKind::kPair), chartPage_->ViewStyle());
    pages_->setCurrentWidget(chartPage_);
    RedrawChart();
    return true;
}

void MainWindow::CentreChartImage() { chartPage_->Scroll().CentreImage(); }

void MainWindow::AskToSaveChangedComment() {
    if (storedCaseMode_ && comment_->document()->isModified() &&
        AskYesNo(this, "提示", kCommentChangedQuestion)) {
        emit SaveCaseRequested();
    }
}

void MainWindow::NewCase() {
    if (!AskYesNo(this, kNewCaseTitle, kNewCaseQuestion)) return;
    AskToSaveChangedComment();
    chartPage_->Scroll().Picture().PaintWhite();
    analysis_->clear();
    storedCaseMode_ = false;
    ShowEventsOfCase();
    comment_->setPlainText(Q(kDefaultRemark));
    comment_->document()->setModified(false);
    SetChartValid(false);
    SetSaveButton(false);
}

void MainWindow::Zoom(int delta) {
    IniFile settingsOfZoom(DataPath(root_, "dat/set.ini"));
    const ZoomResult result =
        chartValid_ ? view_->Zoom(delta, settingsOfZoom) : ZoomResult{false, kNoCorrectChart, {}};
    if (result.notice) {
        ShowMessage(this, result.notice->title, result.notice->text, MessageIcon::kInformation);
        return;
    }
    if (!result.error.empty()) ShowError(this, result.error);
    // The chart on show is drawn again at the new size, whatever the panel holds meanwhile.
    if (result.recast) CastCurrentRecord();
}

void MainWindow::SettleBeforeEnd(bool casesKept) {
    if (casesKept) AskToSaveChangedComment();
    SaveWindowSettings();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (tree_->Loading()) {
        if (!AskYesNo(this, kStopLoadingTitle, kStopLoadingQuestion)) {
            ShowNotice(this, kWaitForLoading);
            event->ignore();
            return;
        }
        tree_->StopLoading();
    }
    if (!AskYesNo(this, kCloseTitle, kCloseQuestion)) {
        event->ignore();
        return;
    }
    AskToSaveChangedComment();
    SaveWindowSettings();
    emit CloseAnnualPicker();
    event->accept();
}

}  // namespace tavrel
