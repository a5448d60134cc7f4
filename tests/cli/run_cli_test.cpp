/*
 * Runs the command-line program through the Cli helper and checks its exit status, standard output
 * and standard error for the version and help options, for usage errors and for the paths command.
 */
#include "support/cli_run.h"

#include <gtest/gtest.h>

#include "platform/data_root.h"
#include "tavrel/version.h"

namespace tavrel::cli {
namespace {

using testing::Cli;
using testing::CliRun;

TEST(RunCli, VersionAndHelp) {
    // Plain output is the program name, a space and the version; with --json the same version
    // comes as a one-key object.
    EXPECT_EQ(Cli({"--version"}).out, std::string("tavrel-cli ") + kVersion + "\n");
    EXPECT_EQ(Cli({"--version", "--json"}).out,
              std::string("{\"version\": \"") + kVersion + "\"}\n");
    const CliRun help = Cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("paths"), std::string::npos);
}

// An empty command line, an unknown command and an unknown option of a known command each end with
// status 2, nothing on standard output and the usage line on standard error.
TEST(RunCli, UsageErrorsExitTwoWithAMessageOnStderr) {
    for (const auto& words :
         std::vector<std::vector<std::string>>{{}, {"no-such-command"}, {"paths", "--bogus"}}) {
        const CliRun run = Cli(words);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find("usage: tavrel-cli"), std::string::npos);
    }
}

TEST(RunCli, PathsNamesTheDataFiles) {
    // The second argument is the data root the run is given, which the output reports with the
    // mode TAVREL_HOME.
    const CliRun run = Cli({"paths", "--json"}, "/srv/tavrel");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "{\"data_root\": \"/srv/tavrel\", \"mode\": \"TAVREL_HOME\", "
              "\"settings\": \"/srv/tavrel/dat/set.ini\", "
              "\"window_settings\": \"/srv/tavrel/dat/tavrelinit.ini\", "
              "\"places\": \"/srv/tavrel/dat/address.ini\", "
              "\"database\": \"/srv/tavrel/dat/tavrel.db\", "
              "\"comments\": \"/srv/tavrel/tavrel_f\", \"defaults\": \"" +
                  DefaultsFolder(ExecutableFolder()) + "\"}\n");
    // Run from a build, the shipped defaults are the build's share folder.
    EXPECT_NE(run.out.find("/share/tavrel\"}"), std::string::npos);
    const CliRun text = Cli({"paths"}, "/srv/tavrel");
    // rfind with position 0 can only match at the start, so this checks that the text output
    // begins with the data-root line.
    EXPECT_EQ(text.out.rfind("data root  /srv/tavrel (set by TAVREL_HOME)\n", 0), 0u) << text.out;
}

}  // namespace
}  // namespace tavrel::cli
