#include "qt/interface_script_setting.h"

#include "platform/ini_file.h"

namespace tavrel {

namespace {

constexpr std::string_view kSection = "界面";
constexpr std::string_view kKey = "文字";

}  // namespace

std::optional<TextScript> ReadInterfaceScript(const IniFile& settings) {
    return ScriptOfTag(settings.ReadString(kSection, kKey, ""), ScriptOfEnvironment());
}

bool WriteInterfaceScript(IniFile& settings, TextScript script) {
    // Traditional is kept as zh-Hant, so the locale still picks Taiwan's or Hong Kong's forms.
    return settings.WriteString(kSection, kKey,
                                script == TextScript::kSimplified ? "zh-Hans" : "zh-Hant");
}

TextScript StartingInterfaceScript(const IniFile& settings) {
    return ReadInterfaceScript(settings).value_or(ScriptOfEnvironment());
}

}  // namespace tavrel
