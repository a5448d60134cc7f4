/*
 * Gives the main-window tests a scratch data folder, a way to seed its case database and shortcuts
 * into the window's widgets. SeedCase builds one record. Seed writes a list of them in a single
 * write batch, optionally with comment files, and tests seed before Open so that the window's
 * first fill sees them. After Open, the helpers find children by object name, select and view tree
 * nodes, read tree texts and cast a chart from the entry panel. The destructor answers two
 * questions Yes, so that closing with a pending save or a running load does not stop.
 */
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <string>
#include <vector>

#include "cases/case_tree_view.h"
#include "main/main_window.h"
#include "platform/data_root.h"
#include "records/case_store.h"
#include "records/comment_files.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/shipped_data_folder.h"

namespace tavrel::testing {

// A stored case for seeding: a solar birth at the custom place.
inline TRecordData SeedCase(const std::string& name, const std::string& category, int year,
                            int month = 5, int day = 6) {
    // The remark file name is left empty; Seed fills it only when comment files are asked for.
    TRecordData record;
    record.request.name = name;
    // The date fields are int16, so each value is narrowed here.
    record.request.year = static_cast<std::int16_t>(year);
    record.request.month = static_cast<std::int16_t>(month);
    record.request.day = static_cast<std::int16_t>(day);
    record.request.hour = 12;
    record.request.minute = 30;
    record.request.zone = 8;
    record.request.isMale = 1;
    record.request.provinceIndex = 34;
    record.request.longitude = 120.5F;
    record.request.latitude = 30.25F;
    record.request.placeText = "未知地";
    record.className = category;
    record.remarkText = "评语" + name;
    return record;
}

// A main window on a scratch data folder whose case database holds the seeded cases; the
// messages are recorded and the questions answered Yes unless a test scripts them.
class CaseWindowTest : public ::testing::Test {
  protected:
    // The application object has to exist before the window or any other widget is built.
    CaseWindowTest() { QtApplication(); }
    ~CaseWindowTest() override {
        // Members are destroyed after this body runs, so the window is gone before folder_ and
        // messages_ are.
        if (window_ != nullptr) {
            messages_.Answer({true, true});
            window_->close();
            delete window_;
        }
    }

    std::string DatabasePath() const { return folder_.Root() + "/dat/tavrel.db"; }

    // The seeded cases get ids 1, 2, ... in order; with `comments` each gets its comment file.
    void Seed(const std::vector<TRecordData>& cases, bool comments = true) {
        // Each call opens its own store connection and lets it close at the end of the scope, so
        // the window later reads what was committed.
        MRecordBase store;
        ASSERT_NE(store.Open(DatabasePath(), folder_.Root(), false), -1) << store.GetLastError();
        ASSERT_TRUE(store.BeginBatch(MRecordBase::BatchKind::kWrite));
        // A copy is taken because MakeCommentFileName sets record.remarkFile, and it has to run
        // before the insert so that the stored row names its comment file.
        for (TRecordData record : cases) {
            const std::string path =
                comments ? store.MakeCommentFileName(record, record.remarkFile) : std::string();
            ASSERT_NE(store.InsertCaseBatch(record), -1);
            if (comments) {
                ASSERT_TRUE(WriteCommentFile(path, record.remarkText));
            }
        }
        // Any failed insert or write returns from Seed before this point, and the batch is then
        // never ended.
        ASSERT_TRUE(store.EndBatch());
    }

    // Opens a separate connection, so the check reads what is on disk and not the window's state;
    // on a failed read the default record comes back along with the recorded failure.
    TRecordData Stored(std::int32_t id) {
        MRecordBase store;
        TRecordData record;
        EXPECT_NE(store.Open(DatabasePath(), folder_.Root(), false), -1);
        EXPECT_TRUE(store.ReadCase(id, record)) << id;
        return record;
    }

    // The fixture owns the window and deletes it in its destructor; processEvents lets the work
    // queued by showing run before the test continues.
    MainWindow& Open() {
        window_ = new MainWindow({folder_.Root(), DataRootMode::kOverride});
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_));
        QApplication::processEvents();
        return *window_;
    }

    template <typename T>
    T* Find(const char* name) {
        // A missing widget records a failure and returns null; Comment() dereferences this result
        // at once.
        T* widget = window_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    CaseTreeView& Tree() { return window_->Tree(); }
    QTextEdit& Comment() { return *Find<QTextEdit>("RedtPingYu"); }
    QString SaveCaption() { return Find<QAbstractButton>("BtoSave")->text(); }

    void Select(std::int32_t id) { Tree().setCurrentIndex(Tree().FindCaseNode(id)); }
    void ViewCase(std::int32_t id) {
        Select(id);
        Tree().Menu().viewCase->trigger();
    }
    // The names of the root nodes, or of the children of the root `category`.
    std::vector<std::string> Texts(const std::string& category = {}) {
        std::vector<std::string> texts;
        for (const TreeNode& root : Tree().Model().Nodes()) {
            if (category.empty()) texts.push_back(root.text);
            if (root.text != category) continue;
            for (const TreeNode& child : root.children) texts.push_back(child.text);
        }
        return texts;
    }

    // A new chart on the panel: 1984-02-10 09:30 at 120°10′ 30°15′.
    void CastNew(const char* name) {
        // Each field is looked up by object name; the month and day combos take indexes, so index
        // 1 and index 9 are the second entries and the tenth entries.
        Find<QLineEdit>("EdtName")->setText(QString::fromUtf8(name));
        Find<QLineEdit>("EdtYear")->setText(QStringLiteral("1984"));
        Find<QComboBox>("cbom")->setCurrentIndex(1);
        Find<QComboBox>("cbod")->setCurrentIndex(9);
        Find<QLineEdit>("ledtjing")->setText(QStringLiteral("120:10"));
        Find<QLineEdit>("ledtwei")->setText(QStringLiteral("30:15"));
        QTest::mouseClick(Find<QAbstractButton>("Btnpai"), Qt::LeftButton);
        // A failed cast ends only this helper.
        ASSERT_TRUE(window_->ChartValid());
    }

    ShippedDataFolder folder_;
    RecordedMessages messages_;
    MainWindow* window_ = nullptr;
};

}  // namespace tavrel::testing
