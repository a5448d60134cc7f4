/*
 * Runs the main window. The constructor builds the regions and menus, reads the stored window
 * settings and connects the panel, the chart page, the menus and the tool windows; the case store
 * is opened on the first show. A cast goes from the panel through ReadPanel and ChooseRepeatedHour
 * into CastRequest, which casts a fresh CZxChina and, only on success, replaces chart_ and
 * record_.request; ShowNewCast then redraws every page. chartValid_ gates the report, zoom, the
 * annual picker, the pair chart and the picture redraws. Closing asks for confirmation, offers to
 * save the comment, writes the settings and closes the picker.
 */
#include "main/main_window.h"
#include "qt/qt_text.h"

#include <algorithm>
#include <tuple>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QWindow>

#include "cases/case_events_pane.h"
#include "cases/case_tree_view.h"
#include "chart/load_settings.h"
#include "chart_view/annual_picker_window.h"
#include "chart_view/chart_page.h"
#include "chart_view/scroll_image.h"
#include "main/analysis_page_settings.h"
#include "main/cast_entry.h"
#include "main/input_panel.h"
#include "main/program_dialogs.h"
#include "main/report_dialog.h"
#include "main/sheet_page.h"
#include "main/skin_menu.h"
#include "main/timeline_page.h"
#include "places/coordinate_notation.h"
#include "places/place_file.h"
#include "platform/script_rich_text_sink.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"
#include "qt/qt_canvas.h"
#include "qt/screen_fit.h"
#include "qt/text_document_sink.h"
#include "tavrel/version.h"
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
    chart_ = std::make_unique<CZxChina>();
    view_ = std::make_unique<ChartView>(
        *chart_, metrics_, StoredChartFontSize(IniFile(DataPath(root_, "dat/set.ini"))));
    // Order matters from here on. The regions need the chart and the view. The menus need the page
    // and skin menus. LoadWindowSettings needs the regions and the view to size a first window.
    // cases_ must exist before ConnectCaseCommands connects to it.
    regions_ = BuildMainRegions(*this, *chart_, *view_, store_, settingsFile_,
                                DataPath(root_, kPlaceFilePath));
    pageMenu_ = new AnalysisPageMenu(*regions_.analysis, this);
    skins_ = new SkinMenu(DataPath(root_, "skins"), this);
    menus_ = BuildMainMenus(*this, *pageMenu_, *skins_);
    LoadWindowSettings();
    ConnectCommands();
    cases_ = new CaseCommands(*this, regions_, menus_);
    ConnectCaseCommands();
    ConnectWindows();
    // The layout's minimum size is settled before the platform window exists.
    layout()->activate();
}

MainWindow::~MainWindow() = default;

