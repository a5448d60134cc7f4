/*
 * Turns a practitioner's typed condition into a TFeatureCondition and tests parsed conditions
 * against a chart's precomputed TChartFeatures. ParseCondition simplifies the text, splits it with
 * Words, then picks a form by word count and the middle word: "X = Y" goes to ParsePillar, two
 * words are motion or dignity, "X 在 Y" goes to ParsePlace, and any other three words are an aspect
 * looked up in the caller's definitions. Every refusal writes the message through Refuse and
 * returns false before the condition is assigned. Matches reads subject and value back against the
 * features, and ConditionWords lists the same vocabulary for choosers.
 */
#include "research/feature_conditions.h"

#include <algorithm>
#include <array>
#include <optional>

#include "calendar/calendar_names.h"
#include "chart/mansions.h"
#include "chart/palaces.h"
#include "chart/star_list.h"
#include "platform/text_script.h"

namespace tavrel {

namespace {

// The position in each table is the pillar number (0 year … 3 hour) stored as the subject and used
// to index features.pillars.
constexpr std::array<std::string_view, 4> kPillarNames = {"年柱", "月柱", "日柱", "时柱"};
constexpr std::array<std::string_view, 4> kStemSubjects = {"年干", "月干", "日干", "时干"};
constexpr std::array<std::string_view, 4> kBranchSubjects = {"年支", "月支", "日支", "时支"};
constexpr std::string_view kRetrograde = "逆";
constexpr std::string_view kDirect = "顺";

// The words of a condition: blanks (also the ideographic one) separate them, "=" is a word of
// its own.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    const auto flush = [&] {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    };
    // Walks bytes: the ideographic blank and the full-width "＝" are three bytes in UTF-8. Both
    // equals signs become kConditionEquals, so "日干＝甲" and "日干 = 甲" both give the words 日干, =, 甲.
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, 3) == "\u3000") {
            flush();
            i += 3;
        } else if (text[i] == ' ' || text[i] == '\t') {
            flush();
            ++i;
        } else if (text[i] == '=' || text.substr(i, 3) == "\uFF1D") {
            flush();
            words.emplace_back(kConditionEquals);
            i += text[i] == '=' ? 1 : 3;
        } else {
            // Any other byte, including each byte of a multi-byte character, joins the current
            // word.
            word += text[i++];
        }
    }
    flush();
    return words;
}

// The word must be longer than the suffix, so a bare "宫" stays "宫" instead of becoming empty; "寅宫"
// gives "寅".
std::string_view WithoutSuffix(std::string_view word, std::string_view suffix) {
    if (word.size() > suffix.size() && word.substr(word.size() - suffix.size()) == suffix) {
        return word.substr(0, word.size() - suffix.size());
    }
    return word;
}

template <std::size_t N>
std::optional<int> IndexIn(const std::array<std::string_view, N>& names, std::string_view word) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == word) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Star 0..14 (the life degree last); 罗睺 is the other common writing of 罗喉.
std::optional<int> StarNumber(std::string_view word) {
    if (word == "罗睺") return kRahu;
    return IndexIn(STAR_NAME, word);
}

std::optional<int> PalaceNumber(std::string_view word) {
    // Both name forms PalaceName gives for a number are accepted once 宫 is stripped; the first
    // number whose name matches wins.
    const std::string_view name = WithoutSuffix(word, "宫");
    for (int number = 0; number < 12; ++number) {
        if (PalaceName(number, true, false) == name || PalaceName(number, false, false) == name) {
            return number;
        }
    }
    return std::nullopt;
}

std::optional<int> SignNumber(std::string_view word) {
    return IndexIn(BRANCH_NAME, WithoutSuffix(word, "宫"));
}

std::optional<int> MansionNumber(std::string_view word) {
    const std::string_view name = WithoutSuffix(word, "宿");
    for (int i = 0; i < kMansionCount; ++i) {
        if (MANSIONS[static_cast<std::size_t>(i)].name == name) return i;
    }
    return std::nullopt;
}

std::optional<int> CycleNumber(std::string_view word) {
    for (int n = 0; n < 60; ++n) {
        if (CycleName(n) == word) return n;
    }
    return std::nullopt;
}

// The definitions bearing the name, as bits (bit n - 1 for definition n): the defaults name
// two angles 刑, and a practitioner asking for 刑 means both.
std::optional<int> AspectBits(std::string_view word, const TXiangRelate& aspects) {
    // The count is capped so items is never read past kMaxAspectDefinitions. Example: definitions
    // 3 and 5 both named 刑 give bits 4 | 16 = 20.
    const int count = aspects.count < kMaxAspectDefinitions ? aspects.count : kMaxAspectDefinitions;
    int bits = 0;
    for (int i = 0; i < count; ++i) {
        if (std::string_view(aspects.items[i].name) == word) bits |= 1 << i;
    }
    if (bits == 0) return std::nullopt;
    return bits;
}

std::optional<int> DignityBit(std::string_view word) {
    for (int k = 0; k < kDignityCount; ++k) {
        // The index is a bit position; Matches tests it with dignities >> value & 1.
        if (word == kDignityNames[k]) return k;
    }
    return std::nullopt;
}

