/*
 * Decides where the program folder lives and fills it with the shipped defaults it lacks.
 * GatherDataRootFacts reads the environment and the executable's location. ResolveDataRoot turns
 * those facts into a folder using only its argument, so it can be called on any facts without
 * touching the disk. PrepareDataRoot then creates that folder and seeds dat/ and skins/ from
 * DefaultsFolder, and SetUpDataRoot runs the three in that order. Every folder handed out passes
 * through Normalised, so equal folders compare equal as strings.
 */
#include "platform/data_root.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/file_util.h"

namespace tavrel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSeededFolders[] = {"dat", "skins"};

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Drops "." and ".." parts and trailing slashes but keeps a lone "/": "/a/b/../c/" becomes "/a/c/"
// and then "/a/c".
std::string Normalised(const std::string& folder) {
    std::string result = fs::path(folder).lexically_normal().generic_string();
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

// Used only when $HOME is unset or empty; gives "" when the account has no entry either.
std::string AccountHome() {
    const passwd* account = ::getpwuid(::getuid());
    return account != nullptr && account->pw_dir != nullptr ? account->pw_dir : "";
}

// Walks `from` recursively, recreating each folder under `to` and copying a file only where `to`
// has nothing by that name, so a file already in the root is kept over the shipped one.
void SeedMissing(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (!fs::is_directory(from, error)) return;
    for (auto it = fs::recursive_directory_iterator(from, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path target = to / fs::relative(it->path(), from, error);
        if (it->is_directory(error)) {
            fs::create_directories(target, error);
        } else if (!fs::exists(target, error)) {
            // Written whole or not at all: a half-copied file would count as present forever.
            const std::optional<std::string> bytes = ReadFileBytes(it->path().string());
            if (bytes) WriteFileAtomically(target.string(), *bytes);
        }
    }
}

}  // namespace

DataRoot ResolveDataRoot(const DataRootFacts& facts) {
    if (!facts.tavrelHome.empty()) {
        // A relative $TAVREL_HOME is resolved against the current working folder.
        return {Normalised(fs::absolute(facts.tavrelHome).string()), DataRootMode::kOverride};
    }
    // The marker takes precedence only over the XDG choice; a set $TAVREL_HOME takes precedence
    // over both.
    if (facts.portableMarker) return {Normalised(facts.executableFolder), DataRootMode::kPortable};
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    const bool xdgUsable = fs::path(facts.xdgDataHome).is_absolute();
    // An unset XDG_DATA_HOME is empty and so not absolute: with HOME=/home/u the root becomes
    // /home/u/.local/share/tavrel.
    const std::string base = xdgUsable ? facts.xdgDataHome : facts.home + "/.local/share";
    return {Normalised(base + "/tavrel"), DataRootMode::kUser};
}

DataRootFacts GatherDataRootFacts() {
    DataRootFacts facts;
    facts.tavrelHome = Env("TAVREL_HOME");
    facts.xdgDataHome = Env("XDG_DATA_HOME");
    facts.home = Env("HOME");
    if (facts.home.empty()) facts.home = AccountHome();
    facts.executableFolder = ExecutableFolder();
    std::error_code error;
    // Only a regular file counts as the marker; a folder named portable, or a stat error, reads as
    // absent.
    facts.portableMarker = fs::is_regular_file(facts.executableFolder + "/portable", error);
    return facts;
}

bool PrepareDataRoot(const DataRoot& root, const std::string& defaultsFolder) {
    std::error_code error;
    fs::create_directories(root.folder, error);
    if (!fs::is_directory(root.folder, error)) return false;
    // When the root is the defaults folder itself (a portable copy), there is nothing to seed. An
    // error here, such as missing defaults, counts as different and falls through to seeding,
    // which returns early on an absent source.
    if (fs::equivalent(root.folder, defaultsFolder, error)) return true;
    for (const char* folder : kSeededFolders) {
        SeedMissing(fs::path(defaultsFolder) / folder, fs::path(root.folder) / folder);
    }
    return true;
}

std::string ExecutableFolder() {
    std::error_code error;
    // Resolving the link gives the binary's real folder even when it is launched through a
    // symlink; without /proc the working folder is used.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return fs::current_path(error).generic_string();
    return exe.parent_path().generic_string();
}

std::string DefaultsFolder(const std::string& executableFolder) {
    std::error_code error;
    // For /usr/bin this is /usr/bin/../share/tavrel, which normalises to /usr/share/tavrel.
    const fs::path shared = fs::path(executableFolder) / ".." / "share" / "tavrel";
    if (fs::is_directory(shared, error)) return Normalised(shared.string());
    return Normalised(executableFolder);
}

bool SetUpDataRoot(DataRoot& root) {
    const DataRootFacts facts = GatherDataRootFacts();
    root = ResolveDataRoot(facts);
    return PrepareDataRoot(root, DefaultsFolder(facts.executableFolder));
}

std::string DataPath(const DataRoot& root, std::string_view relative) {
    return root.folder + "/" + std::string(relative);
}

}  // namespace tavrel