void MainWindow::LoadWindowSettings() {
    // The panel shows the clock's date before the settings are read. The settings restore the
    // place but not the date.
    regions_.panel->SetDate(LocalClockNow());
    settings_ = ReadWindowSettings(settingsFile_);
    const IniFile placeFile(DataPath(root_, kPlaceFilePath));
    const PlaceState place = RestorePlaceState(settingsFile_, placeFile);
    regions_.panel->RestorePlace(place);
    // record_.request takes the restored place. SaveWindowSettings therefore writes it back even
    // if nothing is cast, and ReadPanel starts each new request from it.
    record_.request.provinceIndex = static_cast<std::int16_t>(place.province);
    record_.request.cityIndex = static_cast<std::int16_t>(place.city);
    record_.request.placeText = place.placeText;
    record_.request.longitude = place.longitude;
    record_.request.latitude = place.latitude;

    // The fonts first: the stored size is the size the scaled window had, and a first start
    // measures the scaled controls.
    fonts_.ScaleForm(*this, {QStringLiteral("Img"), QStringLiteral("ImgBaZiPan")});

    if (settings_.geometryStored) {
        move(settings_.geometry.left, settings_.geometry.top);
        resize(settings_.geometry.width, settings_.geometry.height);
    } else {
        // A first start: 400 × 400 cannot show a chart, so the window takes the size of the
        // chart page at the chart font, as far as the screen allows.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // On a first start the stored left and top are offsets from the corner of the available
        // screen area, not absolute positions.
        move(screen.left() + settings_.geometry.left, screen.top() + settings_.geometry.top);
        resize(FirstStartSize());
    }

    regions_.tree->SetArrangement(settings_.treeShowStyle, settings_.treeSort);
    pageMenu_->Apply({settings_.pageFontName, settings_.pageFontSize, settings_.pageColour});
    skins_->BuildSkinMenu(ReadSkinSettings(settingsFile_));

    // The stored state is applied after the move and resize, so a window restored from maximised
    // returns to the stored normal geometry.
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

// Width is tree + image + 6 + scroll bar + 40 + panel width. Height is menu bar + tab bar +
// chart-page bar + image + 6 + scroll bar + 40 + comment row. For example, tree 200, image 600 and
// scroll bar 17 give 200+600+6+17+40+120 = 983. The result is cut to the screen less 40 each way,
// then raised to the window's minimum size hint.
QSize MainWindow::FirstStartSize() const {
    const DiskGeometry& g = view_->State().geometry;
    const int bar =
        regions_.chartPage->findChild<QWidget*>(QStringLiteral("PanMenu"))->sizeHint().height();
    // The vertical bar's hinted width also serves as the horizontal bar's height in the height
    // sum.
    const int scrollBar = regions_.chartPage->Scroll().verticalScrollBar()->sizeHint().width();
    const int width =
        settings_.treeWidth + g.imageWidth + 6 + scrollBar + kFrameAllowance + kInputPanelWidth;
    const int height = menuBar()->sizeHint().height() +
                       regions_.pages->tabBar()->sizeHint().height() + bar + g.imageHeight + 6 +
                       scrollBar + kFrameAllowance + CommentRowHeight();
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size() -
                         QSize(kFrameAllowance, kFrameAllowance);
    return QSize(width, height).boundedTo(screen).expandedTo(minimumSizeHint());
}

int MainWindow::CommentRowHeight() const {
    // A height the user has set is used as stored, even where it is below what the events pane
    // asks for.
    if (settings_.commentHeightStored) return settings_.commentHeight;
    // Until the user sets its height, the row below the pages lists a few events of a case.
    return std::max(settings_.commentHeight, regions_.events->HeightForRows(kEventRowsShown));
}

// The setup below runs on the first show only. Later shows, such as after a minimise, only reach
// the base class.
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    skins_->SwitchOnChosenSkin();
    // On a screen of another pixel density the pictures are drawn again at its density.
    connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::RenderPictures);
    // The splitters get their stored sizes once the window has its own.
    const int treeTotal = regions_.treeSplitter->width();
    // For example, a 1000-pixel splitter and a stored tree width of 200 give sizes 200 and 800.
    // std::max keeps the second size at least 1 when the stored width exceeds the splitter.
    regions_.treeSplitter->setSizes(
        {settings_.treeWidth, std::max(1, treeTotal - settings_.treeWidth)});
    const int pageTotal = regions_.pageSplitter->height();
    const int commentHeight = CommentRowHeight();
    regions_.pageSplitter->setSizes({std::max(1, pageTotal - commentHeight), commentHeight});
    // The store is opened last, after the skin is on and the splitters have their sizes.
    cases_->OpenStore();
}

// Geometry is stored only in the normal state. A window closed maximised or minimised keeps its
// last normal position and size for the next start.
void MainWindow::SaveWindowSettings() {
    if (isMaximized()) {
        settings_.state = StoredWindowState::kMaximised;
    } else if (isMinimized()) {
        settings_.state = StoredWindowState::kMinimised;
    } else {
        settings_.state = StoredWindowState::kNormal;
        settings_.geometry = {x(), y(), width(), height()};
    }
    settings_.treeWidth = regions_.tree->width();
    settings_.treeShowStyle = regions_.tree->TreeViewKind();
    settings_.treeSort = regions_.tree->Order();
    settings_.commentHeight = regions_.comment->height();
    settings_.pageFontName = pageMenu_->Settings().fontName;
    settings_.pageFontSize = pageMenu_->Settings().fontSize;
    settings_.pageColour = pageMenu_->Settings().background;
    // The place comes from the request on show, not from the panel. A place typed but never cast,
    // or never taken by TakePanelEdits, is not stored.
    settings_.place = {record_.request.provinceIndex, record_.request.cityIndex,
                       record_.request.placeText, record_.request.longitude,
                       record_.request.latitude};
    WriteWindowSettings(settingsFile_, settings_);
}

