#include "platform/script_conversions.h"

#include <opencc/Config.hpp>
#include <opencc/Conversion.hpp>
#include <opencc/ConversionChain.hpp>
#include <opencc/Converter.hpp>
#include <opencc/Dict.hpp>
#include <opencc/DictEntry.hpp>
#include <opencc/Exception.hpp>
#include <opencc/Lexicon.hpp>
#include <opencc/MaxMatchSegmentation.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/script_tables.h"
#include "platform/script_terms.h"
#include "platform/text_script.h"

namespace tavrel {

namespace {

using opencc::DictPtr;
using EntryMatch = opencc::Optional<const opencc::DictEntry*>;

// The longest key any of the dictionaries matches at the start of a text, the earlier dictionary's
// on equal lengths: the project's words win over OpenCC's phrases of their length, while a longer
// phrase of OpenCC's (数据库 beside 数据) still wins. OpenCC's own group takes the first
// dictionary that matches at all, so a short word of ours would cut its longer phrases.
// OpenCC's Dict has no virtual destructor; every one of these dictionaries, and of the ones below,
// is owned by a shared_ptr made for its class, which deletes it as what it is.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class LongestMatchDict final : public opencc::Dict {
  public:
    using opencc::Dict::Match;
    using opencc::Dict::MatchPrefix;

    explicit LongestMatchDict(std::vector<DictPtr> dicts) : dicts_(std::move(dicts)) {}

    EntryMatch Match(const char* word, size_t length) const override {
        for (const DictPtr& dict : dicts_) {
            const EntryMatch found = dict->Match(word, length);
            if (!found.IsNull()) return found;
        }
        return EntryMatch::Null();
    }

    EntryMatch MatchPrefix(const char* word, size_t length) const override {
        EntryMatch best = EntryMatch::Null();
        for (const DictPtr& dict : dicts_) {
            const EntryMatch found = dict->MatchPrefix(word, length);
            if (!found.IsNull() &&
                (best.IsNull() || found.Get()->KeyLength() > best.Get()->KeyLength())) {
                best = found;
            }
        }
        return best;
    }

    size_t KeyMaxLength() const override {
        size_t longest = 0;
        for (const DictPtr& dict : dicts_) longest = std::max(longest, dict->KeyMaxLength());
        return longest;
    }

    opencc::LexiconPtr GetLexicon() const override {
        auto lexicon = std::make_shared<opencc::Lexicon>();
        for (const DictPtr& dict : dicts_) {
            for (const auto& entry : *dict->GetLexicon()) {
                lexicon->Add(opencc::DictEntryFactory::New(entry.get()));
            }
        }
        lexicon->Sort();
        return lexicon;
    }

  private:
    std::vector<DictPtr> dicts_;
};

// Keys in byte order with their values, as a dictionary below looks them up: the entries of one
// of the program's tables of OpenCC's dictionaries (script_tables.h).
class TableKeys {
  public:
    explicit TableKeys(const TScriptTable& table) : table_(table) {}

    std::size_t Size() const { return table_.entries.size(); }
    std::size_t KeyMaxLength() const { return table_.keyMaxLength; }

    std::string_view Key(std::size_t i) const {
        return Text(table_.entries[i].at, table_.entries[i].keyLength);
    }

    std::vector<std::string> Values(std::size_t i) const {
        const TScriptTableEntry& entry = table_.entries[i];
        const std::string_view all = Text(entry.at + entry.keyLength, entry.valuesLength);
        std::vector<std::string> values;
        for (std::size_t from = 0; from <= all.size();) {
            const std::size_t space = std::min(all.find(' ', from), all.size());
            if (space > from) values.emplace_back(all.substr(from, space - from));
            from = space + 1;
        }
        return values;
    }

    // The entries whose keys begin with the first character of `text`.
    std::pair<std::size_t, std::size_t> Candidates(std::string_view text) const {
        const std::uint32_t character = LeadCharacter(text);
        const auto after = std::upper_bound(
            table_.leads.begin(), table_.leads.end(), character,
            [](std::uint32_t c, const TScriptTableLead& lead) { return c < lead.character; });
        if (after == table_.leads.begin() || after == table_.leads.end() ||
            std::prev(after)->character != character) {
            return {0, 0};
        }
        return {std::prev(after)->first, after->first};
    }

