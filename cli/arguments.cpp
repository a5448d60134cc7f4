/*
 * Sorts command words into positionals and "--name" options checked against the command's specs. A
 * flag is recorded with an empty value; a valued option is stored last-wins in values_ and in
 * order in repeated_. Parse stops at the first unknown option or missing value and keeps what it
 * has collected.
 */
#include "arguments.h"

namespace tavrel::cli {

bool Arguments::Parse(const std::vector<std::string>& words, const std::vector<OptionSpec>& options,
                      std::string& problem) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone "-" or a negative number such as "-1" (a year before Christ) is a positional.
        if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
            // The bare "--" is a positional too, being shorter than three characters.
            positionals_.push_back(word);
            continue;
        }
        const std::string name = word.substr(2);
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& option : options) {
            // No break: should the specs list a name twice, the last one decides.
            if (name == option.name) spec = &option;
        }
        if (spec == nullptr) {
            problem = "unknown option " + word;
            return false;
        }
        if (!spec->takesValue) {
            values_[name] = "";
            continue;
        }
        if (i + 1 >= words.size()) {
            problem = "option " + word + " needs a value";
            return false;
        }
        // The next word is taken whole as the value, even one starting with "--".
        values_[name] = words[++i];
        repeated_[name].push_back(values_[name]);
    }
    return true;
}

bool Arguments::Has(std::string_view name) const { return values_.find(name) != values_.end(); }

std::vector<std::string> Arguments::Values(std::string_view name) const {
    const auto it = repeated_.find(name);
    if (it == repeated_.end()) return {};
    return it->second;
}

std::optional<std::string> Arguments::Value(std::string_view name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace tavrel::cli
