/*
 * Reads the chart settings once per command context and keeps them in the context's mutable shared
 * pointer, so every later call returns the same configuration and font size.
 */
#include "command_settings.h"

#include <memory>

#include "platform/file_util.h"
#include "presentation/disk_geometry.h"

namespace tavrel::cli {

std::string SettingsPathOf(const CommandContext& context) {
    return context.args.Value("settings").value_or(DataPath(context.root, "dat/set.ini"));
}

const TCommandSettings& CommandSettings(const CommandContext& context) {
    if (!context.settings) {
        const std::string path = SettingsPathOf(context);
        // An unreadable file is parsed as empty rather than failing.
        const IniFile file(path, ReadSettledFileBytes(path).value_or(std::string()));
        context.settings = std::make_shared<const TCommandSettings>(
            TCommandSettings{LoadSettings(file), StoredChartFontSize(file)});
    }
    return *context.settings;
}

}  // namespace tavrel::cli