  private:
    std::string_view Text(std::uint32_t at, std::size_t length) const {
        return std::string_view(&table_.rows[at / kScriptTableRow][at % kScriptTableRow], length);
    }

    const TScriptTable& table_;
};

// The project's words (script_terms.h) as keys, each once: a std::map hands them over in byte
// order.
class WordKeys {
  public:
    explicit WordKeys(const std::map<std::string, std::string>& words)
        : words_(words.begin(), words.end()) {
        for (const auto& [key, value] : words_) keyMaxLength_ = std::max(keyMaxLength_, key.size());
    }

    std::size_t Size() const { return words_.size(); }
    std::size_t KeyMaxLength() const { return keyMaxLength_; }
    std::string_view Key(std::size_t i) const { return words_[i].first; }
    std::vector<std::string> Values(std::size_t i) const { return {words_[i].second}; }
    std::pair<std::size_t, std::size_t> Candidates(std::string_view) const {
        return {0, words_.size()};
    }

  private:
    std::vector<std::pair<std::string, std::string>> words_;
    std::size_t keyMaxLength_ = 0;
};

// A dictionary over sorted keys, with the answers of OpenCC's own dictionaries: an exact key, or
// the longest key that begins a text. Nothing is read or built before the first look-up: an entry
// becomes one of OpenCC's DictEntry objects when it is first matched.
template <class Keys>
class SortedDict final : public opencc::Dict {
  public:
    using opencc::Dict::Match;
    using opencc::Dict::MatchPrefix;

    explicit SortedDict(Keys keys) : keys_(std::move(keys)), made_(keys_.Size()) {}

    EntryMatch Match(const char* word, size_t length) const override {
        const std::string_view key(word, length);
        const auto [begin, end] = keys_.Candidates(key);
        std::size_t low = begin;
        std::size_t high = end;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (keys_.Key(middle) < key) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        if (low == end || keys_.Key(low) != key) return EntryMatch::Null();
        return EntryMatch(Made(low));
    }

    // Every key that begins the text sorts at or before it, a longer one later, so the last key
    // not after the text is the answer when it begins the text; when it does not, the answer
    // begins what the two have in common, and the search goes on with that, before that key.
    // OpenCC's conversion step asks with the longest key's length whatever is left of the text, so
    // the text also ends at its terminating zero, which no key holds.
    EntryMatch MatchPrefix(const char* word, size_t length) const override {
        std::string_view text(word, ::strnlen(word, std::min(length, keys_.KeyMaxLength())));
        auto [begin, end] = keys_.Candidates(text);
        while (!text.empty() && begin < end) {
            std::size_t low = begin;
            std::size_t high = end;
            while (low < high) {
                const std::size_t middle = low + (high - low) / 2;
                if (text < keys_.Key(middle)) {
                    high = middle;
                } else {
                    low = middle + 1;
                }
            }
            if (low == begin) break;
            const std::string_view key = keys_.Key(low - 1);
            if (text.starts_with(key)) return EntryMatch(Made(low - 1));
            const auto differ = std::mismatch(key.begin(), key.end(), text.begin(), text.end());
            text = text.substr(0, static_cast<std::size_t>(differ.second - text.begin()));
            end = low - 1;
        }
        return EntryMatch::Null();
    }

    size_t KeyMaxLength() const override { return keys_.KeyMaxLength(); }

    opencc::LexiconPtr GetLexicon() const override {
        auto lexicon = std::make_shared<opencc::Lexicon>();
        for (std::size_t i = 0; i < keys_.Size(); ++i) {
            lexicon->Add(opencc::DictEntryFactory::New(std::string(keys_.Key(i)), keys_.Values(i)));
        }
        return lexicon;
    }

  private:
    const opencc::DictEntry* Made(std::size_t i) const {
        std::unique_ptr<opencc::DictEntry>& made = made_[i];
        if (made == nullptr) {
            made.reset(opencc::DictEntryFactory::New(std::string(keys_.Key(i)), keys_.Values(i)));
        }
        return made.get();
    }

