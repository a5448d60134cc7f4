/*
 * Reads a line-based rules text into TRectificationRules. Blank lines and lines starting with '#'
 * are skipped. A bracketed line opens either the weight section or the section of one event kind,
 * and each "key = value" line fills whichever section is open. RulesReader carries the open
 * section and the line number from line to line. ParseRectificationRules feeds it every line in
 * order, then calls Finish once, which gives each weight a kind left unset the weight from the
 * weight section. The first unknown or malformed word stops the read with an error naming its
 * line.
 */
#include "research/rectification_rules.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "chart/palaces.h"
#include "chart/star_list.h"
#include "pillars/ten_gods.h"
#include "platform/file_util.h"
#include "records/case_events.h"

namespace tavrel {

namespace {

// The section whose lines set the default weight of each technique.
constexpr std::string_view kWeightSection = "分数";
// Weights below 0 or above this are refused.
constexpr int kHighestWeight = 100;

// Strips spaces, tabs and carriage returns from both ends, so a line ending in CR LF reads the
// same as one ending in LF.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The words of a value, split at blanks (an ideographic space counts as one).
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // Keeps the text from start to end only if it is not empty, so a run of blanks gives no empty
    // words.
    const auto flush = [&](std::size_t end) {
        if (end > start) words.push_back(text.substr(start, end - start));
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || text[i] == '\t') {
            flush(i);
            start = ++i;
        } else if (text.substr(i, 3) == "\u3000") {
            flush(i);
            // The ideographic space is three bytes in UTF-8, so the next word starts three bytes
            // on.
            i += 3;
            start = i;
        } else {
            ++i;
        }
    }
    // The last word has no blank after it.
    flush(text.size());
    return words;
}

std::optional<int> PalaceNumberOf(std::string_view word) {
    // The size check keeps a bare "宫" (three bytes in UTF-8) whole rather than emptying it; any
    // longer word loses one trailing 宫 and then must equal either form PalaceName gives for some
    // number 0 … 11.
    if (word.size() > 3 && word.substr(word.size() - 3) == "宫") {
        word.remove_suffix(3);
    }
    for (int number = 0; number < 12; ++number) {
        if (word == PalaceName(number, true, false) || word == PalaceName(number, false, false))
            return number;
    }
    return std::nullopt;
}

// Each lookup compares the whole word with every name in order, so a prefix never matches and the
// first equal name wins.
std::optional<int> StarOf(std::string_view word) {
    for (int star = 0; star < kStarCount; ++star) {
        if (word == STAR_NAME[static_cast<std::size_t>(star)]) return star;
    }
    return std::nullopt;
}

std::optional<int> GodOf(std::string_view word) {
    for (int god = 0; god < static_cast<int>(TEN_GOD_SHORT.size()); ++god) {
        if (word == TEN_GOD_SHORT[static_cast<std::size_t>(god)]) return god;
    }
    return std::nullopt;
}

std::optional<int> TechniqueOf(std::string_view key) {
    for (int t = 0; t < kTimingTechniqueCount; ++t) {
        if (key == kTimingTechniqueNames[static_cast<std::size_t>(t)]) return t;
    }
    return std::nullopt;
}