// Returns false so callers can return its result directly; the message is the label, a full-width
// colon, then the word.
bool Refuse(std::string& message, std::string_view what, std::string_view word) {
    message = std::string(what) + "：" + std::string(word);
    return false;
}

// "X 在 Y" for a star, the life degree or the life or body palace.
bool ParsePlace(int subject, std::string_view subjectWord, std::string_view word,
                TFeatureCondition& condition, std::string& message) {
    // Palace numbers are taken only for subjects below kStarCount; a palace-only word for another
    // subject falls through sign and mansion and is refused with the subject named. Palace is
    // tried before sign, so a word that reads as both is a palace for a star.
    const bool star = subject < kStarCount;
    if (const auto palace = PalaceNumber(word); palace && star) {
        condition = {ConditionKind::kPalace, subject, *palace, 0};
        return true;
    }
    if (const auto sign = SignNumber(word)) {
        condition = {ConditionKind::kSign, subject, *sign, 0};
        return true;
    }
    if (const auto mansion = MansionNumber(word)) {
        condition = {ConditionKind::kMansion, subject, *mansion, 0};
        return true;
    }
    if (PalaceNumber(word)) {
        return Refuse(message, std::string(subjectWord) + "不能按宫位查找", word);
    }
    return Refuse(message, "不认识的宫位、宫支或星宿", word);
}

bool ParsePillar(std::string_view subject, std::string_view value, TFeatureCondition& condition,
                 std::string& message) {
    // Value encodings: a pillar holds its sexagenary number 0..59, a stem or branch holds its
    // index in STEM_NAME or BRANCH_NAME.
    if (const auto pillar = IndexIn(kPillarNames, subject)) {
        const auto cycle = CycleNumber(value);
        if (!cycle) return Refuse(message, "不认识的干支", value);
        condition = {ConditionKind::kPillar, *pillar, *cycle, 0};
        return true;
    }
    if (const auto pillar = IndexIn(kStemSubjects, subject)) {
        const auto stem = IndexIn(STEM_NAME, value);
        if (!stem) return Refuse(message, "不认识的天干", value);
        condition = {ConditionKind::kStem, *pillar, *stem, 0};
        return true;
    }
    if (const auto pillar = IndexIn(kBranchSubjects, subject)) {
        const auto branch = IndexIn(BRANCH_NAME, value);
        if (!branch) return Refuse(message, "不认识的地支", value);
        condition = {ConditionKind::kBranch, *pillar, *branch, 0};
        return true;
    }
    return Refuse(message, "“=”前应是年柱、月柱、日柱、时柱或其天干、地支", subject);
}

// Lets ParseCondition give a format hint when a pillar word is used without the "X = Y" shape.
bool IsPillarSubject(std::string_view word) {
    return IndexIn(kPillarNames, word) || IndexIn(kStemSubjects, word) ||
           IndexIn(kBranchSubjects, word);
}

}  // namespace

bool ParseCondition(std::string_view typed, const TXiangRelate& aspects,
                    TFeatureCondition& condition, std::string& message) {
    // A reader of traditional characters types the words as they are shown to her.
    const std::string text = Simplified(typed);
    const std::vector<std::string> words = Words(text);
    if (words.empty()) {
        message = "条件是空的";
        return false;
    }
    // Checked first, so any "=" condition goes to ParsePillar, which refuses subjects that are not
    // pillar words.
    if (words.size() == 3 && words[1] == kConditionEquals) {
        return ParsePillar(words[0], words[2], condition, message);
    }
    if (IsPillarSubject(words[0])) {
        message = "条件应写成“" + words[0] + " = 值”：" + std::string(text);
        return false;
    }
    std::optional<int> subject = StarNumber(words[0]);
    // 命宫 and 身宫 override the star lookup with subject numbers beyond the stars.
    if (words[0] == "命宫") subject = kLifePalaceSubject;
    if (words[0] == "身宫") subject = kBodyPalaceSubject;
    if (!subject) return Refuse(message, "不认识的星曜", words[0]);
    if (words.size() == 2) {
        const int star = *subject;
        // Two-word forms are for star subjects only. Motion is stored as 2 for retrograde and 1
        // for direct, the values Matches compares with star->motion.
        if (star >= kStarCount) return Refuse(message, "只有星曜才有顺逆和庙旺", words[0]);
        if (words[1] == kRetrograde || words[1] == kDirect) {
            condition = {ConditionKind::kMotion, star, words[1] == kRetrograde ? 2 : 1, 0};
            return true;
        }
        if (const auto bit = DignityBit(words[1])) {
            condition = {ConditionKind::kDignity, star, *bit, 0};
            return true;
        }
        return Refuse(message, "不认识的星曜状态", words[1]);
    }
    if (words.size() != 3) {
        message = "条件应有三个词，比如“太阳 在 命宫”：" + std::string(text);
        return false;
    }
    // 在 is tested before the aspect names, so a definition named 在 is never reached as an aspect.
    if (words[1] == kConditionIn)
        return ParsePlace(*subject, words[0], words[2], condition, message);
    const auto aspect = AspectBits(words[1], aspects);
    if (!aspect) return Refuse(message, "不认识的关系或相位", words[1]);
    const auto partner = StarNumber(words[2]);
    if (!partner) return Refuse(message, "不认识的星曜", words[2]);
    // The partner comes from StarNumber and so is always a star-list index; only the subject can
    // be 命宫 or 身宫, which this refuses.
    if (*subject > kLifeDegree) return Refuse(message, "相位只在星曜和命度之间", words[0]);
    condition = {ConditionKind::kAspect, *subject, *aspect, *partner};
    return true;
}

