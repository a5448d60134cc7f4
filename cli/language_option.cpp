/*
 * Removes the global --lang option from the argument words before command parsing, and chooses the
 * output script from it or from the session locale.
 */
#include "language_option.h"

namespace tavrel::cli {

bool TakeLanguageOption(std::vector<std::string>& words, TextScript& script, std::string& problem) {
    const TextScript locale = ScriptOfEnvironment();
    script = locale;
    // i advances only past words that are kept; after an erase, the same index already points at
    // the next word. When --lang appears more than once, the last tag wins.
    for (std::size_t i = 0; i < words.size();) {
        std::string tag;
        if (words[i] == "--lang") {
            if (i + 1 >= words.size()) {
                problem = "option --lang needs a value: zh-Hans or zh-Hant";
                return false;
            }
            tag = words[i + 1];
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i),
                        words.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        } else if (words[i].starts_with("--lang=")) {
            tag = words[i].substr(7);
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
            continue;
        }
        const std::optional<TextScript> named = ScriptOfTag(tag, locale);
        if (!named) {
            problem = "unknown language '" + tag + "' (zh-Hans or zh-Hant)";
            return false;
        }
        script = *named;
    }
    return true;
}

}  // namespace tavrel::cli
