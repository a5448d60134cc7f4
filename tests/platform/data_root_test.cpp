/*
 * Tests how the program picks the folder for its data and fills it from the shipped defaults.
 * ResolveDataRoot decides from a DataRootFacts record of environment and file facts, so those
 * tests need no real environment. PrepareDataRoot copies what is missing from a defaults folder,
 * and SetUpDataRoot joins both with the live environment, which the last test controls through
 * ScopedVariable.
 */
#include "platform/data_root.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_util.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

using testing::TempFolder;

// Only a home and a program folder are set; each case changes this base.
DataRootFacts Facts() {
    DataRootFacts facts;
    facts.home = "/home/li";
    facts.executableFolder = "/opt/tavrel/bin";
    return facts;
}

TEST(DataRoot, ChoosesOverridePortableOrUserFolder) {
    struct Case {
        const char* what;
        DataRootFacts facts;
        DataRoot expected;
    };
    // All three sources are set, so this case shows TAVREL_HOME outranks both the portable marker
    // and XDG_DATA_HOME; its trailing slash is dropped.
    DataRootFacts override = Facts();
    override.tavrelHome = "/srv/cases/";
    override.portableMarker = true;
    override.xdgDataHome = "/data/li";
    DataRootFacts portable = Facts();
    portable.portableMarker = true;
    portable.xdgDataHome = "/data/li";
    DataRootFacts xdg = Facts();
    xdg.xdgDataHome = "/data/li/";
    DataRootFacts relativeXdg = Facts();
    relativeXdg.xdgDataHome = "data";
    const Case cases[] = {
        {"TAVREL_HOME wins", override, {"/srv/cases", DataRootMode::kOverride}},
        {"a portable file beside the program",
         portable,
         {"/opt/tavrel/bin", DataRootMode::kPortable}},
        {"XDG_DATA_HOME", xdg, {"/data/li/tavrel", DataRootMode::kUser}},
        {"no XDG_DATA_HOME", Facts(), {"/home/li/.local/share/tavrel", DataRootMode::kUser}},
        {"relative XDG_DATA_HOME is ignored",
         relativeXdg,
         {"/home/li/.local/share/tavrel", DataRootMode::kUser}},
    };
    for (const Case& c : cases) {
        const DataRoot root = ResolveDataRoot(c.facts);
        EXPECT_EQ(root.folder, c.expected.folder) << c.what;
        EXPECT_EQ(root.mode, c.expected.mode) << c.what;
    }
}

TEST(DataRoot, PathsUseSlashes) {
    // The root and the relative path are joined with a single slash.
    EXPECT_EQ(DataPath({"/opt/tavrel", DataRootMode::kPortable}, "dat/set.ini"),
              "/opt/tavrel/dat/set.ini");
}

TEST(DataRoot, PreparingSeedsMissingDefaultsWithoutOverwriting) {
    TempFolder temp;
    const std::string defaults = temp.File("share/tavrel");
    ASSERT_TRUE(WriteFileAtomically(defaults + "/dat/address.ini", "shipped"));
    ASSERT_TRUE(WriteFileAtomically(defaults + "/dat/set.ini", "shipped"));
    ASSERT_TRUE(WriteFileAtomically(defaults + "/skins/blue.skn", "skin"));
    // A file at the top of the defaults folder is not copied, while those inside dat and skins
    // are.
    ASSERT_TRUE(WriteFileAtomically(defaults + "/tavrel-cli", "not data"));
    const DataRoot root{temp.File("home/tavrel"), DataRootMode::kUser};
    // A user's own set.ini exists before preparing, so it must survive.
    ASSERT_TRUE(WriteFileAtomically(root.folder + "/dat/set.ini", "mine"));

    ASSERT_TRUE(PrepareDataRoot(root, defaults));
    EXPECT_EQ(ReadFileBytes(root.folder + "/dat/address.ini"), "shipped");
    EXPECT_EQ(ReadFileBytes(root.folder + "/dat/set.ini"), "mine");
    EXPECT_EQ(ReadFileBytes(root.folder + "/skins/blue.skn"), "skin");
    EXPECT_FALSE(std::filesystem::exists(root.folder + "/tavrel-cli"));

    // The user edits the place file; a new build ships a changed one and a new file.
    ASSERT_TRUE(WriteFileAtomically(root.folder + "/dat/address.ini", "edited"));
    ASSERT_TRUE(WriteFileAtomically(defaults + "/dat/address.ini", "shipped again"));
    ASSERT_TRUE(WriteFileAtomically(defaults + "/dat/new.ini", "new"));
    // Preparing again adds only what the user lacks: new.ini arrives, while the edited address.ini
    // is kept.
    ASSERT_TRUE(PrepareDataRoot(root, defaults));
    EXPECT_EQ(ReadFileBytes(root.folder + "/dat/address.ini"), "edited");
    EXPECT_EQ(ReadFileBytes(root.folder + "/dat/set.ini"), "mine");
    EXPECT_EQ(ReadFileBytes(root.folder + "/dat/new.ini"), "new");
}

