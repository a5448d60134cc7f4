#pragma once

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace tavrel::testing {

// The characters that are simplified only: those OpenCC's character table turns into other
// characters and never keeps (干 stays a traditional character, 这 does not), unless Taiwan or
// Hong Kong write them so (群 for 羣).
inline const std::set<std::string>& SimplifiedOnlyCharacters() {
    static const std::set<std::string> characters = [] {
        std::set<std::string> written;
        for (const char* variants : {TAVREL_TW_VARIANTS, TAVREL_HK_VARIANTS}) {
            std::ifstream file(variants);
            std::string line;
            while (std::getline(file, line)) {
                const std::size_t tab = line.find('\t');
                if (tab == std::string::npos) continue;
                std::istringstream forms(line.substr(tab + 1));
                for (std::string form; forms >> form;) written.insert(form);
            }
        }
        std::set<std::string> found;
        std::ifstream file(TAVREL_ST_CHARACTERS);
        std::string line;
        while (std::getline(file, line)) {
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos) continue;
            const std::string key = line.substr(0, tab);
            std::istringstream forms(line.substr(tab + 1));
            bool kept = false;
            for (std::string form; forms >> form;) kept = kept || form == key;
            if (!kept && !written.contains(key)) found.insert(key);
        }
        return found;
    }();
    return characters;
}

// The simplified-only characters of `text`, each once, in the order met.
inline std::string SimplifiedOnlyIn(std::string_view text) {
    std::string found;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string character(text.substr(at, length));
        if (SimplifiedOnlyCharacters().contains(character) &&
            found.find(character) == std::string::npos) {
            found += character;
        }
        at += length;
    }
    return found;
}

}  // namespace tavrel::testing
