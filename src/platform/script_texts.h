#pragma once

#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text_script.h"

namespace tavrel {

// The program's texts of one drawing or page in a script. A drawing measures the same labels many
// times while it lays them out, so each text is converted once and remembered. What the drawing
// shows of the user's (a name, a place) it draws as typed and never hands to these texts; a
// window that cannot tell them apart names them in `keep`.
class ScriptTexts {
  public:
    ScriptTexts(TextKind kind, TextScript script);
    explicit ScriptTexts(TextScript script, std::span<const std::string> keep = {});

    TextScript Script() const { return script_; }

    // `text` in the script; safe to call from several threads.
    std::string Of(std::string_view text) const;

  private:
    // Enough for every label of the busiest drawing; past it the memory starts afresh.
    static constexpr std::size_t kRemembered = 4096;

    TextScript script_;
    TextKind kind_ = TextKind::kInterface;
    std::vector<std::string> keep_;
    mutable std::mutex mutex_;
    mutable std::unordered_map<std::string, std::string> converted_;
};

}  // namespace tavrel
