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
#include <opencc/TextDict.hpp>

#include <algorithm>
#include <array>
#include <exception>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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
// OpenCC's Dict has no virtual destructor; every one of these is owned by a shared_ptr made for
// this class, which deletes it as what it is.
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
#pragma GCC diagnostic pop

// One of OpenCC's shipped dictionaries, found where OpenCC keeps its data, or null when it cannot
// be read. OpenCC's configurations name files; this one lists the dictionary as the single step
// of a conversion that is never run (its segmentation names the smallest file).
DictPtr LoadShipped(const std::string& file) {
    const std::string configuration =
        R"({"name": "one dictionary", "segmentation": {"type": "mmseg", "dict": {"type": "ocd2",)"
        R"( "file": "HKVariants.ocd2"}}, "conversion_chain": [{"dict": {"type": "ocd2", "file": ")" +
        file + R"("}}]})";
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
    auto lexicon = std::make_shared<opencc::Lexicon>();
    for (const auto& [simplified, traditional] : words) {
        lexicon->Add(opencc::DictEntryFactory::New(simplified, traditional));
    }
    // A std::map hands the keys over in byte order, the order the dictionary looks them up in.
    return std::make_shared<opencc::TextDict>(lexicon);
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

constexpr std::size_t kConversionCount = 5;

// The conversions, each made at its first use and kept for the life of the process, from the
// shipped dictionaries it needs: the phrase table alone takes some 35 ms to read, and a
// simplified session, which only reads typed words back, never reads it. Without OpenCC's data
// texts stay as they are.
class Conversions {
  public:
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
        const DictPtr characters = Shipped("STCharacters.ocd2");
        const DictPtr variants = Shipped(hongKong ? "HKVariants.ocd2" : "TWVariants.ocd2");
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
    DictPtr Shipped(const std::string& file) {
        const auto [found, added] = shipped_.try_emplace(file);
        if (added) found->second = LoadShipped(file);
        return found->second;
    }

    const opencc::ConverterPtr& ConverterOf(ScriptConversion conversion) {
        const auto which = static_cast<std::size_t>(conversion);
        if (made_[which]) return converters_[which];
        made_[which] = true;
        if (conversion == ScriptConversion::kSimplified) {
            const DictPtr phrases = Shipped("TSPhrases.ocd2");
            const DictPtr characters = Shipped("TSCharacters.ocd2");
            if (phrases != nullptr && characters != nullptr) {
                converters_[which] = MakeConverter(phrases, {phrases, characters}, nullptr);
            }
            return converters_[which];
        }
        const bool hongKong = conversion == ScriptConversion::kHongKongInterface ||
                              conversion == ScriptConversion::kHongKongProse;
        const bool interface = conversion == ScriptConversion::kTaiwanInterface ||
                               conversion == ScriptConversion::kHongKongInterface;
        const DictPtr phrases = Shipped("STPhrases.ocd2");
        const DictPtr characters = Shipped("STCharacters.ocd2");
        const DictPtr variants = Shipped(hongKong ? "HKVariants.ocd2" : "TWVariants.ocd2");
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

    std::mutex mutex_;
    std::map<std::string, DictPtr> shipped_;
    std::array<opencc::ConverterPtr, kConversionCount> converters_{};
    std::array<bool, kConversionCount> made_{};
    std::map<std::string_view, std::string_view> nameCharacters_;
};

Conversions& TheConversions() {
    static Conversions conversions;
    return conversions;
}

}  // namespace

std::string Convert(std::string_view text, ScriptConversion conversion) {
    return TheConversions().Convert(text, conversion);
}

std::string ConvertName(std::string_view name, bool hongKong) {
    return TheConversions().ConvertName(name, hongKong);
}

}  // namespace tavrel