TEST(DataRoot, PreparingFailsWhenTheFolderCannotBeMade) {
    TempFolder temp;
    ASSERT_TRUE(WriteFileAtomically(temp.File("file"), "x"));
    // A plain file stands where a folder must be made, so preparing reports false.
    EXPECT_FALSE(PrepareDataRoot({temp.File("file/tavrel"), DataRootMode::kUser}, temp.File("")));
}

TEST(DataRoot, DefaultsComeFromShareBesideBinWhenInstalled) {
    TempFolder temp;
    std::filesystem::create_directories(temp.File("bin"));
    // Without share/tavrel beside bin the defaults are the bin folder itself; once share/tavrel
    // exists, it is used.
    EXPECT_EQ(DefaultsFolder(temp.File("bin")), temp.File("bin"));
    std::filesystem::create_directories(temp.File("share/tavrel"));
    EXPECT_EQ(DefaultsFolder(temp.File("bin")), temp.File("share/tavrel"));
}

// Sets or removes an environment variable for one scope.
class ScopedVariable {
  public:
    // The old value, if any, is saved before the change so the destructor can restore it; a null
    // value removes the variable.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        if (old != nullptr) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Puts back the old value, or removes the variable if it was unset before.
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Copying is deleted, so each change is restored exactly once.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// This test program runs from the build's bin/ folder, as the window does when started from a
// clone: its data must go to the user's folder, seeded from the build's share/tavrel.
TEST(DataRoot, ARunFromTheBuildTreeKeepsItsDataOutsideTheBuild) {
    TempFolder temp;
    // TAVREL_HOME is removed and XDG_DATA_HOME points at the temporary folder, so the data goes to
    // a tavrel folder inside it.
    const ScopedVariable home("TAVREL_HOME", nullptr);
    const ScopedVariable xdg("XDG_DATA_HOME", temp.Path().c_str());
    const std::filesystem::path build = std::filesystem::path(ExecutableFolder()).parent_path();
    // A portable marker beside the build's programs would make the run portable, so the test needs
    // it absent.
    ASSERT_FALSE(std::filesystem::exists(build / "bin" / "portable"));

    DataRoot root;
    ASSERT_TRUE(SetUpDataRoot(root));
    EXPECT_EQ(root.mode, DataRootMode::kUser);
    EXPECT_EQ(root.folder, temp.File("tavrel"));
    EXPECT_EQ(DefaultsFolder(ExecutableFolder()), (build / "share" / "tavrel").string());
    const std::optional<std::string> places = ReadFileBytes(root.folder + "/dat/address.ini");
    ASSERT_TRUE(places);
    // The seeded place file must equal the one in the source tree, copied from the build's share
    // folder.
    EXPECT_EQ(places, ReadFileBytes(TAVREL_SOURCE_DIR "/data/dat/address.ini"));
}

}  // namespace
}  // namespace tavrel
