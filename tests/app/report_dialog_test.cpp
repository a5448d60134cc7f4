/*
 * Tests of the report export dialog, driven through a main window opened on a scratch data folder.
 * Cast fills the birth panel and presses the cast button, OpenDialog triggers the export menu
 * action and finds the ReportDialog it opened, and Rows flattens the page list so an order, its
 * checks and its enabled states compare as one vector. Exported and printed PDFs are checked with
 * pdfinfo and pdftotext through CommandOutput. The tests put answers into dialogs_ and messages_
 * before a click and read back what was shown. The chosen page order is expected to be stored
 * under report/order in dat/tavrelinit.ini and to come back on the next open.
 */
#include "main/report_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <regex>

#include "main/main_window.h"
#include "platform/ini_file.h"
#include "support/command_output.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/scripted_dialogs.h"
#include "support/shipped_data_folder.h"

namespace tavrel {
namespace {

using testing::RecordedMessages;
using testing::ScriptedDialogs;

// The main window on a scratch data folder with a man born 1984-02-10 09:30 cast from the panel.
class ReportDialogTest : public ::testing::Test {
  protected:
    // QtApplication runs first so that an application object exists before any widget is built;
    // the window's data root overrides the usual one with folder_, so nothing outside the scratch
    // folder is read or written.
    ReportDialogTest() {
        testing::QtApplication();
        window_ = std::make_unique<MainWindow>(DataRoot{folder_.Root(), DataRootMode::kOverride});
        window_->show();
        // Waiting for exposure makes sure the window is mapped before the tests click into it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    ~ReportDialogTest() override {
        // A yes answer is queued so any question the window asks while closing is answered at
        // once.
        messages_.Answer({true});
        window_->close();
    }

    template <typename T>
    T* Find(QWidget* parent, const char* name) {
        // A missing widget is reported with its name as a non-fatal failure, and nullptr is
        // returned.
        T* widget = parent->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Cast() {
        // Combo indices count from zero for the month and hour but from one for the day: index 1
        // gives February and index 9 gives day 10, matching the birth in the fixture's comment.
        Find<QLineEdit>(window_.get(), "EdtName")->setText(QStringLiteral("示例"));
        Find<QLineEdit>(window_.get(), "EdtYear")->setText(QStringLiteral("1984"));
        Find<QComboBox>(window_.get(), "cbom")->setCurrentIndex(1);
        Find<QComboBox>(window_.get(), "cbod")->setCurrentIndex(9);
        Find<QComboBox>(window_.get(), "cbos")->setCurrentIndex(9);
        Find<QComboBox>(window_.get(), "cbomin")->setCurrentIndex(30);
        QTest::mouseClick(Find<QPushButton>(window_.get(), "Btnpai"), Qt::LeftButton);
        // ASSERT leaves only Cast, so the test that called it runs on after a failed cast.
        ASSERT_TRUE(window_->ChartValid());
    }
    // 文件 › 导出报告…, and the dialog it opened.
    ReportDialog* OpenDialog() {
        // The dialog of an earlier export is gone first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // findChild returns the first ReportDialog child, which is why the deferred delete above
        // must clear the previous dialog first.
        window_->Menus().exportReport->trigger();
        auto* dialog = window_->findChild<ReportDialog*>();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog != nullptr && dialog->isVisible());
        return dialog;
    }
    // The rows as they read, "-" before those not checked and "x" before those not enabled.
    static std::vector<std::string> Rows(QListWidget* list) {
        std::vector<std::string> rows;
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* item = list->item(i);
            // For example a disabled, unchecked item 校正时辰 reads "x-校正时辰", and an enabled,
            // unchecked 星命分析 reads "-星命分析".
            rows.push_back(std::string(item->flags() & Qt::ItemIsEnabled ? "" : "x") +
                           (item->checkState() == Qt::Checked ? "" : "-") +
                           item->text().toStdString());
        }
        return rows;
    }
    static std::string PageText(const std::string& pdf, int page) {
        const std::string number = std::to_string(page);
        // Giving -f and -l the same number extracts just that page to standard output ("-");
        // stderr is merged so a failure shows in the text.
        return testing::CommandOutput("pdftotext -layout -f " + number + " -l " + number + " '" +
                                      pdf + "' - 2>&1");
    }

