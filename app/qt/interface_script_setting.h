#pragma once

#include <optional>

#include "platform/text_script.h"

namespace tavrel {

class IniFile;

// 选项 › 界面文字 as kept in dat/tavrelinit.ini: simplified or traditional, or nothing when the
// user never chose (the session's locale decides then).
std::optional<TextScript> ReadInterfaceScript(const IniFile& settings);
bool WriteInterfaceScript(IniFile& settings, TextScript script);

// The script the windows start in: the user's choice, else the locale's.
TextScript StartingInterfaceScript(const IniFile& settings);

}  // namespace tavrel
