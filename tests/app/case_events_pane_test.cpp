/*
 * Exercises the events pane of the case window: a table of the stored case's events, entry fields
 * for date, time, kind and note, add and delete buttons, and a note label telling why the pane is
 * off. The fixture seeds 张三 as id 1 and 李四 as id 2, then opens the window. The pane is open only
 * while a stored case's own birth is on show. Events are checked twice: on screen through Rows,
 * and in the store through StoredEvents, which opens a store object separate from the window's.
 */
#include <QLabel>
#include <QTableWidget>
#include <functional>

#include "case_window_fixture.h"
#include "cases/case_events_pane.h"
#include "main/case_commands.h"
#include "platform/ini_file.h"

namespace tavrel {
namespace {

using testing::CaseWindowTest;
using testing::SeedCase;

class CaseEventsPaneTest : public CaseWindowTest {
  protected:
    void SetUp() override {
        Seed({SeedCase("张三", "家人", 1980), SeedCase("李四", "朋友", 1975)});
        Open();
    }
    // The events grid, looked up afresh on each call.
    QTableWidget& Table() { return *Find<QTableWidget>("GridEvents"); }
    // Fills the four entry fields from UTF-8 text, then clicks the add button and lets its queued
    // work run.
    void Enter(const char* date, const char* time, const char* kind, const char* note) {
        Find<QLineEdit>("EdtEventDate")->setText(QString::fromUtf8(date));
        Find<QLineEdit>("EdtEventTime")->setText(QString::fromUtf8(time));
        Find<QComboBox>("CboEventKind")->setCurrentText(QString::fromUtf8(kind));
        Find<QLineEdit>("EdtEventNote")->setText(QString::fromUtf8(note));
        QTest::mouseClick(Find<QAbstractButton>("BtnAddEvent"), Qt::LeftButton);
        QApplication::processEvents();
    }
    // The table as the user reads it, one line per row.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int row = 0; row < Table().rowCount(); ++row) {
            std::string line;
            for (int column = 0; column < Table().columnCount(); ++column) {
                // Cells are joined with "|", so an empty time shows as "||", as in
                // "1985-01-02||出国|留学".
                line += (column == 0 ? "" : "|") + Table().item(row, column)->text().toStdString();
            }
            rows.push_back(line);
        }
        return rows;
    }
    std::vector<TCaseEvent> StoredEvents(std::int32_t id) {
        MRecordBase store;
        std::vector<TCaseEvent> events;
        // Each call opens its own store object, so the events read are what the store holds, not
        // what the window keeps in memory.
        EXPECT_NE(store.Open(DatabasePath(), folder_.Root(), false), -1);
        EXPECT_TRUE(store.ReadCaseEvents(id, events));
        return events;
    }
    // Open means the table and the add button are enabled and the note label is hidden;
    // isVisibleTo(window_) judges visibility relative to the window itself.
    bool PaneOpen() {
        return Table().isEnabled() && Find<QAbstractButton>("BtnAddEvent")->isEnabled() &&
               !Find<QLabel>("LblEventsNote")->isVisibleTo(window_);
    }
    std::string Note() { return Find<QLabel>("LblEventsNote")->text().toStdString(); }
    void Press(const char* button) {
        QTest::mouseClick(Find<QAbstractButton>(button), Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(CaseEventsPaneTest, EventsOfTheCaseOnShowAreAddedDeletedAndTheirNotesEdited) {
    EXPECT_FALSE(PaneOpen());
    EXPECT_EQ(Find<QLabel>("LblEventsNote")->text().toStdString(), kEventsNotStored);

    ViewCase(1);
    ASSERT_TRUE(PaneOpen());
    EXPECT_EQ(Table().horizontalHeaderItem(3)->text().toStdString(), "说明");
    // Date and time are read and padded: "1990-5-6" becomes 1990-05-06 and "8:30" becomes 08:30.
    Enter("1990-5-6", "8:30", "婚姻", "结婚");
    // A kind the list lacks is taken and joins the list, in the settings too.
    Enter(" 1985-01-02 ", "", "出 国", "留学");
    // Rows come sorted by date, so the 1985 event entered second is listed first; the spaces
    // around the date and inside "出 国" are gone.
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"1985-01-02||出国|留学", "1990-05-06|08:30|婚姻|结婚"}));
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
    // The new kind is appended at index 9, after the nine kinds already listed, and the
    // space-separated list is written to tavrelinit.ini.
    EXPECT_EQ(Find<QComboBox>("CboEventKind")->findText(QStringLiteral("出国")), 9);
    const IniFile settings(folder_.Root() + "/dat/tavrelinit.ini");
    EXPECT_EQ(settings.ReadString(kEventSection, kEventKindsKey, ""),
              "婚姻 子女 事业 财务 健康 迁居 学业 亲人 其他 出国");

    // Row 0 is the 1985 event; once it is deleted, the note edited in the remaining row 0 is
    // written to the store.
    Table().setCurrentCell(0, 0);
    QTest::mouseClick(Find<QAbstractButton>("BtnDeleteEvent"), Qt::LeftButton);
    Table().item(0, 3)->setText(QStringLiteral("婚礼"));
    QApplication::processEvents();
    EXPECT_EQ(Rows(), std::vector<std::string>{"1990-05-06|08:30|婚姻|婚礼"});
    // The event's first field is the case id, 1.
    EXPECT_EQ(StoredEvents(1), (std::vector<TCaseEvent>{{1, 1990, 5, 6, 8, 30, "婚姻", "婚礼"}}));

