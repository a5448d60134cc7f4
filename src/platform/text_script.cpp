/*
 * Chooses the process's script from the locale or a tag, and turns simplified text into Taiwan or
 * Hong Kong forms. InScript returns ASCII unchanged, gives a whole text that is a lone name its
 * listed form, and otherwise converts the pieces between line breaks and Chinese punctuation
 * through one shared, locked memory before swapping curly quotes for corner ones. The keep
 * overload converts only the stretches between the user's texts. currentScript is set by
 * SetTextScript and read by Shown.
 */
#include "platform/text_script.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/script_conversions.h"
#include "platform/script_terms.h"

namespace tavrel {

namespace {

// Atomic, so any thread may set or read it without a lock; simplified until SetTextScript is
// called.
std::atomic<TextScript> currentScript{TextScript::kSimplified};

// True for an empty text too, so callers hand empty texts back unchanged.
bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// Every script but Hong Kong gives a Taiwan conversion; InScript returns before this for
// kSimplified.
ScriptConversion ConversionOf(TextScript script, TextKind kind) {
    const bool prose = kind == TextKind::kProse;
    if (script == TextScript::kHongKong) {
        return prose ? ScriptConversion::kHongKongProse : ScriptConversion::kHongKongInterface;
    }
    return prose ? ScriptConversion::kTaiwanProse : ScriptConversion::kTaiwanInterface;
}

// The conversions of texts, remembered piece by piece: a list or a drawing shows the same labels
// and terms many times, pages of readings repeat their clauses, and a conversion costs a few
// microseconds a character. No phrase of OpenCC's or of ours runs over a line break or a mark of
// Chinese punctuation, so a text converts as the pieces between them do.
class RememberedConversions {
  public:
    // Steps a byte at a time; at each mark the run before it converts and the mark is copied. E.g.
    // "土克水，凶": "土克水" converts, "，" is copied, and the tail "凶" converts after the loop.
    std::string Convert(std::string_view text, ScriptConversion conversion) {
        std::string converted;
        converted.reserve(text.size() + text.size() / 8);
        std::size_t start = 0;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t mark = MarkLength(text, at);
            if (mark == 0) {
                ++at;
                continue;
            }
            converted += ConvertPiece(text.substr(start, at - start), conversion);
            converted += text.substr(at, mark);
            at += mark;
            start = at;
        }
        converted += ConvertPiece(text.substr(start), conversion);
        return converted;
    }

  private:
    // The length of the break or mark at `at`, 0 when none is there.
    static std::size_t MarkLength(std::string_view text, std::size_t at) {
        if (text[at] == '\n') return 1;
        static constexpr std::array<std::string_view, 9> kMarks{"，", "。", "、", "：", "；",
                                                                "！", "？", "（", "）"};
        for (const std::string_view mark : kMarks) {
            if (text.substr(at, mark.size()) == mark) return mark.size();
        }
        return 0;
    }

    std::string ConvertPiece(std::string_view piece, ScriptConversion conversion) {
        if (piece.empty() || IsAscii(piece)) return std::string(piece);
        // Pieces over kLongest bytes are never stored in the memory.
        return piece.size() <= kLongest ? ConvertRemembered(piece, conversion)
                                        : tavrel::Convert(piece, conversion);
    }

    std::string ConvertRemembered(std::string_view text, ScriptConversion conversion) {
        // One mutex guards all five maps, so threads converting to different scripts still wait on
        // each other.
        const std::lock_guard lock(mutex_);
        auto& remembered = remembered_[static_cast<std::size_t>(conversion)];
        const std::string key(text);
        if (const auto found = remembered.find(key); found != remembered.end()) {
            return found->second;
        }
        // At kRemembered entries the map is emptied whole, not trimmed; the entry being added
        // starts the new memory.
        if (remembered.size() >= kRemembered) remembered.clear();
        return remembered.emplace(key, tavrel::Convert(text, conversion)).first->second;
    }

    // Longer pieces, rare, are converted each time.
    static constexpr std::size_t kLongest = 1024;
    // Enough for every label and clause of a busy command; past it the memory starts afresh.
    static constexpr std::size_t kRemembered = 8192;

    std::mutex mutex_;
    std::array<std::unordered_map<std::string, std::string>, 5> remembered_;
};

RememberedConversions& Remembered() {
    static RememberedConversions conversions;
    return conversions;
}

// Quotation marks as Taiwan and Hong Kong print them: 「…」 and inside them 『…』.
std::string CornerQuotes(std::string text) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kMarks{{
        {"“", "「"},
        {"”", "」"},
        {"‘", "『"},
        {"’", "』"},
    }};
    for (const auto& [mark, corner] : kMarks) {
        // Searching resumes past the corner just written, and no corner holds a curly mark, so the
        // loop ends; marks are swapped one at a time, unpaired ones included.
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + corner.size())) {
            text.replace(at, mark.size(), corner);
        }
    }
    return text;
}

// Any byte below 0xC0, a continuation byte included, counts as one, so a walk over broken UTF-8
// still moves on.
std::size_t CharacterLength(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead >= 0xF0) return 4;
    return lead >= 0xE0 ? 3 : 2;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
}

}  // namespace