bool ParseConditions(const std::vector<std::string>& texts, const TXiangRelate& aspects,
                     std::vector<TFeatureCondition>& conditions, std::string& message) {
    // On failure the vector keeps the conditions parsed before the failing one, and the message
    // comes from that one.
    conditions.clear();
    for (const std::string& text : texts) {
        TFeatureCondition condition{};
        if (!ParseCondition(text, aspects, condition, message)) return false;
        conditions.push_back(condition);
    }
    return true;
}

bool Matches(const TChartFeatures& features, const TFeatureCondition& condition) {
    const int s = condition.subject;
    const int value = condition.value;
    // Pillar kinds use the subject as a pillar number and never read star; for 命宫 and 身宫 star is
    // null.
    const TStarFeatures* star = s < kStarCount ? &features.stars[s] : nullptr;
    switch (condition.kind) {
        case ConditionKind::kPalace:
            return star != nullptr && star->palaceNumber == value;
        case ConditionKind::kMansion:
            if (star != nullptr) return star->mansion == value;
            // Any non-star subject other than the body palace reads the life fields.
            return (s == kBodyPalaceSubject ? features.bodyMansion : features.lifeMansion) == value;
        case ConditionKind::kSign:
            if (star != nullptr) return star->sign == value;
            return (s == kBodyPalaceSubject ? features.bodySign : features.lifeSign) == value;
        case ConditionKind::kPillar:
            return features.pillars[s] == value;
        case ConditionKind::kStem:
            // Stem and branch are derived from the sexagenary number: 0 gives stem 0 and branch 0,
            // 13 gives stem 3 and branch 1.
            return features.pillars[s] % 10 == value;
        case ConditionKind::kBranch:
            return features.pillars[s] % 12 == value;
        case ConditionKind::kAspect:
            // The table holds a definition number n, or 0 for none; the condition matches when bit
            // n - 1 of its value is set. Example: value 20 and entry 3 give 20 >> 2 & 1 = 1.
            return features.aspects[s][condition.partner] != 0 &&
                   (value >> (features.aspects[s][condition.partner] - 1) & 1) != 0;
        case ConditionKind::kMotion:
            return star != nullptr && star->motion == value;
        case ConditionKind::kDignity:
            return star != nullptr && (star->dignities >> value & 1) != 0;
    }
    return false;
}

// An empty list matches every chart.
bool MatchesAll(const TChartFeatures& features, const std::vector<TFeatureCondition>& conditions) {
    for (const TFeatureCondition& condition : conditions) {
        if (!Matches(features, condition)) return false;
    }
    return true;
}

TConditionWords ConditionWords(const TXiangRelate& aspects) {
    TConditionWords words;
    for (const std::string_view star : STAR_NAME) words.subjects.emplace_back(star);
    words.subjects.emplace_back("命宫");
    words.subjects.emplace_back("身宫");
    for (const auto* names : {&kPillarNames, &kStemSubjects, &kBranchSubjects}) {
        for (const std::string_view name : *names) words.subjects.emplace_back(name);
    }
    for (int number = 0; number < 12; ++number) words.palaces.push_back(PalaceTitle(number, true));
    // Starting at 1 and wrapping with the modulus puts mansion 0 last, the order ColumnNames also
    // uses.
    for (int i = 1; i <= kMansionCount; ++i) {
        words.mansions.push_back(
            std::string(MANSIONS[static_cast<std::size_t>(i % kMansionCount)].name) + "宿");
    }
    for (int i = 1; i <= 12; ++i)
        words.signs.emplace_back(BRANCH_NAME[static_cast<std::size_t>(i % 12)]);
    // Same cap as AspectBits; repeated names are listed once because parsing one name already
    // covers all its definitions.
    const int count = aspects.count < kMaxAspectDefinitions ? aspects.count : kMaxAspectDefinitions;
    for (int i = 0; i < count; ++i) {
        const std::string name(aspects.items[i].name);
        if (std::find(words.aspects.begin(), words.aspects.end(), name) == words.aspects.end()) {
            words.aspects.push_back(name);
        }
    }
    words.qualities = {std::string(kRetrograde), std::string(kDirect)};
    // Motion words come first, then the dignity names in their bit order.
    for (const char* name : kDignityNames) words.qualities.emplace_back(name);
    return words;
}

}  // namespace tavrel
