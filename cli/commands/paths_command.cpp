/*
 * Builds the paths command. It reports the data root held in the command context, how that root
 * was chosen, the data files under it found through DataPath, and the shipped defaults folder
 * beside the executable, once as JSON and once as aligned text lines.
 */
#include "commands/paths_command.h"

namespace tavrel::cli {

namespace {

// Gives the JSON's mode word; a value outside the three enumerators yields an empty string.
const char* ModeName(DataRootMode mode) {
    switch (mode) {
        case DataRootMode::kOverride:
            return "TAVREL_HOME";
        case DataRootMode::kPortable:
            return "portable";
        case DataRootMode::kUser:
            return "user";
    }
    return "";
}

// Why this folder was chosen, for the text output.
const char* ModeReason(DataRootMode mode) {
    switch (mode) {
        case DataRootMode::kOverride:
            return "set by TAVREL_HOME";
        case DataRootMode::kPortable:
            return "portable: a file named portable stands beside the program";
        case DataRootMode::kUser:
            return "the user's data folder, $XDG_DATA_HOME/tavrel";
    }
    return "";
}

int RunPaths(CommandContext& context) {
    const DataRoot& root = context.root;
    // The defaults folder comes from the executable's location, not from the data root, so it is
    // the same whatever mode was chosen.
    const std::string defaults = DefaultsFolder(ExecutableFolder());
    Json document = Json::MakeObject();
    document.Set("data_root", Json::Typed(root.folder))
        .Set("mode", ModeName(root.mode))
        .Set("settings", Json::Typed(DataPath(root, "dat/set.ini")))
        .Set("window_settings", Json::Typed(DataPath(root, "dat/tavrelinit.ini")))
        .Set("places", Json::Typed(DataPath(root, "dat/address.ini")))
        .Set("database", Json::Typed(DataPath(root, "dat/tavrel.db")))
        .Set("comments", Json::Typed(DataPath(root, "tavrel_f")))
        .Set("defaults", Json::Typed(defaults));
    // Unlike the JSON, the text leaves out the window settings file; the labels are padded to one
    // width so the paths line up.
    const std::string text = "data root  " + root.folder + " (" + ModeReason(root.mode) + ")\n" +
                             "settings   " + DataPath(root, "dat/set.ini") + "\n" + "places     " +
                             DataPath(root, "dat/address.ini") + "\n" + "database   " +
                             DataPath(root, "dat/tavrel.db") + "\n" + "comments   " +
                             DataPath(root, "tavrel_f") + "\n" + "defaults   " + defaults +
                             " (shipped files; only those missing are copied in)\n";
    // Folders and English words: nothing to convert.
    return Succeed(context, document, ShownText::Typed(text));
}

}  // namespace

Command PathsCommand() {
    return {"paths",
            "",
            "show where settings, places, cases and comments are kept, and the shipped defaults",
            {},
            RunPaths};
}

}  // namespace tavrel::cli