    Keys keys_;
    // Filled under the conversions' lock, the only way in.
    mutable std::vector<std::unique_ptr<opencc::DictEntry>> made_;
};
#pragma GCC diagnostic pop

// The project's words as one dictionary; the art's phrases win over a region's word of the
// same spelling.
DictPtr WordsDict(TextScript region) {
    std::map<std::string, std::string> words;
    for (const TScriptTerm& word : InterfaceWords(region)) {
        words[std::string(word.simplified)] = word.traditional;
    }
    for (const TScriptTerm& phrase : ArtPhrases()) {
        words[std::string(phrase.simplified)] = phrase.traditional;
    }
    return std::make_shared<SortedDict<WordKeys>>(WordKeys(words));
}

opencc::ConverterPtr MakeConverter(DictPtr segmentation, std::vector<DictPtr> words,
                                   DictPtr variants) {
    std::list<opencc::ConversionPtr> steps{
        std::make_shared<opencc::Conversion>(std::make_shared<LongestMatchDict>(words))};
    if (variants != nullptr) steps.push_back(std::make_shared<opencc::Conversion>(variants));
    return std::make_shared<opencc::Converter>(
        "tavrel", std::make_shared<opencc::MaxMatchSegmentation>(segmentation),
        std::make_shared<opencc::ConversionChain>(steps));
}

// OpenCC's shipped file of one of the tables, found where OpenCC keeps its data, or null when it
// cannot be read. OpenCC's configurations name files; this one lists the dictionary as the single
// step of a conversion that is never run (its segmentation names the smallest file).
DictPtr LoadShipped(ScriptTableName name) {
    static constexpr std::array<const char*, 6> kFiles{"STPhrases.ocd2",  "STCharacters.ocd2",
                                                       "TWVariants.ocd2", "HKVariants.ocd2",
                                                       "TSPhrases.ocd2",  "TSCharacters.ocd2"};
    const std::string configuration =
        R"({"name": "one dictionary", "segmentation": {"type": "mmseg", "dict": {"type": "ocd2",)"
        R"( "file": "HKVariants.ocd2"}}, "conversion_chain": [{"dict": {"type": "ocd2", "file": ")" +
        std::string(kFiles[static_cast<std::size_t>(name)]) + R"("}}]})";
    try {
        opencc::Config config;
        return config.NewFromString(configuration, "")
            ->GetConversionChain()
            ->GetConversions()
            .front()
            ->GetDict();
    } catch (const opencc::Exception&) {
        return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

constexpr std::size_t kConversionCount = 5;

// The conversions, each made at its first use and kept for the life of the process, over
// OpenCC's dictionaries as `source` gives them. Without a dictionary texts stay as they are.
class Conversions {
  public:
    using Source = DictPtr (*)(ScriptTableName);

    explicit Conversions(Source source) : source_(source) {}

    std::string Convert(std::string_view text, ScriptConversion conversion) {
        const std::lock_guard lock(mutex_);
        const opencc::ConverterPtr& converter = ConverterOf(conversion);
        if (converter == nullptr) return std::string(text);
        try {
            return converter->Convert(std::string(text));
        } catch (const opencc::Exception&) {
            return std::string(text);
        } catch (const std::exception&) {
            return std::string(text);
        }
    }

    std::string ConvertName(std::string_view name, bool hongKong) {
        const std::lock_guard lock(mutex_);
        const DictPtr characters = Dictionary(ScriptTableName::kSTCharacters);
        const DictPtr variants =
            Dictionary(hongKong ? ScriptTableName::kHKVariants : ScriptTableName::kTWVariants);
        if (characters == nullptr || variants == nullptr) return std::string(name);
        if (nameCharacters_.empty()) {
            for (const TScriptTerm& named : NameCharacters()) {
                nameCharacters_.emplace(named.simplified, named.traditional);
            }
        }
        std::string converted;
        converted.reserve(name.size() + name.size() / 2);
        for (std::size_t at = 0; at < name.size();) {
            const auto lead = static_cast<unsigned char>(name[at]);
            const std::size_t length = lead < 0xC0 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            const std::string character(name.substr(at, length));
            at += length;
            const auto named = nameCharacters_.find(character);
            const std::string traditional = named != nameCharacters_.end()
                                                ? std::string(named->second)
                                                : NameCharacter(*characters, character);
            const EntryMatch variant = variants->Match(traditional);
            converted += variant.IsNull() ? traditional : variant.Get()->GetDefault();
        }
        return converted;
    }

  private:
    DictPtr Dictionary(ScriptTableName name) {
        const auto which = static_cast<std::size_t>(name);
        if (!read_[which]) {
            dicts_[which] = source_(name);
            read_[which] = true;
        }
        return dicts_[which];
    }

    const opencc::ConverterPtr& ConverterOf(ScriptConversion conversion) {
        const auto which = static_cast<std::size_t>(conversion);
        if (made_[which]) return converters_[which];
        made_[which] = true;
        if (conversion == ScriptConversion::kSimplified) {
            const DictPtr phrases = Dictionary(ScriptTableName::kTSPhrases);
            const DictPtr characters = Dictionary(ScriptTableName::kTSCharacters);
            if (phrases != nullptr && characters != nullptr) {
                converters_[which] = MakeConverter(phrases, {phrases, characters}, nullptr);
            }
            return converters_[which];
        }
        const bool hongKong = conversion == ScriptConversion::kHongKongInterface ||
                              conversion == ScriptConversion::kHongKongProse;
        const bool interface = conversion == ScriptConversion::kTaiwanInterface ||
                               conversion == ScriptConversion::kHongKongInterface;
        const DictPtr phrases = Dictionary(ScriptTableName::kSTPhrases);
        const DictPtr characters = Dictionary(ScriptTableName::kSTCharacters);
        const DictPtr variants =
            Dictionary(hongKong ? ScriptTableName::kHKVariants : ScriptTableName::kTWVariants);
        if (phrases == nullptr || characters == nullptr || variants == nullptr) {
            return converters_[which];
        }
        const DictPtr ours = WordsDict(!interface ? TextScript::kSimplified
                                       : hongKong ? TextScript::kHongKong
                                                  : TextScript::kTaiwan);
        converters_[which] =
            MakeConverter(std::make_shared<LongestMatchDict>(std::vector<DictPtr>{ours, phrases}),
                          {ours, phrases, characters}, variants);
        return converters_[which];
    }

    static std::string NameCharacter(const opencc::Dict& characters, const std::string& character) {
        const EntryMatch found = characters.Match(character);
        if (found.IsNull()) return character;
        const std::vector<std::string> forms = found.Get()->Values();
        if (forms.empty() || std::find(forms.begin(), forms.end(), character) != forms.end()) {
            return character;
        }
        return forms.front();
    }

    Source source_;
    std::mutex mutex_;
    std::array<DictPtr, 6> dicts_{};
    std::array<bool, 6> read_{};
    std::array<opencc::ConverterPtr, kConversionCount> converters_{};
    std::array<bool, kConversionCount> made_{};
    std::map<std::string_view, std::string_view> nameCharacters_;
};

DictPtr BuiltIn(ScriptTableName name) {
    return std::make_shared<SortedDict<TableKeys>>(TableKeys(ScriptTable(name)));
}

Conversions& TheConversions() {
    static Conversions conversions(BuiltIn);
    return conversions;
}

Conversions& ShippedFileConversions() {
    static Conversions conversions(LoadShipped);
    return conversions;
}

}  // namespace

std::string Convert(std::string_view text, ScriptConversion conversion) {
    return TheConversions().Convert(text, conversion);
}

std::string ConvertName(std::string_view name, bool hongKong) {
    return TheConversions().ConvertName(name, hongKong);
}

std::string ConvertByShippedFiles(std::string_view text, ScriptConversion conversion) {
    return ShippedFileConversions().Convert(text, conversion);
}

std::string ConvertNameByShippedFiles(std::string_view name, bool hongKong) {
    return ShippedFileConversions().ConvertName(name, hongKong);
}

}  // namespace tavrel
