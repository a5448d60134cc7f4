/*
 * Tests EventKinds. FromLine splits a settings line on spaces and tabs, drops repeats and falls
 * back to the defaults for a blank line; ToLine gives a line that reads back as the same list. Add
 * removes spaces and refuses blanks and duplicates, while Remove refuses an unknown kind and the
 * only remaining one.
 */
#include "records/event_kinds.h"

#include <gtest/gtest.h>

#include "records/case_events.h"

namespace tavrel {
namespace {

using Names = std::vector<std::string>;

TEST(EventKinds, ASettingsLineReadsBackAsTheListItWasWrittenFrom) {
    const Names defaults(kDefaultEventKinds.begin(), kDefaultEventKinds.end());
    for (const auto& [line, names] : std::vector<std::pair<std::string, Names>>{
             {"", defaults},
             {"  \t ", defaults},
             {"婚姻 事业", {"婚姻", "事业"}},
             {" 婚姻\t事业  婚姻 ", {"婚姻", "事业"}},
         }) {
        const EventKinds kinds = EventKinds::FromLine(line);
        EXPECT_EQ(kinds.Names(), names) << line;
        // Each parsed list must survive a ToLine and FromLine round trip.
        EXPECT_EQ(EventKinds::FromLine(kinds.ToLine()).Names(), names) << line;
    }
}

TEST(EventKinds, TypedKindsJoinCleanedAndOnceAndTheLastOneStays) {
    EventKinds kinds = EventKinds::FromLine("婚姻");
    EXPECT_TRUE(kinds.Add(" 出 国 "));
    EXPECT_FALSE(kinds.Add("出国"));
    EXPECT_FALSE(kinds.Add("  "));
    EXPECT_EQ(kinds.ToLine(), "婚姻 出国");
    EXPECT_FALSE(kinds.Remove("没有"));
    EXPECT_TRUE(kinds.Remove("婚姻"));
    // The last remaining kind cannot be removed.
    EXPECT_FALSE(kinds.Remove("出国"));
    EXPECT_EQ(kinds.Names(), Names{"出国"});
}

}  // namespace
}  // namespace tavrel