void MainWindow::ConnectCommands() {
    connect(regions_.panel, &InputPanel::CastClicked, this, &MainWindow::CastCommand);
    connect(regions_.panel, &InputPanel::PairClicked, this, &MainWindow::PairFromPanel);
    connect(regions_.panel, &InputPanel::NewCaseClicked, this, &MainWindow::NewCase);
    connect(regions_.panel, &InputPanel::AnnualTimeClicked, this, [this] {
        // The annual picker needs a cast chart. Without one, a notice is shown and nothing opens.
        if (!chartValid_) {
            ShowNotice(this, kCastAnnualFirst);
            return;
        }
        emit AnnualPickerRequested();
    });
    connect(regions_.chartPage, &ChartPage::RedrawRequested, this, &MainWindow::RedrawChart);
    // Choosing a chart kind brings the chart page to the front and redraws the chart on show;
    // nothing is cast again.
    connect(regions_.chartPage, &ChartPage::KindChosen, this, [this] {
        regions_.pages->setCurrentWidget(regions_.chartPage);
        RedrawChart();
    });
    connect(regions_.chartPage, &ChartPage::AspectAngleRequested, this,
            &MainWindow::AspectAngleRequested);
    connect(menus_.exit, &QAction::triggered, this, &QWidget::close);

    // 放大星图/缩小星图 with Ctrl+D/Ctrl+X on the chart page; the standard zoom keys everywhere.
    regions_.chartPage->addAction(menus_.zoomIn);
    regions_.chartPage->addAction(menus_.zoomOut);
    connect(menus_.zoomIn, &QAction::triggered, this, [this] { Zoom(+1); });
    connect(menus_.zoomOut, &QAction::triggered, this, [this] { Zoom(-1); });
    // Two window-wide actions add the standard zoom keys: Ctrl+= and the platform ZoomIn give +1,
    // and the platform ZoomOut gives -1. Both call Zoom, as the menu items do.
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
        // The delta is copied into the lambda because the loop's structured binding does not
        // outlive the loop.
        connect(action, &QAction::triggered, this, [this, d = delta] { Zoom(d); });
    }
}

void MainWindow::ConnectCaseCommands() {
    connect(regions_.panel, &InputPanel::SaveClicked, cases_, &CaseCommands::SaveCase);
    connect(menus_.saveCase, &QAction::triggered, cases_, &CaseCommands::SaveCase);
    CaseTreeView* tree = regions_.tree;
    connect(tree, &CaseTreeView::CaptionChanged, this, [this](const QString& caption) {
        // An empty caption falls back to the program title.
        setWindowTitle(caption.isEmpty() ? QString::fromUtf8(kApplicationTitle) : caption);
    });
    // While the tree is loading, the view is told so, and it is told again when loading ends.
    connect(tree, &CaseTreeView::BusyChanged, this, [this](bool busy) { view_->SetLoading(busy); });
    connect(tree, &CaseTreeView::StoreFailed, this,
            [this](const QString& error) { ShowError(this, error.toStdString()); });
}

