/*
 * Lets the user order and pick report sections, stores each change, and turns the picked ones into
 * a PDF or a print job. choices_ is read from the settings at construction and mirrored in the
 * list by Fill. Row 0 is a fixed title row, and each later row is tied to choices_ by index.
 * TakeCheck and Move change choices_ and then write them back through Remember. Both outputs go
 * through ChosenReport, which filters the choices against what is available and calls the builder
 * only when something beyond the title is left.
 */
#include "main/report_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <filesystem>

#include "qt/dialog_seam.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"
#include "qt/named_widget.h"
#include "qt/qt_text.h"
#include "qt/report_pdf.h"

namespace tavrel {
namespace {

constexpr std::string_view kNothingChosen = "请至少选择一个页面。";
constexpr std::string_view kPrintError = "打印错误，请检查打印设备！";

// Sections with no availability flag, the title among them, count as always available.
bool Available(ReportSection section, ReportAvailability available) {
    if (section == ReportSection::kAnnual) return available.annual;
    if (section == ReportSection::kTimeline) return available.timeline;
    if (section == ReportSection::kRectification) return available.rectification;
    return true;
}

// The chosen name with ".pdf" unless it has that ending already.
std::string PdfName(const QString& chosen) {
    // For example "chart" becomes "chart.pdf", while "Chart.PDF" stays as it is.
    return (chosen.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
                ? chosen
                : chosen + QStringLiteral(".pdf"))
        .toStdString();
}

}  // namespace

ReportDialog::ReportDialog(IniFile& settings, ReportAvailability available, ReportBuilder build,
                           QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      available_(available),
      build_(std::move(build)),
      choices_(ReadReportChoices(settings)) {
    setWindowTitle(Q(kReportDialogTitle));
    setAttribute(Qt::WA_WindowPropagation);
    list_ = Named(new QListWidget(this), "LstReportPages");
    list_->setAccessibleName(QStringLiteral("报告页面"));
    auto* up = Named(new QPushButton(QStringLiteral("上移"), this), "BtnPageUp");
    auto* down = Named(new QPushButton(QStringLiteral("下移"), this), "BtnPageDown");
    auto* pdf = Named(new QPushButton(QStringLiteral("导出PDF…"), this), "BtnExportPdf");
    auto* print = Named(new QPushButton(QStringLiteral("打印…"), this), "BtnPrintReport");
    auto* close = Named(new QPushButton(QStringLiteral("关闭"), this), "BtnCloseReport");
    pdf->setDefault(true);
    connect(list_, &QListWidget::itemChanged, this, &ReportDialog::TakeCheck);
    connect(up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(down, &QPushButton::clicked, this, [this] { Move(1); });
    connect(pdf, &QPushButton::clicked, this, &ReportDialog::ExportPdf);
    connect(print, &QPushButton::clicked, this, &ReportDialog::Print);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* moves = new QVBoxLayout;
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(list_);
    top->addLayout(moves);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pdf);
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    Fill();
}

// Row 0 is the title page; row i + 1 shows choices_[i].
void ReportDialog::Fill() {
    // Blocking signals keeps the rebuild's setCheckState calls from reaching TakeCheck, which
    // would otherwise write the settings once per row; the current row is saved and restored
    // across clear.
    const QSignalBlocker quiet(list_);
    const int current = list_->currentRow();
    list_->clear();
    auto* title = new QListWidgetItem(Ui(Q(ReportSectionName(ReportSection::kTitle))), list_);
    // Without ItemIsEnabled or ItemIsSelectable the title row cannot be unchecked, selected or
    // moved.
    title->setFlags(Qt::ItemIsUserCheckable);
    title->setCheckState(Qt::Checked);
    for (const ReportSectionChoice& choice : choices_) {
        auto* item = new QListWidgetItem(Ui(Q(ReportSectionName(choice.section))), list_);
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        // Unavailable sections stay listed with their stored check, but disabled.
        if (Available(choice.section, available_)) flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(choice.chosen ? Qt::Checked : Qt::Unchecked);
    }
    list_->setCurrentRow(current);
}

void ReportDialog::TakeCheck(QListWidgetItem* item) {
    const int row = list_->row(item);
    // The title row is ignored; row r maps to choices_[r - 1].
    if (row < 1) return;
    choices_[static_cast<std::size_t>(row - 1)].chosen = item->checkState() == Qt::Checked;
    Remember();
}

void ReportDialog::Move(int step) {
    const int row = list_->currentRow();
    // Nothing happens on the title row or when MoveReportSection refuses the step, such as the
    // first section moving up. Row 2 with step -1 moves choices_[1] to index 0 and the selection
    // to row 1, which Fill then keeps as current.
    if (row < 1 || !MoveReportSection(choices_, static_cast<std::size_t>(row - 1), step)) return;
    list_->setCurrentRow(row + step);
    Fill();
    Remember();
}

void ReportDialog::Remember() {
    if (!WriteReportChoices(settings_, choices_)) ShowError(this, "无法保存报告页面的设置。");
}

std::optional<Report> ReportDialog::ChosenReport() {
    const std::vector<ReportSection> sections = ReportSectionsOf(choices_, available_);
    // Fewer than two sections means only the title page is left.
    if (sections.size() < 2) {
        ShowNotice(this, kNothingChosen);
        return std::nullopt;
    }
    return build_(sections);
}

void ReportDialog::ExportPdf() {
    const std::optional<FileChoice> choice =
        Dialogs().SaveFile(this, Q(kReportDialogTitle), {Q(kReportFileFilter)});
    if (!choice) return;
    const std::string path = PdfName(choice->path);
    std::error_code error;
    // The check comes before the report is built, so a refused overwrite costs no building; an
    // error from exists counts as the file not existing.
    if (std::filesystem::exists(path, error) &&
        !AskYesNo(this, kReportDialogTitle, ShownText::Typed(path) + " 已存在，要替换它吗？")) {
        return;
    }
    const std::optional<Report> report = ChosenReport();
    if (!report) return;
    int pages = 0;
    std::string reason;
    // On failure the reason filled in by SaveReportPdf is shown as it is; on success pages holds
    // the count for the notice.
    if (!SaveReportPdf(path, *report, pages, reason)) {
        ShowError(this, reason);
        return;
    }
    ShowNotice(this, ShownText("已导出报告，共 " + std::to_string(pages) + " 页：") +
                         ShownText::Typed(path));
    // The dialog closes only after a finished export; cancelling or an error leaves it open.
    accept();
}

void ReportDialog::Print() {
    // The report is built before the printer dialog, so with nothing chosen only the notice
    // appears.
    const std::optional<Report> report = ChosenReport();
    if (!report) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(Q(report->title.name + " 星命报告"));
    // Cancelling the printer setup leaves the dialog open.
    if (!Dialogs().SetUpPrinter(this, printer)) return;
    int pages = 0;
    if (!PaintReport(printer, *report, pages)) {
        ShowMessage(this, "打印错误", kPrintError, MessageIcon::kError);
        return;
    }
    accept();
}

}  // namespace tavrel
