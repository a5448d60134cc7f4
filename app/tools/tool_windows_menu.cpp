/*
 * Connects the main window's menu actions and its aspect-angle request to a ToolWindows object
 * owned by the window. This ToolWindows works on MainWindow directly. It finds the input panel's
 * widgets by object name to read and set the year text, the sex and the options, then calls
 * CastCommand. The calendar and the research window are held in QPointers, which clear when their
 * window is deleted, so one of each is reused while it is open. The pillars searched last are kept
 * to preset the next search.
 */
#include "tools/tool_windows_menu.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <array>
#include <cstdint>

#include "main/input_panel.h"
#include "main/main_window.h"
#include "platform/data_root.h"
#include "qt/after_accept.h"
#include "qt/message_seam.h"
#include "qt/ui_font.h"
#include "tools/case_research_window.h"
#include "tools/chart_settings_dialog.h"
#include "tools/perpetual_calendar_window.h"
#include "tools/pillar_search_window.h"
#include "tools/xiang_angle_window.h"

namespace tavrel {

namespace {

// What the tool windows keep between uses: the calendar on show and the pillars searched last.
class ToolWindows final : public QObject {
  public:
    ToolWindows(MainWindow& window, MUiFont& fonts)
        : QObject(&window), window_(window), fonts_(fonts) {}

    void OpenCalendar();
    void OpenPillarSearch();
    void OpenChartSettings();
    void OpenAngleView();
    void OpenResearch();

  private:
    template <typename T>
    T* PanelChild(const char* name) {
        return window_.Panel().findChild<T*>(QString::fromLatin1(name));
    }
    // The panel shows a solar Beijing-time moment with the year as typed, then it is cast.
    void CastMoment(const TDateRec& date, const QString& yearText);

    MainWindow& window_;
    MUiFont& fonts_;
    QPointer<PerpetualCalendarWindow> calendar_;
    QPointer<CaseResearchWindow> research_;
    std::array<std::uint8_t, 4> lastSearchPillars_{};
};

void ToolWindows::CastMoment(const TDateRec& date, const QString& yearText) {
    // SetDate runs first and the year line is written after it. The panel therefore holds the year
    // text as given when CastCommand reads it. The radio and the checkbox are likewise set before
    // the cast.
    window_.Panel().SetDate(date);
    PanelChild<QLineEdit>("EdtYear")->setText(yearText);
    PanelChild<QRadioButton>("Rdogl")->setChecked(true);
    PanelChild<QCheckBox>("Chkrun")->setChecked(false);
    window_.CastCommand();
}

void ToolWindows::OpenCalendar() {
    if (calendar_ == nullptr) {
        // With WA_DeleteOnClose the calendar is freed on close and calendar_ reads null. The next
        // call then builds and connects a new calendar, so the signal is connected once per
        // calendar.
        calendar_ = new PerpetualCalendarWindow(fonts_, &window_);
        calendar_->setAttribute(Qt::WA_DeleteOnClose);
        connect(calendar_, &PerpetualCalendarWindow::CastRequested, this,
                [this](const QString& year, int month, int day, int hour, int minute) {
                    // toInt gives 0 when the year text is not a number; the text itself is still
                    // shown as typed.
                    const TDateRec date{static_cast<int16_t>(year.toInt()),
                                        static_cast<int16_t>(month), static_cast<int16_t>(day),
                                        static_cast<int16_t>(hour), static_cast<int16_t>(minute)};
                    CastMoment(date, year);
                });
    }
    // The calendar opens at the date held in the panel's up-down fields, whether it was just built
    // or already open.
    const TDateRec entered = window_.Panel().UpDownDate();
    calendar_->Open({entered.year, entered.month, entered.day, entered.hour, entered.minute});
    calendar_->show();
    calendar_->activateWindow();
}

void ToolWindows::OpenPillarSearch() {
    auto* dialog = new PillarSearchDialog(fonts_, &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The search is preset to male exactly when Rdona is checked.
    dialog->Preset(lastSearchPillars_, PanelChild<QRadioButton>("Rdona")->isChecked());
    // The outer lambda reads the dialog. The found moment is captured by value in the returned
    // lambda, so the cast does not read the dialog.
    RunWhenAccepted(dialog, this, [this, dialog] {
        const FourPillars& pillars = dialog->SearchedPillars();
        for (std::size_t i = 0; i < pillars.size(); ++i) {
            lastSearchPillars_[i] = static_cast<std::uint8_t>(pillars[i]);
        }
        return [this, found = dialog->HandOver()] {
            // The found sex is set here because CastMoment leaves the sex radios as they are.
            PanelChild<QRadioButton>(found.male ? "Rdona" : "Rdonv")->setChecked(true);
            // The search yields a whole hour, so the minute is 0.
            const TDateRec date{static_cast<int16_t>(found.displayYear),
                                static_cast<int16_t>(found.month), static_cast<int16_t>(found.day),
                                static_cast<int16_t>(found.hour), 0};
            CastMoment(date, QString::number(found.displayYear));
        };
    });
    dialog->open();
}

void ToolWindows::OpenChartSettings() {
    auto* dialog = new ChartSettingsDialog(DataPath(window_.Root(), "dat/set.ini"), fonts_,
                                           fonts_.RecommendDelta(window_), &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ToolWindows::OpenAngleView() {
    // When the view gives a refusal, its title and text are shown as information and no window
    // opens.
    if (const auto refusal = window_.View().WindowRefusal()) {
        ShowMessage(&window_, refusal->title, refusal->text, MessageIcon::kInformation);
        return;
    }
    auto* angles =
        new AspectAngleWindow(window_.Chart(), window_.View().State().chartKind, fonts_, &window_);
    angles->setAttribute(Qt::WA_DeleteOnClose);
    angles->open();
}

void ToolWindows::OpenResearch() {
    if (research_ == nullptr) {
        research_ = new CaseResearchWindow(window_, fonts_, &window_);
        research_->setAttribute(Qt::WA_DeleteOnClose);
    }
    research_->show();
    research_->activateWindow();
}

}  // namespace

void ConnectToolWindows(MainWindow& window, MUiFont& fonts) {
    // The constructor parents tools to the window, so it is deleted with it. Each connection uses
    // tools as its context, so the connections end with it too.
    auto* tools = new ToolWindows(window, fonts);
    tools->setObjectName(QStringLiteral("ToolWindows"));
    const MainMenus& menus = window.Menus();
    QObject::connect(menus.calendar, &QAction::triggered, tools,
                     [tools] { tools->OpenCalendar(); });
    QObject::connect(menus.pillarSearch, &QAction::triggered, tools,
                     [tools] { tools->OpenPillarSearch(); });
    QObject::connect(menus.research, &QAction::triggered, tools,
                     [tools] { tools->OpenResearch(); });
    QObject::connect(menus.chartSettings, &QAction::triggered, tools,
                     [tools] { tools->OpenChartSettings(); });
    QObject::connect(&window, &MainWindow::AspectAngleRequested, tools,
                     [tools] { tools->OpenAngleView(); });
}

}  // namespace tavrel
