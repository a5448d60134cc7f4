/*
 * Exercises db event add, list and delete against a folder that already holds one case, 张三 with id
 * 1. Each test checks the command's output and then reads case_event straight from the database
 * through EventRows. That second check shows what was really stored, and that a refused command
 * left the rows alone. Steps in the table-driven tests run in order and share that stored state.
 */
#include <gtest/gtest.h>

#include "platform/data_root.h"
#include "records/sqlite_shell.h"
#include "support/cli_run.h"
#include "support/temp_folder.h"

namespace tavrel::cli {
namespace {

using testing::CliRun;

class DbEventCommandTest : public ::testing::Test {
  protected:
    // Every test starts with case 1 present, so event commands on id 1 have a case to attach to.
    void SetUp() override {
        ASSERT_EQ(Cli({"db", "add", "--name", "张三", "--date", "1980-05-06 12:30"}).status, 0);
    }
    CliRun Cli(const std::vector<std::string>& words) {
        return testing::Cli(words, folder.Path().string());
    }
    // Returns the case_event rows as id|year|month|day|hour|minute|kind|note lines; an event added
    // without --time is stored with hour -1.
    std::string EventRows() {
        return tavrel::testing::SqliteShell(
            folder.File("dat/tavrel.db"),
            "select id, year, month, day, hour, minute, kind, note from case_event;", nullptr,
            "-list");
    }