void MainWindow::ConnectWindows() {
    // Neither ToolWindows nor the ProgramDialogs made below is kept in a member. The connections
    // made here are how the window reaches them.
    auto* tools = new ToolWindows(*this, fonts_);
    connect(menus_.calendar, &QAction::triggered, tools, &ToolWindows::OpenCalendar);
    connect(menus_.pillarSearch, &QAction::triggered, tools, &ToolWindows::OpenPillarSearch);
    connect(menus_.research, &QAction::triggered, tools, &ToolWindows::OpenResearch);
    connect(menus_.chartSettings, &QAction::triggered, tools, &ToolWindows::OpenChartSettings);
    connect(this, &MainWindow::AspectAngleRequested, tools, &ToolWindows::OpenAngleView);
    connect(this, &MainWindow::AnnualPickerRequested, this, &MainWindow::OpenAnnualPicker);
    // Resetting the pointer destroys the picker. The next OpenAnnualPicker makes a new one.
    connect(this, &MainWindow::CloseAnnualPicker, this, [this] { picker_.reset(); });
    connect(regions_.timelinePage, &TimelinePage::YearChosen, this,
            &MainWindow::CastYearAnnualChart);
    connect(regions_.events, &CaseEventsPane::EventsChanged, this, [this] {
        // The timeline is redrawn from the events of the case on show, and only while a chart is
        // valid.
        if (chartValid_)
            regions_.timelinePage->DrawTimeline(PixelRatio(), cases_->ShownCaseEvents());
    });
    connect(regions_.events, &CaseEventsPane::RectifyRequested, tools,
            &ToolWindows::OpenRectification);
    connect(menus_.exportReport, &QAction::triggered, this, &MainWindow::OpenReportDialog);
    connect(skins_, &SkinMenu::SettingsChanged, this, [this] {
        WriteSkinSettings(settingsFile_, skins_->Settings());
        // The stored-case mark takes a colour that reads on the new skin's button.
        cases_->RestyleSaveButton();
        // The chart on show as it is, drawn again under the new skin.
        RenderPictures();
    });
    new ProgramDialogs(*this, menus_, *regions_.panel, settingsFile_,
                       DataPath(root_, kPlaceFilePath), fonts_);
}