    // Another case shows its own events; a new chart is no stored case.
    ViewCase(2);
    EXPECT_TRUE(PaneOpen());
    EXPECT_TRUE(Rows().empty());
    // NewCase shows a chart that is no stored case, so the pane closes.
    window_->NewCase();
    EXPECT_FALSE(PaneOpen());
    EXPECT_TRUE(Rows().empty());
}

// The pane belongs to the stored case whose birth is on show: a cast of another birth from the
// panel, or 新建, turns it off with the reason, and what is typed then reaches no case.
TEST_F(CaseEventsPaneTest, AnotherBirthOnShowTurnsThePaneOffUntilTheCaseIsLoadedAgain) {
    ViewCase(1);
    Enter("1990-5-6", "", "婚姻", "结婚");
    const std::vector<TCaseEvent> events = StoredEvents(1);
    ASSERT_EQ(events.size(), 1U);
    // Builds each change as a closure, run later in the loop, that types into one field and casts.
    const auto castWith = [this](const char* field, const char* text) {
        return [this, field, text] {
            Find<QLineEdit>(field)->setText(QString::fromUtf8(text));
            Press("Btnpai");
        };
    };
    struct Change {
        const char* what;
        std::function<void()> act;
    };
    for (const Change& change : std::vector<Change>{
             {"name", castWith("EdtName", "王五")},
             {"birth year", castWith("EdtYear", "1981")},
             {"place", castWith("ledtjing", "121:0")},
             {"sex",
              [this] {
                  Find<QAbstractButton>("Rdonv")->click();
                  Press("Btnpai");
              }},
             {"新建", [this] { Press("BtoNew"); }},
         }) {
        // Viewing case 1 again at the start of each round reopens the pane, so each change starts
        // from the stored case.
        ViewCase(1);
        ASSERT_TRUE(PaneOpen()) << change.what;
        change.act();
        EXPECT_FALSE(PaneOpen()) << change.what;
        EXPECT_EQ(Note(), kEventsOtherBirth) << change.what;
        EXPECT_TRUE(Rows().empty()) << change.what;
        Enter("2000-1-1", "", "其他", "不属于这个命盘");
        EXPECT_EQ(StoredEvents(1), events) << change.what;
        EXPECT_TRUE(StoredEvents(2).empty()) << change.what;
    }

    // Loading the case again brings back its pane and its only stored event.
    ViewCase(1);
    EXPECT_TRUE(PaneOpen());
    EXPECT_EQ(Rows(), std::vector<std::string>{"1990-05-06||婚姻|结婚"});
}

// After 删除命例 of the case on show neither the pane nor 存旧 acts on it any more.
TEST_F(CaseEventsPaneTest, DeletingTheCaseOnShowTurnsThePaneAndSaveOverOldOff) {
    ViewCase(2);
    Enter("1985-1-2", "", "出国", "留学");
    const std::vector<TCaseEvent> kept = StoredEvents(2);
    ViewCase(1);
    Enter("1990-5-6", "", "婚姻", "结婚");
    Tree().Menu().deleteCase->trigger();

    EXPECT_FALSE(PaneOpen());
    EXPECT_EQ(Note(), kEventsCaseDeleted);
    EXPECT_EQ(SaveCaption(), QStringLiteral("存新"));
    messages_.Clear();
    Press("BtoSave");
    EXPECT_EQ(messages_.LastText(), kCastBeforeSaving);

    // Cast again, the deleted case's birth is no stored case.
    Press("Btnpai");
    EXPECT_FALSE(PaneOpen());
    EXPECT_EQ(Note(), kEventsNotStored);
    Enter("2000-1-1", "", "其他", "不属于任何命例");
    EXPECT_TRUE(StoredEvents(1).empty());
    EXPECT_EQ(StoredEvents(2), kept);

    ViewCase(2);
    EXPECT_TRUE(PaneOpen());
    EXPECT_EQ(Rows(), std::vector<std::string>{"1985-01-02||出国|留学"});
}

// Each unreadable entry raises its own message: 30 February, slashes in the date, hour 25, a kind
// of only spaces. Delete with no row chosen raises kSelectEventFirst, and the case keeps no event.
TEST_F(CaseEventsPaneTest, AnEntryThatCannotBeReadIsToldAndNothingIsStored) {
    ViewCase(1);
    struct Entry {
        const char* date;
        const char* time;
        const char* kind;
        std::string_view message;
    };
    for (const Entry& entry : std::vector<Entry>{
             {"2023-02-30", "", "婚姻", kEventDateWrong},
             {"1990/5/6", "", "婚姻", kEventDateWrong},
             {"1990-5-6", "25:00", "婚姻", kEventTimeWrong},
             {"1990-5-6", "", "  ", kEventKindMissing},
         }) {
        messages_.Clear();
        Enter(entry.date, entry.time, entry.kind, "说明");
        EXPECT_EQ(messages_.LastText(), entry.message) << entry.date << " " << entry.time;
    }
    QTest::mouseClick(Find<QAbstractButton>("BtnDeleteEvent"), Qt::LeftButton);
    EXPECT_EQ(messages_.LastText(), kSelectEventFirst);
    EXPECT_TRUE(StoredEvents(1).empty());
}

}  // namespace
}  // namespace tavrel
