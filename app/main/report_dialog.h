#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "presentation/report.h"

class QListWidget;
class QListWidgetItem;

namespace tavrel {

inline constexpr std::string_view kReportDialogTitle = "导出报告";
inline constexpr std::string_view kReportFileFilter = "PDF文件 (*.pdf)";

// 导出报告: the sections of the report in a check list, the title page fixed first, the others
// moved up and down; the sections the window cannot give (no annual chart cast) are shown but
// cannot be chosen. The choices are kept in the window settings as they change. 导出PDF… asks
// for the file and writes it, 打印… prints through the print dialog.
class ReportDialog : public QDialog {
    Q_OBJECT

  public:
    // Makes the report of the sections, in their order, when it is written or printed.
    using ReportBuilder = std::function<Report(const std::vector<ReportSection>&)>;

    ReportDialog(IniFile& settings, ReportAvailability available, ReportBuilder build,
                 QWidget* parent = nullptr);

    const ReportSectionChoices& Choices() const { return choices_; }

  private:
    void Fill();
    void TakeCheck(QListWidgetItem* item);
    void Move(int step);
    void Remember();
    void ExportPdf();
    void Print();
    // The report of the chosen sections; nothing, after saying so, when only the title is left.
    std::optional<Report> ChosenReport();

    IniFile& settings_;
    ReportAvailability available_;
    ReportBuilder build_;
    ReportSectionChoices choices_;
    QListWidget* list_ = nullptr;
};

}  // namespace tavrel
