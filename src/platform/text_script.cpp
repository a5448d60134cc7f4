#include "platform/text_script.h"

#include <opencc/opencc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/script_terms.h"

namespace tavrel {

namespace {

std::atomic<TextScript> currentScript{TextScript::kSimplified};

// The conversions: to Taiwan's and to Hong Kong's forms, and back to simplified characters.
enum class Conversion : std::uint8_t { kTaiwan, kHongKong, kSimplified };

// One OpenCC converter per conversion, opened at its first use (a few milliseconds) and kept
// for the life of the process. A converter that cannot be opened leaves texts as they are.
class Converters {
  public:
    ~Converters() {
        for (opencc_t converter : converters_) {
            if (converter != Failed()) opencc_close(converter);
        }
    }

    std::string Convert(std::string_view text, Conversion conversion) {
        static constexpr std::array<const char*, 3> kConfigurations{"s2twp.json", "s2hk.json",
                                                                    "t2s.json"};
        const auto which = static_cast<std::size_t>(conversion);
        const std::lock_guard lock(mutex_);
        opencc_t& converter = converters_[which];
        if (converter == nullptr) converter = opencc_open(kConfigurations[which]);
        if (converter == Failed()) return std::string(text);
        char* converted = opencc_convert_utf8(converter, text.data(), text.size());
        if (converted == nullptr) return std::string(text);
        std::string result(converted);
        opencc_convert_utf8_free(converted);
        return result;
    }

  private:
    static opencc_t Failed() { return reinterpret_cast<opencc_t>(-1); }

    std::mutex mutex_;
    std::array<opencc_t, 3> converters_{nullptr, nullptr, nullptr};
};

Converters& TheConverters() {
    static Converters converters;
    return converters;
}

std::size_t CharacterLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    return lead >= 0xC0 ? 2 : 1;
}

bool StartsAt(std::string_view text, std::size_t at, std::string_view part) {
    return !part.empty() && text.substr(at, part.size()) == part;
}

}  // namespace

TextScript ScriptOfLocale(std::string_view locale) {
    if (!locale.starts_with("zh_") && !locale.starts_with("zh-")) return TextScript::kSimplified;
    const std::string_view region = locale.substr(3, 2);
    if (region == "TW") return TextScript::kTaiwan;
    if (region == "HK" || region == "MO") return TextScript::kHongKong;
    // zh_Hant… without a region reads as Taiwan's forms.
    return locale.substr(3).starts_with("Hant") ? TextScript::kTaiwan : TextScript::kSimplified;
}

TextScript ScriptOfEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return ScriptOfLocale(value);
    }
    return TextScript::kSimplified;
}

std::optional<TextScript> ScriptOfTag(std::string_view tag, TextScript locale) {
    if (tag == "zh-Hans") return TextScript::kSimplified;
    if (tag == "zh-Hant") {
        return locale == TextScript::kHongKong ? TextScript::kHongKong : TextScript::kTaiwan;
    }
    if (tag == "zh-Hant-TW") return TextScript::kTaiwan;
    if (tag == "zh-Hant-HK") return TextScript::kHongKong;
    return std::nullopt;
}

std::string_view TagOfScript(TextScript script) {
    switch (script) {
        case TextScript::kTaiwan:
            return "zh-Hant-TW";
        case TextScript::kHongKong:
            return "zh-Hant-HK";
        case TextScript::kSimplified:
            break;
    }
    return "zh-Hans";
}

void SetTextScript(TextScript script) { currentScript.store(script); }

TextScript CurrentTextScript() { return currentScript.load(); }

std::string InScript(std::string_view text, TextScript script, std::span<const std::string> keep) {
    if (script == TextScript::kSimplified) return std::string(text);
    // The user texts by their first character, each once and the longest first, so a name that
    // contains another stays whole; a list of thousands of cases is looked up, not walked.
    std::vector<std::string_view> kept;
    for (const std::string& part : keep) {
        if (!part.empty()) kept.push_back(part);
    }
    std::sort(kept.begin(), kept.end(), [](std::string_view a, std::string_view b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    std::unordered_map<std::string_view, std::vector<std::string_view>> keptByLead;
    for (const std::string_view part : kept) {
        keptByLead[part.substr(0, CharacterLength(static_cast<unsigned char>(part[0])))].push_back(
            part);
    }
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    std::size_t gap = 0;
    const auto flush = [&](std::size_t to) {
        if (to > gap) {
            result += TheConverters().Convert(
                text.substr(gap, to - gap),
                script == TextScript::kHongKong ? Conversion::kHongKong : Conversion::kTaiwan);
        }
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = CharacterLength(static_cast<unsigned char>(text[at]));
        std::string_view verbatim;
        std::string_view replacement;
        if (const auto found = keptByLead.find(text.substr(at, length));
            found != keptByLead.end()) {
            for (const std::string_view part : found->second) {
                if (StartsAt(text, at, part)) {
                    verbatim = part;
                    replacement = part;
                    break;
                }
            }
        }
        if (verbatim.empty()) {
            for (const TScriptTerm& term : ScriptTerms()) {
                if (StartsAt(text, at, term.simplified)) {
                    verbatim = term.simplified;
                    replacement = term.traditional;
                    break;
                }
            }
        }
        if (verbatim.empty()) {
            at += length;
            continue;
        }
        flush(at);
        result += replacement;
        at += verbatim.size();
        gap = at;
    }
    flush(std::min(at, text.size()));
    return result;
}

std::string Simplified(std::string_view text) {
    // Plain ASCII, the most of what is typed, needs no dictionary.
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
        return std::string(text);
    }
    return TheConverters().Convert(text, Conversion::kSimplified);
}

std::string Shown(std::string_view text, std::span<const std::string> keep) {
    return InScript(text, CurrentTextScript(), keep);
}

}  // namespace tavrel
