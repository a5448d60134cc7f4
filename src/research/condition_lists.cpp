/*
 * Builds the word lists offered while a condition is composed one word at a time. KindOf
 * classifies a subject by its place in `words.subjects` and then by its text; ConditionRelations
 * and ConditionValues both switch on that kind and assemble their lists from TConditionWords, and
 * ConditionText joins the chosen words with spaces.
 */
#include "research/condition_lists.h"

#include <algorithm>

#include "calendar/calendar_names.h"
#include "chart/chart_records.h"

namespace tavrel {

namespace {

enum class SubjectKind { kStar, kLifeDegree, kPalace, kPillar, kStem, kBranch, kUnknown };

// Compares bytes, so a UTF-8 suffix matches only as a whole character.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A subject not in `subjects` is kUnknown and gets empty lists; the first kStarCount entries are
// stars, and the rest are told apart by their exact text or their last character.
SubjectKind KindOf(const TConditionWords& words, std::string_view subject) {
    const auto at = std::find(words.subjects.begin(), words.subjects.end(), subject);
    if (at == words.subjects.end()) return SubjectKind::kUnknown;
    if (at - words.subjects.begin() < kStarCount) return SubjectKind::kStar;
    if (subject == "命度") return SubjectKind::kLifeDegree;
    if (subject == "命宫" || subject == "身宫") return SubjectKind::kPalace;
    if (EndsWith(subject, "柱")) return SubjectKind::kPillar;
    if (EndsWith(subject, "干")) return SubjectKind::kStem;
    if (EndsWith(subject, "支")) return SubjectKind::kBranch;
    return SubjectKind::kUnknown;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

std::vector<std::string> ConditionRelations(const TConditionWords& words,
                                            std::string_view subject) {
    std::vector<std::string> relations;
    switch (KindOf(words, subject)) {
        case SubjectKind::kStar:
            relations.emplace_back(kConditionIn);
            Append(relations, words.aspects);
            Append(relations, words.qualities);
            break;
        case SubjectKind::kLifeDegree:
            relations.emplace_back(kConditionIn);
            Append(relations, words.aspects);
            break;
        case SubjectKind::kPalace:
            relations.emplace_back(kConditionIn);
            break;
        case SubjectKind::kPillar:
        case SubjectKind::kStem:
        case SubjectKind::kBranch:
            relations.emplace_back(kConditionEquals);
            break;
        case SubjectKind::kUnknown:
            break;
    }
    return relations;
}

std::vector<std::string> ConditionValues(const TConditionWords& words, std::string_view subject,
                                         std::string_view relation) {
    std::vector<std::string> values;
    const SubjectKind kind = KindOf(words, subject);
    if (kind == SubjectKind::kUnknown) return values;
    // The order differs by kind: a star gets palaces, then mansions, then signs; the life degree
    // gets mansions only; a palace gets signs, then mansions.
    if (relation == kConditionIn) {
        if (kind == SubjectKind::kStar) Append(values, words.palaces);
        if (kind != SubjectKind::kPalace) Append(values, words.mansions);
        if (kind != SubjectKind::kLifeDegree) Append(values, words.signs);
        if (kind == SubjectKind::kPalace) Append(values, words.mansions);
    } else if (relation == kConditionEquals) {
        if (kind == SubjectKind::kPillar) {
            // `n % 60` turns 60 into 0, following the pillar numbering 1 甲子 … 0 癸亥, so the list
            // runs 1…59 and then 0.
            for (int n = 1; n <= 60; ++n) values.push_back(CycleName(n % 60));
        } else if (kind == SubjectKind::kStem) {
            // Likewise `n % 10` turns 10 into 0, so the tenth stem comes from STEM_NAME[0].
            for (int n = 1; n <= 10; ++n) values.emplace_back(STEM_NAME[n % 10]);
        } else if (kind == SubjectKind::kBranch) {
            Append(values, words.signs);
        }
    } else if (std::find(words.aspects.begin(), words.aspects.end(), relation) !=
               words.aspects.end()) {
        // The partners of an aspect: every other star and the life degree.
        for (int i = 0; i <= kStarCount && i < static_cast<int>(words.subjects.size()); ++i) {
            if (words.subjects[i] != subject) values.push_back(words.subjects[i]);
        }
    }
    // A relation that matches no branch above, such as a motion or dignity, gets no values.
    return values;
}

std::string ConditionText(std::string_view subject, std::string_view relation,
                          std::string_view value) {
    std::string text(subject);
    text += ' ';
    text += relation;
    // An empty value adds no trailing space: "水星 逆".
    if (!value.empty()) {
        text += ' ';
        text += value;
    }
    return text;
}

}  // namespace tavrel