    // folder_ is declared before window_, so the folder exists before the window is built and is
    // removed only after the window is destroyed.
    testing::ShippedDataFolder folder_;
    RecordedMessages messages_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(ReportDialogTest, TheMenuItemWaitsForACastChart) {
    // Before any cast the export action is disabled.
    EXPECT_FALSE(window_->Menus().exportReport->isEnabled());
    EXPECT_EQ(window_->Menus().exportReport->text().toStdString(), "导出报告…");
    Cast();
    EXPECT_TRUE(window_->Menus().exportReport->isEnabled());
}

TEST_F(ReportDialogTest, ExportsTheChosenPagesInTheirOrderAndKeepsTheChoiceForNextTime) {
    Cast();
    ReportDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "导出报告");
    auto* list = Find<QListWidget>(dialog, "LstReportPages");
    // The cast brought the annual chart of this year with it.
    // A chart not stored has no events to rectify a time by.
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"x封面", "星盘", "星命分析", "四柱大运",
                                                    "流年盘", "人生时间线", "x-校正时辰"}));

    // Row 2 is 星命分析; it stays in the list but is left out of the export.
    list->item(2)->setCheckState(Qt::Unchecked);
    list->setCurrentRow(3);
    // With row 3 (四柱大运) current, the two presses move it to row 2 and then row 1.
    QTest::mouseClick(Find<QPushButton>(dialog, "BtnPageUp"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(dialog, "BtnPageUp"), Qt::LeftButton);
    // The title page stays first.
    QTest::mouseClick(Find<QPushButton>(dialog, "BtnPageUp"), Qt::LeftButton);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"x封面", "四柱大运", "星盘", "-星命分析",
                                                    "流年盘", "人生时间线", "x-校正时辰"}));

    const std::string pdf = folder_.File("示例报告.pdf");
    // The chosen name has no extension, yet the file is expected at the .pdf path, so the export
    // adds it.
    dialogs_.saveChoice = FileChoice{QString::fromStdString(folder_.File("示例报告")), 0};
    QTest::mouseClick(Find<QPushButton>(dialog, "BtnExportPdf"), Qt::LeftButton);
    EXPECT_EQ(dialogs_.shownSaveTitle.toStdString(), "导出报告");
    EXPECT_EQ(dialogs_.shownFilters, QStringList{QStringLiteral("PDF文件 (*.pdf)")});
    ASSERT_TRUE(std::filesystem::exists(pdf)) << messages_.LastText();
    // A successful export closes the dialog.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(messages_.LastText().starts_with("已导出报告，共 ")) << messages_.LastText();

    const std::string info = testing::CommandOutput("pdfinfo '" + pdf + "' 2>&1");
    // 595.28 x 841.89 points is the A4 size pdfinfo reports.
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page size: +595\.28 x 841\.89 pts \(A4\))")))
        << info;
    // Five pages: the title plus the four checked, enabled pages in their new order; the unchecked
    // analysis and the disabled, unchecked rectification give none.
    EXPECT_NE(PageText(pdf, 1).find("示例"), std::string::npos);
    EXPECT_NE(PageText(pdf, 2).find("四柱大运"), std::string::npos);
    EXPECT_NE(PageText(pdf, 3).find("星盘"), std::string::npos);
    EXPECT_NE(PageText(pdf, 4).find("流年盘"), std::string::npos);
    EXPECT_NE(PageText(pdf, 5).find("人生时间线"), std::string::npos);
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +5\n"))) << info;

    // The stored order names every page but the title, in list order, including unchecked and
    // disabled ones.
    EXPECT_EQ(IniFile(folder_.File("dat/tavrelinit.ini")).ReadString("report", "order", ""),
              "pillars,chart,analysis,annual,timeline,rectification");
    // Reopening shows the same order and checks, read back from the stored setting.
    ReportDialog* again = OpenDialog();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Rows(Find<QListWidget>(again, "LstReportPages")),
              (std::vector<std::string>{"x封面", "四柱大运", "星盘", "-星命分析", "流年盘",
                                        "人生时间线", "x-校正时辰"}));
    again->reject();
}

