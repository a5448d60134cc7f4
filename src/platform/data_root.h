#pragma once

#include <string>
#include <string_view>

namespace tavrel {

// "The program folder": where dat/, skins/ and tavrel_f/ live. It is never inside a build tree,
// so deleting or rebuilding a build loses no case and overwrites no edited setting.
enum class DataRootMode {
    kOverride,  // TAVREL_HOME names it
    kPortable,  // a file named `portable` beside the executable: the executable's own folder
    kUser,      // $XDG_DATA_HOME/tavrel, by default ~/.local/share/tavrel
};

struct DataRoot {
    std::string folder;  // absolute, '/' separators, no trailing '/'
    DataRootMode mode = DataRootMode::kUser;
};

// What the choice depends on, gathered from the process and its environment.
struct DataRootFacts {
    std::string tavrelHome;   // $TAVREL_HOME, empty when unset
    std::string xdgDataHome;  // $XDG_DATA_HOME, empty when unset
    std::string home;         // $HOME, else the account's home folder
    std::string executableFolder;
    bool portableMarker = false;  // a file named `portable` stands beside the executable
};

DataRoot ResolveDataRoot(const DataRootFacts& facts);
DataRootFacts GatherDataRootFacts();

// Creates the root when needed and copies into it the shipped defaults (dat/, skins/) it does
// not have yet, from `defaultsFolder`. Existing files are never overwritten, so a new build or
// version never replaces a setting or place file the user edited. Returns false when the root
// cannot be created.
bool PrepareDataRoot(const DataRoot& root, const std::string& defaultsFolder);

// The folder of the running executable.
std::string ExecutableFolder();

// Where the shipped defaults are: <prefix>/share/tavrel beside <prefix>/bin (an installed
// program, and a build tree, which lays out build/<type>/bin and build/<type>/share/tavrel the
// same way), else the executable's folder (a portable copy carrying its own dat/).
std::string DefaultsFolder(const std::string& executableFolder);

// Resolves and prepares the root of this process; false when the folder cannot be created (the
// root is still filled in, so the caller can name it).
bool SetUpDataRoot(DataRoot& root);

// `relative` uses '/' separators, e.g. "dat/set.ini".
std::string DataPath(const DataRoot& root, std::string_view relative);

}  // namespace tavrel