// The two bytes after "zh_" or "zh-" are the region: "zh_TW.UTF-8" gives Taiwan, "zh_HK" and
// "zh_MO" Hong Kong, "zh_CN" and non-Chinese locales simplified.
TextScript ScriptOfLocale(std::string_view locale) {
    if (!locale.starts_with("zh_") && !locale.starts_with("zh-")) return TextScript::kSimplified;
    const std::string_view region = locale.substr(3, 2);
    if (region == "TW") return TextScript::kTaiwan;
    if (region == "HK" || region == "MO") return TextScript::kHongKong;
    // zh_Hant… without a region reads as Taiwan's forms.
    return locale.substr(3).starts_with("Hant") ? TextScript::kTaiwan : TextScript::kSimplified;
}

// The first of these that is set and not empty decides, even when it is no Chinese locale:
// LC_ALL=C gives simplified without LANG being read.
TextScript ScriptOfEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return ScriptOfLocale(value);
    }
    return TextScript::kSimplified;
}

// Case and '_' do not matter; unknown tags give nullopt, and bare zh-Hant keeps Hong Kong only
// when the locale already chose it.
std::optional<TextScript> ScriptOfTag(std::string_view tag, TextScript locale) {
    const std::string lowered = Lowered(tag);
    if (lowered == "zh-hans" || lowered == "zh-cn" || lowered == "zh-hans-cn") {
        return TextScript::kSimplified;
    }
    if (lowered == "zh-hant") {
        return locale == TextScript::kHongKong ? TextScript::kHongKong : TextScript::kTaiwan;
    }
    if (lowered == "zh-hant-tw" || lowered == "zh-tw") return TextScript::kTaiwan;
    if (lowered == "zh-hant-hk" || lowered == "zh-hk" || lowered == "zh-hant-mo" ||
        lowered == "zh-mo") {
        return TextScript::kHongKong;
    }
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

// A whole text equal to a lone name (斗, 丑 …) takes its listed form; the same character inside a
// longer text goes through the phrase conversion.
std::string InScript(std::string_view text, TextScript script, TextKind kind) {
    if (script == TextScript::kSimplified || IsAscii(text)) return std::string(text);
    for (const TScriptTerm& name : LoneNames()) {
        if (text == name.simplified) return std::string(name.traditional);
    }
    return CornerQuotes(Remembered().Convert(text, ConversionOf(script, kind)));
}

std::string InScript(std::string_view text, TextScript script, std::span<const std::string> keep) {
    if (script == TextScript::kSimplified) return std::string(text);
    // The user texts by their first character, each once and the longest first, so a name that
    // contains another stays whole; a long list is looked up, not walked.
    std::vector<std::string_view> kept;
    for (const std::string& part : keep) {
        if (!part.empty()) kept.push_back(part);
    }
    // The tie-break by bytes puts equal texts side by side, which std::unique needs to drop
    // duplicates.
    std::sort(kept.begin(), kept.end(), [](std::string_view a, std::string_view b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    std::unordered_map<std::string_view, std::vector<std::string_view>> keptByLead;
    for (const std::string_view part : kept) {
        // Grouping by the first character's bytes keeps the sorted order within each group, so the
        // first match found is the longest.
        keptByLead[part.substr(0, CharacterLength(static_cast<unsigned char>(part[0])))].push_back(
            part);
    }
    std::string result;
    std::size_t gap = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = CharacterLength(static_cast<unsigned char>(text[at]));
        std::string_view verbatim;
        if (const auto found = keptByLead.find(text.substr(at, length));
            found != keptByLead.end()) {
            for (const std::string_view part : found->second) {
                if (text.substr(at, part.size()) == part) {
                    verbatim = part;
                    break;
                }
            }
        }
        if (verbatim.empty()) {
            at += length;
            continue;
        }
        // Gaps convert through the plain overload as interface text. E.g. "A在丑宫" with keep {"A"}:
        // the empty gap adds nothing, "A" is copied, gap becomes 1, and "在丑宫" converts after the
        // loop.
        result += InScript(text.substr(gap, at - gap), script);
        result += verbatim;
        at += verbatim.size();
        gap = at;
    }
    result += InScript(text.substr(std::min(gap, text.size())), script);
    return result;
}

// Names go through ConvertName, not the phrase conversions, with a flag for Hong Kong.
std::string NameInScript(std::string_view name, TextScript script) {
    if (script == TextScript::kSimplified || IsAscii(name)) return std::string(name);
    return ConvertName(name, script == TextScript::kHongKong);
}

// Converts from either traditional form through the same memory; no lone names are checked and
// quotes stay.
std::string Simplified(std::string_view text) {
    // Plain ASCII, the most of what is typed, needs no dictionary.
    if (IsAscii(text)) return std::string(text);
    return Remembered().Convert(text, ScriptConversion::kSimplified);
}

std::string Shown(std::string_view text, TextKind kind) {
    return InScript(text, CurrentTextScript(), kind);
}

}  // namespace tavrel