    tavrel::testing::TempFolder folder;
};

TEST_F(DbEventCommandTest, AddListAndDeleteTheEventsOfACase) {
    ASSERT_EQ(Cli({"db", "event", "add", "1", "--date", "1990-5-6", "--time", "8:30", "--kind",
                   "婚姻", "--note", "结婚"})
                  .status,
              0);
    // A display year before Christ is kept as the calendar counts it (-1 is year 0).
    CliRun run =
        Cli({"db", "event", "add", "1", "--date", "-1-01-25", "--kind", " 自定 ", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"id\": 1}\n");
    ASSERT_EQ(Cli({"db", "event", "add", "1", "--date", "1990-05-06", "--kind", "事业"}).status, 0);

    run = Cli({"db", "event", "list", "1", "--json"});
    // Events are ordered by date, so the -1 display year comes first. On the same day, the event
    // without a time comes before the one at 08:30.
    EXPECT_EQ(run.out,
              "{\"id\": 1, \"name\": \"张三\", \"events\": [{\"date\": \"-0001-01-25\", "
              "\"time\": null, \"kind\": \"自定\", \"note\": \"\"}, {\"date\": \"1990-05-06\", "
              "\"time\": null, \"kind\": \"事业\", \"note\": \"\"}, {\"date\": \"1990-05-06\", "
              "\"time\": \"08:30\", \"kind\": \"婚姻\", \"note\": \"结婚\"}]}\n");
    EXPECT_EQ(Cli({"db", "event", "list", "1"}).out,
              "-0001-01-25  --:--  自定  \n"
              "1990-05-06  --:--  事业  \n"
              "1990-05-06  08:30  婚姻  结婚\n");

    run = Cli({"db", "event", "delete", "1", "--date", "1990-05-06", "--kind", "婚姻", "--json"});
    EXPECT_EQ(run.out, "{\"deleted\": 1}\n");
    // Repeating the same delete matches nothing and fails with status 1 and a message naming the
    // date and kind.
    run = Cli({"db", "event", "delete", "1", "--date", "1990-05-06", "--kind", "婚姻"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "nothing matched: case 1 has no event on 1990-05-06 of kind "
              "婚姻\n");
    // Stored rows keep display year -1 as year 0, and untimed events as hour -1 with minute 0.
    EXPECT_EQ(EventRows(), "1|0|1|25|-1|0|自定|\n1|1990|5|6|-1|0|事业|\n");

    // The events go with their case.
    ASSERT_EQ(Cli({"db", "delete", "1"}).status, 0);
    EXPECT_EQ(EventRows(), "");
}

// With --name an event command names the case it means: an id that another process's reorganise
// gave to another case neither takes, shows nor loses that case's events.
TEST_F(DbEventCommandTest, WithANameOnlyTheCaseOfThatNameIsTouched) {
    ASSERT_EQ(Cli({"db", "event", "add", "1", "--date", "2000-01-01", "--kind", "其他"}).status, 0);
    // Each step runs as db event followed by its words, and the rows are checked after every step,
    // so later steps depend on what earlier ones left.
    struct Step {
        std::vector<std::string> words;
        int status;
        std::string said;  // the output, or the start of the error
        std::string rows;  // the events stored afterwards
    };
    // Before any step, only the event added at the start of this test is stored.
    const std::string before = "1|2000|1|1|-1|0|其他|\n";
    const std::string added = before + "1|2001|2|3|-1|0|事业|\n";
    for (const Step& step : std::vector<Step>{
             {{"add", "1", "--date", "2001-02-03", "--kind", "事业", "--name", "李四"},
              1,
              "案例 1 的名字不是“李四”，未添加！",
              before},
             {{"list", "1", "--name", "李四"}, 1, "案例 1 的名字不是“李四”！", before},
             {{"add", "1", "--date", "2001-02-03", "--kind", "事业", "--name", "张三"},
              0,
              "added an event to case 1\n",
              added},
             {{"delete", "1", "--date", "2001-02-03", "--name", "李四"},
              1,
              "案例 1 的名字不是“李四”，未删除！",
              added},
             // The name given is cleaned as a stored name is.
             {{"list", "1", "--name", "张 三"},
              0,
              "2000-01-01  --:--  其他  \n2001-02-03  --:--  事业  \n",
              added},
             {{"delete", "1", "--date", "2001-02-03", "--name", "张三"},
              0,
              "deleted 1 event(s) of case 1\n",
              before},
             {{"delete", "9", "--date", "2000-01-01", "--name", "张三"},
              1,
              "no case with id 9",
              before},
             // Without --name the id alone decides, as before.
             {{"add", "1", "--date", "2001-02-03", "--kind", "事业"},
              0,
              "added an event to case 1\n",
              added},
             {{"delete", "1", "--date", "2001-02-03"}, 0, "deleted 1 event(s) of case 1\n", before},
         }) {
        std::vector<std::string> words = {"db", "event"};
        words.insert(words.end(), step.words.begin(), step.words.end());
        const CliRun run = Cli(words);
        EXPECT_EQ(run.status, step.status) << step.said;
        // Successes are compared in full; failures only by the start of stderr, since the message
        // may go on after it.
        if (step.status == 0) {
            EXPECT_EQ(run.out, step.said);
        } else {
            EXPECT_EQ(run.err.rfind(step.said, 0), 0u) << run.err;
        }
        EXPECT_EQ(EventRows(), step.rows) << step.said;
    }
}

TEST_F(DbEventCommandTest, MistakesAreNamed) {
    struct Mistake {
        std::vector<std::string> words;
        int status;
        std::string message;
    };
    // Id 9 does not exist (status 1); the rest are usage errors (status 2). These include
    // 2023-02-30, and 1582-10-10, a day that falls in the days dropped at the 1582 calendar
    // change.
    for (const Mistake& m : std::vector<Mistake>{
             {{"add", "9", "--date", "2000-01-01", "--kind", "其他"}, 1, "no case with id 9"},
             {{"list", "9"}, 1, "no case with id 9"},
             {{"delete", "9", "--date", "2000-01-01"}, 1, "no case with id 9"},
             {{"add", "1", "--date", "2023-02-30", "--kind", "其他"}, 2, "--date wants Y-M-D"},
             {{"add", "1", "--date", "1582-10-10", "--kind", "其他"}, 2, "--date wants Y-M-D"},
             {{"add", "1", "--date", "2000-01-01 10:00", "--kind", "其他"}, 2, "--date wants"},
             {{"delete", "1"}, 2, "need --date"},
             {{"add", "1", "--date", "2000-01-01", "--time", "24:00", "--kind", "其他"},
              2,
              "--time takes HH:MM"},
             {{"add", "1", "--date", "2000-01-01", "--kind", " "}, 2, "needs --kind"},
             {{"list", "1", "--kind", "其他"}, 2, "does not take --kind"},
             {{"delete", "1", "--date", "2000-01-01", "--note", "x"}, 2, "does not take --note"},
             {{"add", "1", "--date", "2000-01-01", "--kind", "其他", "--lunar"},
              2,
              "not one of db event"},
             {{"add", "0", "--date", "2000-01-01", "--kind", "其他"}, 2, "positive whole number"},
             {{"move", "1"}, 2, "add, list or delete"},
         }) {
        std::vector<std::string> words = {"db", "event"};
        words.insert(words.end(), m.words.begin(), m.words.end());
        const CliRun run = Cli(words);
        EXPECT_EQ(run.status, m.status) << m.words[0] << " " << m.message;
        EXPECT_NE(run.err.find(m.message), std::string::npos) << run.err;
    }
    // None of the mistakes stored an event.
    EXPECT_EQ(EventRows(), "");
}

}  // namespace
}  // namespace tavrel::cli
