#pragma once

#include <string>
#include <vector>

#include "platform/text_script.h"

namespace tavrel::cli {

// Takes the global --lang TAG (or --lang=TAG) out of the words, wherever it stands, and sets
// `script` to the script it names; without it, the session locale's. False with the problem when
// the tag is unknown or missing.
bool TakeLanguageOption(std::vector<std::string>& words, TextScript& script, std::string& problem);

}  // namespace tavrel::cli
