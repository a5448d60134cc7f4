#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/command_output.h"
#include "support/temp_folder.h"

namespace tavrel::cli {
namespace {

// What the built tool writes on stderr with Qt's plugin loading traced: Qt's GUI, once started,
// loads its platform plugin and says so.
std::string PluginTrace(const testing::TempFolder& folder, const std::string& words) {
    return testing::CommandOutput("TAVREL_HOME='" + folder.File("home") +
                                  "' QT_DEBUG_PLUGINS=1 " TAVREL_CLI_PATH " " + words +
                                  " 2>&1 >/dev/null");
}

// The commands that compute and print start no GUI, so they run where Qt has no display or
// fonts (a cron job, a container); the drawing commands start it for themselves.
TEST(GuiSession, OnlyTheCommandsThatDrawStartQtsGui) {
    const testing::TempFolder folder;
    const std::string birth = "--date '1984-02-10 09:30' ";
    const std::vector<std::string> computing = {"terms 2024",
                                                "calendar 2024 2",
                                                "place --find 北京",
                                                "cast " + birth,
                                                "cast --json " + birth,
                                                "analysis " + birth,
                                                "timeline --json " + birth,
                                                "events --year 2024",
                                                "db info",
                                                "db chart-index",
                                                "db chart-search --where '太阳 在 命宫'"};
    for (const std::string& words : computing) {
        EXPECT_EQ(PluginTrace(folder, words).find("platforms"), std::string::npos) << words;
    }
    for (const std::string& words : {"render " + birth + "--out '" + folder.File("c.png") + "'",
                                     "calendar 2024 2 --out '" + folder.File("m.svg") + "'"}) {
        EXPECT_NE(PluginTrace(folder, words).find("platforms"), std::string::npos) << words;
    }
}

}  // namespace
}  // namespace tavrel::cli
