/*
 * Opens the workbench's tool windows, each parented to the workbench window and deleted when it is
 * closed. The calendar, research and rectification windows are held in QPointers, which clear
 * themselves when their window is deleted. A later call can therefore raise the open window or
 * build a new one. Moments chosen in the calendar or the pillar search go to the workbench's
 * CastMoment. The pillars searched last are kept to preset the next search.
 */
#include "tools/tool_windows.h"

#include <QWidget>

#include "platform/data_root.h"
#include "presentation/chart_view.h"
#include "qt/after_accept.h"
#include "qt/message_seam.h"
#include "qt/ui_font.h"
#include "shell/workbench.h"
#include "tools/case_research_window.h"
#include "tools/chart_settings_dialog.h"
#include "tools/perpetual_calendar_window.h"
#include "tools/pillar_search_window.h"
#include "tools/rectification_window.h"
#include "tools/xiang_angle_window.h"

namespace tavrel {

ToolWindows::ToolWindows(Workbench& bench, MUiFont& fonts)
    : QObject(&bench.Window()), bench_(bench), fonts_(fonts) {
    setObjectName(QStringLiteral("ToolWindows"));
}

void ToolWindows::OpenCalendar() {
    if (calendar_ == nullptr) {
        calendar_ = new PerpetualCalendarWindow(fonts_, &bench_.Window());
        // When it closes, calendar_ turns null, and the next call builds and connects a fresh
        // calendar. The signal is therefore connected once per calendar.
        calendar_->setAttribute(Qt::WA_DeleteOnClose);
        connect(calendar_, &PerpetualCalendarWindow::CastRequested, this,
                [this](const QString& year, int month, int day, int hour, int minute) {
                    // The year arrives as text; toInt gives 0 for text that is not a number. The
                    // text itself is passed on as the year shown. The third field is left empty,
                    // where the pillar search passes found.male.
                    const TDateRec date{static_cast<int16_t>(year.toInt()),
                                        static_cast<int16_t>(month), static_cast<int16_t>(day),
                                        static_cast<int16_t>(hour), static_cast<int16_t>(minute)};
                    bench_.CastMoment({date, year, std::nullopt});
                });
    }
    const TDateRec entered = bench_.EnteredDate();
    // Every opening moves the calendar to the date now entered, whether it was just built or
    // already open.
    calendar_->Open({entered.year, entered.month, entered.day, entered.hour, entered.minute});
    calendar_->show();
    // Not kept above the main window: a calendar behind it comes forward again.
    calendar_->raise();
    calendar_->activateWindow();
}

void ToolWindows::OpenPillarSearch() {
    auto* dialog = new PillarSearchDialog(fonts_, &bench_.Window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->Preset(lastSearchPillars_, bench_.EnteredMale());
    // The outer lambda reads the dialog. The found moment is captured by value in the lambda it
    // returns, so the cast does not read the dialog.
    RunWhenAccepted(dialog, this, [this, dialog] {
        const FourPillars& pillars = dialog->SearchedPillars();
        for (std::size_t i = 0; i < pillars.size(); ++i) {
            // These are stored as bytes so the next search opens preset to them.
            lastSearchPillars_[i] = static_cast<std::uint8_t>(pillars[i]);
        }
        return [this, found = dialog->HandOver()] {
            // The search yields a whole hour, so the minute is 0.
            const TDateRec date{static_cast<int16_t>(found.displayYear),
                                static_cast<int16_t>(found.month), static_cast<int16_t>(found.day),
                                static_cast<int16_t>(found.hour), 0};
            bench_.CastMoment({date, QString::number(found.displayYear), found.male});
        };
    });
    dialog->open();
}

void ToolWindows::OpenChartSettings() {
    QWidget& window = bench_.Window();
    auto* dialog = new ChartSettingsDialog(DataPath(bench_.Root(), "dat/set.ini"), fonts_,
                                           fonts_.RecommendDelta(window), &window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ToolWindows::OpenAngleView() {
    // When the view gives a refusal, its title and text are shown and no window opens.
    if (const auto refusal = bench_.View().WindowRefusal()) {
        ShowMessage(&bench_.Window(), refusal->title, refusal->text, MessageIcon::kInformation);
        return;
    }
    // The kind of chart on show picks the pair the table opens with.
    auto* angles = new AspectAngleWindow(bench_.Chart(), bench_.View().State().chartKind, fonts_,
                                         &bench_.Window());
    angles->setAttribute(Qt::WA_DeleteOnClose);
    angles->open();
}

void ToolWindows::OpenResearch() {
    if (research_ == nullptr) {
        research_ = new CaseResearchWindow(bench_, fonts_, &bench_.Window());
        research_->setAttribute(Qt::WA_DeleteOnClose);
    }
    research_->show();
    research_->raise();
    research_->activateWindow();
}

void ToolWindows::OpenRectification(std::int32_t id) {
    // A window of another case gives way: its scan would be of a birth no longer on show.
    if (rectification_ != nullptr && rectification_->CaseId() != id) {
        rectification_->close();
        // Deleted later: until then the pointer would still name it.
        rectification_ = nullptr;
    }
    if (rectification_ == nullptr) {
        rectification_ = new RectificationWindow(bench_, id, fonts_, &bench_.Window());
        rectification_->setAttribute(Qt::WA_DeleteOnClose);
    }
    rectification_->show();
    rectification_->raise();
    rectification_->activateWindow();
}

}  // namespace tavrel
