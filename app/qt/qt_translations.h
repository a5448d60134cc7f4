#pragma once

#include "platform/text_script.h"

class QCoreApplication;

namespace tavrel {

// Loads Qt's own Chinese texts (qtbase_zh_CN, or qtbase_zh_TW for traditional characters, from
// the installed Qt translations) into the application, so the standard buttons, file dialogs
// and print preview speak the program's language whatever the locale of the session. False
// when the file is not there; the program then runs with Qt's English texts.
bool InstallQtTranslations(QCoreApplication& application,
                           TextScript script = TextScript::kSimplified);

}  // namespace tavrel