void MainWindow::OpenReportDialog() {
    // Returns at once when no chart is cast; the menu item is also disabled then.
    if (!chartValid_) return;
    const ChartDrawState& state = view_->State();
    // The rectification is of the stored case on show, whose events the pane lists.
    const ReportAvailability available{chart_->chartKind() == 1, true,
                                       !cases_->ShownCaseEvents().empty()};
    // The builder runs when the dialog asks for a report. It copies the sections, the view's natal
    // and annual styles, the chart font size and the case's events, and rectifies only when that
    // section was chosen. The dialog deletes itself when closed.
    auto* dialog = new ReportDialog(
        settingsFile_, available,
        [this, &state](const std::vector<ReportSection>& sections) {
            ReportRequest request;
            request.sections = sections;
            request.natalStyle = state.viewStyle[static_cast<std::size_t>(ChartKind::kNatal)];
            request.annualStyle = state.viewStyle[static_cast<std::size_t>(ChartKind::kAnnual)];
            request.chartFontSize = state.geometry.fontSize;
            request.made = LocalClockNow();
            request.events = cases_->ShownCaseEvents();
            if (std::find(sections.begin(), sections.end(), ReportSection::kRectification) !=
                sections.end()) {
                RectifyForReport(request);
            }
            return BuildReport(*chart_, metrics_, request);
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void MainWindow::RectifyForReport(ReportRequest& request) const {
    // The rules file and set.ini are read at each call, so every report follows the settings of
    // that moment.
    request.rectification = DefaultRectification(
        DataPath(root_, kRectificationRulesFile), LoadSettingsFile(DataPath(root_, "dat/set.ini")),
        chart_->Request(), request.events, request.rectificationProblem);
}

void MainWindow::OpenAnnualPicker() {
    // The picker is made once and kept. Each open places it at the image point the chart geometry
    // gives, mapped to screen coordinates.
    if (!picker_) {
        picker_ = std::make_unique<AnnualPickerWindow>(*chart_, this);
        connect(picker_.get(), &AnnualPickerWindow::AnnualChartCast, this,
                &MainWindow::ShowCastAnnualChart);
    }
    QWidget& image = regions_.chartPage->Scroll().Picture();
    picker_->Open(image.mapToGlobal(
        regions_.chartPage->ToPicture(PickerImagePoint(view_->State().geometry))));
}

void MainWindow::SetChartValid(bool valid) {
    // One switch for everything that depends on a cast: the report item, the chart and sheet
    // pages, and the timeline, which is cleared when the chart becomes invalid.
    chartValid_ = valid;
    menus_.exportReport->setEnabled(valid);
    regions_.chartPage->SetChartValid(valid);
    regions_.sheetPage->SetChartValid(valid);
    if (!valid) regions_.timelinePage->Clear();
}

double MainWindow::PixelRatio() const { return devicePixelRatioF(); }

std::string MainWindow::TakeNameFromPanel() {
    // The name is cleaned in place and written back to the panel, so the panel shows what will be
    // used. Any message from the cleaning is shown as a notice.
    std::string name = regions_.panel->NameText().toStdString();
    const std::string_view message = CleanEntryName(name);
    if (!message.empty()) ShowNotice(this, message);
    regions_.panel->SetNameText(Q(name));
    return name;
}

std::optional<TChartRequest> MainWindow::ReadPanel(bool report) {
    // The year is checked first, then the coordinates, stopping at the first failure. `report`
    // decides whether the failure is shown and whether the year field gets the focus.
    const std::optional<int> year = CheckYearText(regions_.panel->YearText().toStdString());
    if (!year) {
        if (report) {
            ShowMessage(this, kYearErrorTitle, kYearErrorMessage, MessageIcon::kWarning);
            regions_.panel->FocusYear();
        }
        return std::nullopt;
    }
    const CoordinateReading place = ReadCoordinates(regions_.panel->LongitudeText().toStdString(),
                                                    regions_.panel->LatitudeText().toStdString());
    if (!place.ok) {
        if (report) ShowMessage(this, place.caption, place.message, MessageIcon::kError);
        return std::nullopt;
    }
    // The request starts from the one on show, so fields the panel does not fill keep their
    // values. The repeated-hour choice is one of them, and ChooseRepeatedHour drops it if the
    // reading has changed.
    TChartRequest request = record_.request;
    request.longitude = place.longitude;
    request.latitude = place.latitude;
    regions_.panel->FillRequest(request, *year);
    return request;
}

bool MainWindow::TakePanelEdits() {
    TakeNameFromPanel();
    const std::optional<TChartRequest> typed = ReadPanel(false);
    // When the same birth is typed, only the name and the place labels are taken into the shown
    // request, with no new cast. Any other entry, or one that cannot be read, asks first; the
    // result is true only if the user agrees and the cast then succeeds.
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

TDateRec MainWindow::EnteredDate() const { return regions_.panel->UpDownDate(); }

bool MainWindow::EnteredMale() const { return regions_.panel->Male(); }

bool MainWindow::CastMoment(const PanelMoment& moment) {
    // The sex is set only when the moment carries one; otherwise the panel's sex stays.
    if (moment.male) regions_.panel->SetMale(*moment.male);
    regions_.panel->ShowSolarMoment(moment.date, moment.yearText);
    return CastCommand();
}

bool MainWindow::CastTrialBirth(const TChartRequest& birth, const std::vector<TCaseEvent>& events) {
    regions_.panel->ShowRequest(birth);
    if (!CastRequest(birth)) return false;
    // The cast left the stored case's events off, as its birth is another; the trial is of
    // just these events.
    regions_.timelinePage->DrawTimeline(PixelRatio(), events);
    return true;
}

void MainWindow::ViewCase(std::int32_t id) { cases_->ViewCase(id); }

void MainWindow::ShowSearchResults(const std::vector<std::int32_t>& ids) {
    cases_->ShowSearchResults(ids);
}

void MainWindow::SaveCase() { cases_->SaveCase(); }

void MainWindow::ShowStatus(const QString& text) { statusBar()->showMessage(text); }

bool MainWindow::CastCommand() {
    TakeNameFromPanel();
    std::optional<TChartRequest> typed = ReadPanel(true);
    if (!typed) return false;
    // The year up-down follows the typed year before the cast, even if the cast then fails.
    regions_.panel->SetYearUpDown(typed->year);
    ChooseRepeatedHour(*typed);
    return CastRequest(*typed);
}

// A choice made for another clock reading says nothing about this one; a reading that happened
// twice is asked about, never guessed.
void MainWindow::ChooseRepeatedHour(TChartRequest& request) {
    const auto reading = [](const TChartRequest& r) {
        return std::tie(r.year, r.month, r.day, r.hour, r.minute, r.isLunar, r.isLeapMonth, r.tz);
    };
    // The reading compared is date, time, calendar, leap month and zone. A change in any of them
    // drops the earlier choice; a change of name or place keeps it.
    if (reading(request) != reading(record_.request)) {
        request.repeatedHour = RepeatedHour::kUnchosen;
    }
    MYiDateEx calendar;
    std::string message;
    if (ClockIsRepeated(request, calendar, message)) {
        // Yes means the summer-time reading and No the standard one. The panel is then shown the
        // choice, which is unchosen when the clock is not repeated.
        request.repeatedHour =
            AskYesNo(this, kRepeatedHourTitle, message + std::string(kRepeatedHourQuestion))
                ? RepeatedHour::kSummer
                : RepeatedHour::kStandard;
    }
    regions_.panel->SetRepeatedHour(request.repeatedHour);
}

bool MainWindow::CastNatal(const TChartRequest& request) {
    // Settings changed in their dialogs count from the next cast on.
    auto cast = std::make_unique<CZxChina>();
    // chart_ is replaced only when the fresh chart casts, so a failed cast leaves the chart on
    // show untouched.
    if (!cast->Cast(request, LoadSettingsFile(DataPath(root_, "dat/set.ini")))) {
        ShowError(this, cast->lastError());
        return false;
    }
    *chart_ = std::move(*cast);
    return true;
}

bool MainWindow::CastRequest(const TChartRequest& request) {
    // The panel keeps what was typed, to be mended; the chart on show stays as it was, with its
    // kind, second person and annual moment, so zoom, save and the annual picker go on working
    // on what the user sees.
    if (!CastNatal(request)) return false;
    record_.request = request;
    ShowNewCast();
    return true;
}

bool MainWindow::CastCurrentRecord() {
    // Casts the stored record. Unlike CastRequest, a failure marks the chart invalid and clears
    // the boundary notice.
    if (!CastNatal(record_.request)) {
        SetChartValid(false);
        regions_.chartPage->ShowBoundaryNotice(QString());
        return false;
    }
    ShowNewCast();
    return true;
}

void MainWindow::ShowNewCast() {
    SetChartValid(true);
    // The same minute window is used both to find the boundaries and to word the notice.
    const int window = chart_->Settings().iBoundaryMinutes;
    regions_.chartPage->ShowBoundaryNotice(
        Ui(Q(BoundaryNotice(chart_->FindBoundaries(window), window))));
    regions_.pages->setCurrentWidget(regions_.chartPage);
    view_->NatalCast();
    // An annual chart for the present moment is cast only when a default moment is found. The
    // view's annual state is taken up either way, and chart 0, the natal one, is shown.
    if (chart_->DefaultAnnualMoment(LocalClockNow())) chart_->CastChosenAnnualChart();
    view_->AnnualCast();
    view_->ShowChart(0, regions_.chartPage->ViewStyle());
    RedrawChart();
    // Centred once the image has its size, which a zoom changes.
    CentreChartImage();
    regions_.sheetPage->DrawSheet(PixelRatio());
    // The events pane takes up the chart on show, and its EventsChanged draws the timeline.
    cases_->FollowCast();
    // An open picker would keep the old chart's moment, so it closes.
    emit CloseAnnualPicker();
}

void MainWindow::RedrawChart() {
    const double pageSize = regions_.analysis->font().pointSizeF();
    {
        TextDocumentSink sink(*regions_.analysis->document());
        const ScriptTexts texts(CurrentTextScript());
        ScriptRichTextSink page(sink, texts);
        regions_.chartPage->ShowDrawing(
            PixelRatio(), [&](Canvas& canvas) { view_->Draw(canvas, page, pageSize); });
    }
    regions_.analysis->moveCursor(QTextCursor::Start);
}

void MainWindow::RenderPictures() {
    // Redraws the pictures at the current pixel ratio without casting again. It does nothing while
    // no chart is valid.
    if (!chartValid_) return;
    regions_.chartPage->RenderChart(PixelRatio());
    regions_.sheetPage->DrawSheet(PixelRatio());
    regions_.timelinePage->Redraw(PixelRatio());
}

void MainWindow::ShowCastAnnualChart() {
    // Shows chart 1, the view's annual chart, on the chart page, after a cast from the picker or
    // from CastYearAnnualChart.
    view_->AnnualCast();
    view_->ShowChart(1, regions_.chartPage->ViewStyle());
    regions_.pages->setCurrentWidget(regions_.chartPage);
    RedrawChart();
}

// The year's annual chart through the picker's grid, as a moment chosen in the picker is cast;
// an open picker would show the moment it had, so it closes.
void MainWindow::CastYearAnnualChart(int year) {
    // If the moment cannot be set, no cast is tried. Either failure shows chart_'s last error and
    // leaves the page as it was.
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
    // Unlike CastCommand, this neither cleans the name nor moves the year up-down.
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
    // The second chart is made once and reused. It casts with the first chart's configuration, so
    // both follow the same settings.
    if (!pairChart_) pairChart_ = std::make_unique<CZxChina>();
    if (!pairChart_->Cast(second, chart_->Configuration())) {
        ShowError(this, "第二人：" + pairChart_->lastError());
        return false;
    }
    if (!chart_->CastPairChart(*pairChart_)) {
        ShowError(this, chart_->lastError());
        return false;
    }
    view_->ShowChart(static_cast<int>(ChartKind::kPair), regions_.chartPage->ViewStyle());
    regions_.pages->setCurrentWidget(regions_.chartPage);
    RedrawChart();
    return true;
}

void MainWindow::CentreChartImage() { regions_.chartPage->Scroll().CentreImage(); }

void MainWindow::NewCase() {
    // After the user confirms, the comment is offered for saving before anything is cleared. The
    // image is then painted white, and the notice, the analysis, the panel entry and the case are
    // emptied, with the chart marked invalid.
    if (!AskYesNo(this, kNewCaseTitle, kNewCaseQuestion)) return;
    cases_->OfferToSaveChangedComment();
    regions_.chartPage->Scroll().Picture().PaintWhite();
    regions_.chartPage->ShowBoundaryNotice(QString());
    regions_.analysis->clear();
    regions_.panel->ClearEntry();
    cases_->ClearCase();
    SetChartValid(false);
}

void MainWindow::Zoom(int delta) {
    // set.ini is opened again on each zoom, so a zoom uses the settings of that moment.
    IniFile settingsOfZoom(DataPath(root_, "dat/set.ini"));
    const ZoomResult result =
        chartValid_ ? view_->Zoom(delta, settingsOfZoom) : ZoomResult{false, kNoCorrectChart, {}};
    // A notice, such as the one for no valid chart, ends the zoom. An error is shown, and the
    // chart is still redrawn if the size changed.
    if (result.notice) {
        ShowMessage(this, result.notice->title, result.notice->text, MessageIcon::kInformation);
        return;
    }
    if (!result.error.empty()) ShowError(this, result.error);
    if (!result.resized) return;
    // The chart on show, of whatever kind, with its second person, annual moment and
    // selections, is drawn again at the new size; nothing is cast again.
    RedrawChart();
    CentreChartImage();
}

void MainWindow::FollowStore() { cases_->FollowStore(); }

void MainWindow::SettleBeforeEnd(bool casesKept) {
    // The comment is offered for saving only when cases are kept. The window settings are saved
    // either way.
    if (casesKept) cases_->OfferToSaveChangedComment();
    SaveWindowSettings();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A running load must be stopped first. Declining keeps the window open with a notice to wait.
    // Once the close is confirmed, the comment is offered for saving, the settings are written and
    // the picker is closed, in that order.
    if (regions_.tree->Loading()) {
        if (!AskYesNo(this, kStopLoadingTitle, kStopLoadingQuestion)) {
            ShowNotice(this, kWaitForLoading);
            event->ignore();
            return;
        }
        regions_.tree->StopLoading();
    }
    if (!AskYesNo(this, kCloseTitle, kCloseQuestion)) {
        event->ignore();
        return;
    }
    cases_->OfferToSaveChangedComment();
    SaveWindowSettings();
    emit CloseAnnualPicker();
    event->accept();
}

}  // namespace tavrel
