#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text_script.h"

namespace tavrel {

// A text for a reader made of the program's words and the user's own (a name, a place, a path),
// kept apart until it is shown: in another script the words are converted and the user's text
// is put between them as typed. Neighbouring words are converted together, so a phrase split
// over two pieces still converts whole.
class ShownText {
  public:
    ShownText() = default;
    // The program's words.
    ShownText(std::string_view words) { Add(words, false); }
    ShownText(const char* words) { Add(words, false); }
    ShownText(const std::string& words) { Add(words, false); }

    // The user's text, or a text already in the script it is shown in.
    static ShownText Typed(std::string_view text);

    ShownText& operator+=(const ShownText& more);
    friend ShownText operator+(ShownText text, const ShownText& more) { return text += more; }

    bool empty() const { return pieces_.empty(); }

    // The text in `script`, or in the script of this process.
    std::string In(TextScript script, TextKind kind = TextKind::kInterface) const;
    std::string Str() const { return In(CurrentTextScript()); }

    // The text in simplified characters, as the program wrote its words.
    std::string Plain() const;

  private:
    struct Piece {
        std::string text;
        bool typed = false;
    };

    void Add(std::string_view text, bool typed);

    std::vector<Piece> pieces_;
};

}  // namespace tavrel
