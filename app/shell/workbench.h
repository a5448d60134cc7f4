#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "astronomy/time_scales.h"
#include "chart/chart_request.h"
#include "records/case_events.h"

class QWidget;

namespace tavrel {

class CZxChina;
class ChartView;
class IniFile;
class MRecordBase;
struct DataRoot;

// A moment a tool hands to the birth-entry panel: a solar Beijing-time date with its year as
// typed, and the sex when the tool found one.
struct PanelMoment {
    TDateRec date;
    QString yearText;
    std::optional<bool> male;
};

// The main window as the tool and case windows see it: where their dialogs belong, the files
// and the case store it works on, the chart on show, and the two ways back into it (a moment
// cast, a case shown). Through this the windows of the folders below never need the main window.
class Workbench {
  public:
    // The parent of the tool windows and of their dialogs and messages.
    virtual QWidget& Window() = 0;
    virtual const DataRoot& Root() const = 0;
    // dat/tavrelinit.ini, which also keeps the saved research searches.
    virtual IniFile& SettingsFile() = 0;
    // The case store on dat/tavrel.db.
    virtual MRecordBase& Store() = 0;
    // The chart engine and how its chart is on show, to read.
    virtual const CZxChina& Chart() const = 0;
    virtual const ChartView& View() const = 0;
    // The panel's date as its year up-down and lists hold it, and its sex.
    virtual TDateRec EnteredDate() const = 0;
    virtual bool EnteredMale() const = 0;
    // The panel shows the moment and it is cast as 本命盘 casts it; false when the cast was
    // refused or failed.
    virtual bool CastMoment(const PanelMoment& moment) = 0;
    // Another birth time tried for a person: the panel shows `birth` and it is cast as 本命盘
    // casts it, not saved, with `events` on the timeline; false when the cast was refused or
    // failed.
    virtual bool CastTrialBirth(const TChartRequest& birth,
                                const std::vector<TCaseEvent>& events) = 0;
    // 查看命例 of the stored case `id`.
    virtual void ViewCase(std::int32_t id) = 0;
    // The result list of the case searches over `ids`, from which cases go to the tree.
    virtual void ShowSearchResults(const std::vector<std::int32_t>& ids) = 0;

  protected:
    ~Workbench() = default;
};

}  // namespace tavrel
