/*
 * Converts a page's texts into one script only when asked, remembering each result under a mutex
 * so that a label measured many times is converted once.
 */
#include "platform/script_texts.h"

namespace tavrel {

ScriptTexts::ScriptTexts(TextKind kind, TextScript script) : script_(script), kind_(kind) {}

ScriptTexts::ScriptTexts(TextScript script, std::span<const std::string> keep)
    : script_(script), keep_(keep.begin(), keep.end()) {}

std::string ScriptTexts::Of(std::string_view text) const {
    if (script_ == TextScript::kSimplified || text.empty()) return std::string(text);
    const std::lock_guard lock(mutex_);
    const std::string key(text);
    if (const auto found = converted_.find(key); found != converted_.end()) return found->second;
    if (converted_.size() >= kRemembered) converted_.clear();
    // With names in keep_ the text converts around them; otherwise the constructor's kind chooses
    // the conversion.
    const std::string converted =
        keep_.empty() ? InScript(text, script_, kind_) : InScript(text, script_, keep_);
    return converted_.emplace(key, converted).first->second;
}

}  // namespace tavrel