TEST_F(ReportDialogTest, PrintsThroughThePrintDialog) {
    Cast();
    // Casting the 2020 annual chart keeps 流年盘 at row 4.
    window_->CastYearAnnualChart(2020);
    ReportDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    auto* list = Find<QListWidget>(dialog, "LstReportPages");
    EXPECT_EQ(Rows(list)[4], "流年盘");
    // Unchecking rows 1, 2, 3 and 5 leaves the title and the annual chart, so two pages are
    // expected.
    for (int row : {1, 2, 3, 5}) list->item(row)->setCheckState(Qt::Unchecked);

    const std::string pdf = folder_.File("printed.pdf");
    // The scripted print setup points the printer at a PDF file and returns true, as if the user
    // had accepted the print dialog.
    dialogs_.setUpPrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    };
    QTest::mouseClick(Find<QPushButton>(dialog, "BtnPrintReport"), Qt::LeftButton);
    // The print dialog is expected exactly once.
    EXPECT_EQ(dialogs_.printDialogs, 1);
    ASSERT_TRUE(std::filesystem::exists(pdf)) << messages_.LastText();
    const std::string info = testing::CommandOutput("pdfinfo '" + pdf + "' 2>&1");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    EXPECT_NE(PageText(pdf, 2).find("流年盘"), std::string::npos);
    // A printer's PDF names some glyphs by their radicals (页 as ⻚); the numbers read the same.
    EXPECT_TRUE(std::regex_search(PageText(pdf, 2), std::regex("第 *2 *\\S+ */ *共 *2")))
        << PageText(pdf, 2);
}

TEST_F(ReportDialogTest, ASectionTheWindowCannotGiveIsShownButNotChosen) {
    IniFile settings(folder_.File("dat/tavrelinit.ini"));
    std::vector<ReportSection> built;
    // The dialog is built on its own, with availability flags {false, true} and a builder that
    // records the sections it is asked for and returns an empty Report.
    ReportDialog dialog(settings, {false, true}, [&](const std::vector<ReportSection>& sections) {
        built = sections;
        return Report{};
    });
    // Here the annual row is disabled but still checked, unlike in the window-driven tests.
    EXPECT_EQ(Rows(Find<QListWidget>(&dialog, "LstReportPages")),
              (std::vector<std::string>{"x封面", "星盘", "星命分析", "四柱大运", "x流年盘",
                                        "人生时间线", "x-校正时辰"}));
    // Returning false declines the print dialog.
    dialogs_.setUpPrinter = [](QPrinter&) { return false; };
    QTest::mouseClick(Find<QPushButton>(&dialog, "BtnPrintReport"), Qt::LeftButton);
    // The builder was still called: with the title, the checked enabled sections in list order,
    // and without the disabled annual page and the unchecked rectification.
    EXPECT_EQ(built, (std::vector<ReportSection>{ReportSection::kTitle, ReportSection::kChart,
                                                 ReportSection::kAnalysis, ReportSection::kPillars,
                                                 ReportSection::kTimeline}));
    EXPECT_EQ(dialogs_.printDialogs, 1);
}

TEST_F(ReportDialogTest, NothingButTheTitleIsNotEnoughToExport) {
    Cast();
    ReportDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    auto* list = Find<QListWidget>(dialog, "LstReportPages");
    // Unchecking every row from 1 on leaves only the title, which is fixed and checked.
    for (int row = 1; row < list->count(); ++row) list->item(row)->setCheckState(Qt::Unchecked);
    dialogs_.saveChoice = FileChoice{QString::fromStdString(folder_.File("r.pdf")), 0};
    QTest::mouseClick(Find<QPushButton>(dialog, "BtnExportPdf"), Qt::LeftButton);
    // The export is refused with a message, no file is written and the dialog stays open.
    EXPECT_EQ(messages_.LastText(), "请至少选择一个页面。");
    EXPECT_FALSE(std::filesystem::exists(folder_.File("r.pdf")));
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();
}

}  // namespace
}  // namespace tavrel