// Keeps only the first place of each value, so a palace, star or ten god listed twice in a rule
// counts once.
void AddOnce(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// Holds the state between lines: the open kind section (current_, -1 before any), whether the
// weight section is open, the defaults that section sets, and the line number for messages.
class RulesReader {
  public:
    explicit RulesReader(TRectificationRules& rules) : rules_(rules) {}

    bool Line(int number, std::string_view line, std::string& error) {
        line_ = number;
        line = Trim(line);
        // '#' starts a comment only at the start of the trimmed line; a '#' later in a line is
        // part of its value.
        if (line.empty() || line.front() == '#') return true;
        if (line.front() == '[') return Section(line, error);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return Fail("“" + std::string(line) + "”不是“键 = 值”", error);
        const std::string_view key = Trim(line.substr(0, equals));
        // Key and value split at the first '='; the value is broken into words, so one line can
        // list several palaces, stars or ten gods.
        const std::vector<std::string_view> values = Words(Trim(line.substr(equals + 1)));
        // Inside the weight section every key must be a technique, and its weight goes to
        // defaults_, not to any kind.
        if (inWeights_) return Weight(key, values, defaults_, error);
        if (current_ < 0) return Fail("“" + std::string(key) + "”不在任何一节之内", error);
        return KindValue(key, values, error);
    }

    // A weight still at -1 takes the weight section's default; a technique that section never
    // named gets 0, since defaults_ starts zeroed. Because this runs after the last line, the
    // weight section may come before or after the kinds.
    void Finish() {
        for (std::size_t i = 0; i < rules_.kinds.size(); ++i) {
            for (int t = 0; t < kTimingTechniqueCount; ++t) {
                int& weight = rules_.kinds[i].weights[static_cast<std::size_t>(t)];
                if (weight < 0) weight = defaults_[static_cast<std::size_t>(t)];
            }
        }
    }

  private:
    // Always returns false, so callers can return its result; the message carries the line number
    // Line stored.
    bool Fail(const std::string& what, std::string& error) const {
        error = "规则第 " + std::to_string(line_) + " 行：" + what;
        return false;
    }

    bool Section(std::string_view line, std::string& error) {
        // The line is trimmed and starts with '[', so "[" alone or a name without its closing
        // bracket fails here.
        if (line.back() != ']') return Fail("节名“" + std::string(line) + "”缺少“]”", error);
        const std::string_view name = Trim(line.substr(1, line.size() - 2));
        // Opening any section closes the one before; the weight section may be opened again later
        // and still feeds defaults_.
        inWeights_ = name == kWeightSection;
        if (inWeights_) return true;
        // Only kinds in kDefaultEventKinds may have a section, and each at most once, so Find has
        // at most one match.
        if (std::find(kDefaultEventKinds.begin(), kDefaultEventKinds.end(), name) ==
            kDefaultEventKinds.end()) {
            return Fail("未知的事件种类“" + std::string(name) + "”", error);
        }
        if (rules_.Find(name) != nullptr) {
            return Fail("事件种类“" + std::string(name) + "”重复", error);
        }
        TEventKindRule rule;
        rule.kind = std::string(name);
        // -1 marks a weight this section has not set, for Finish to fill.
        rule.weights.fill(-1);
        rules_.kinds.push_back(std::move(rule));
        current_ = static_cast<int>(rules_.kinds.size()) - 1;
        return true;
    }

    bool Weight(std::string_view key, const std::vector<std::string_view>& values,
                std::array<int, kTimingTechniqueCount>& weights, std::string& error) {
        const std::optional<int> technique = TechniqueOf(key);
        if (!technique) return Fail("未知的技法“" + std::string(key) + "”", error);
        // A value that is not exactly one word stays -1 and is refused. from_chars must use up the
        // whole word, so "3 4" or "3分" fail, and "-2" parses but is below 0; "5" gives 5.
        int weight = -1;
        if (values.size() == 1) {
            const std::string_view word = values.front();
            const auto [end, problem] =
                std::from_chars(word.data(), word.data() + word.size(), weight);
            if (problem != std::errc() || end != word.data() + word.size()) weight = -1;
        }
        if (weight < 0 || weight > kHighestWeight) {
            return Fail(
                std::string(key) + " 的分数应是 0 至 " + std::to_string(kHighestWeight) + " 的整数",
                error);
        }
        // A technique named twice in one section keeps the later weight.
        weights[static_cast<std::size_t>(*technique)] = weight;
        return true;
    }

    bool KindValue(std::string_view key, const std::vector<std::string_view>& values,
                   std::string& error) {
        TEventKindRule& rule = rules_.kinds[static_cast<std::size_t>(current_)];
        // A technique key inside a kind section sets that kind's own weight, which Finish then
        // leaves alone.
        if (TechniqueOf(key)) return Weight(key, values, rule.weights, error);
        // Which sexes a list applies to: [0] women, [1] men.
        const bool women = key != "男星" && key != "男十神";
        const bool men = key != "女星" && key != "女十神";
        for (const std::string_view word : values) {
            if (key == "宫") {
                const std::optional<int> palace = PalaceNumberOf(word);
                if (!palace) return Fail("未知的宫“" + std::string(word) + "”", error);
                AddOnce(rule.palaces, *palace);
            } else if (key == "星" || key == "男星" || key == "女星") {
                const std::optional<int> star = StarOf(word);
                if (!star) return Fail("未知的星“" + std::string(word) + "”", error);
                if (women) AddOnce(rule.stars[0], *star);
                if (men) AddOnce(rule.stars[1], *star);
            } else if (key == "十神" || key == "男十神" || key == "女十神") {
                const std::optional<int> god = GodOf(word);
                if (!god) return Fail("未知的十神“" + std::string(word) + "”", error);
                if (women) AddOnce(rule.gods[0], *god);
                if (men) AddOnce(rule.gods[1], *god);
            } else {
                return Fail("未知的键“" + std::string(key) + "”", error);
            }
        }
        return true;
    }

    TRectificationRules& rules_;
    std::array<int, kTimingTechniqueCount> defaults_{};
    int current_ = -1;
    bool inWeights_ = false;
    int line_ = 0;
};

}  // namespace

// Linear search by kind; nullptr when no section named it.
const TEventKindRule* TRectificationRules::Find(std::string_view kind) const {
    for (const TEventKindRule& rule : kinds) {
        if (rule.kind == kind) return &rule;
    }
    return nullptr;
}

bool ParseRectificationRules(std::string_view text, TRectificationRules& rules,
                             std::string& error) {
    // Parses into a fresh object and moves it into `rules` only on success, so a failed read
    // leaves the caller's rules as they were.
    TRectificationRules read;
    RulesReader reader(read);
    int number = 0;
    // Splits at '\n' with line numbers from 1; the last line needs no newline, and a trailing
    // newline adds no empty line because the loop stops once the text is used up.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!reader.Line(++number, line, error)) return false;
    }
    reader.Finish();
    rules = std::move(read);
    return true;
}

bool LoadRectificationRules(const std::string& path, TRectificationRules& rules,
                            std::string& error) {
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) {
        error = "读不出规则文件 " + path;
        return false;
    }
    // The parse error already names the line; the path goes before it.
    if (!ParseRectificationRules(*bytes, rules, error)) {
        error = path + "：" + error;
        return false;
    }
    return true;
}

}  // namespace tavrel
