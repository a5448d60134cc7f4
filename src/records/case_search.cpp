/*
 * Turns the search dialog's fields into SearchConditions and back, and matches cases against those
 * conditions or against space-separated keywords. Both searches walk every case in one
 * ForEachCaseBatch query through Scan and read a comment file only when the rest of the case
 * leaves the comment to decide. Results become text lines with a count caption and are merged into
 * the shown list.
 */
#include "records/case_search.h"

#include <algorithm>
#include <cstdio>

#include "calendar/display_year.h"
#include "platform/string_util.h"
#include "records/comment_files.h"

namespace tavrel {

namespace {

// Lies outside the accepted year range, so a field that does not read as a number fails the range
// check.
constexpr int kNotANumber = -1000;
constexpr int kEarliestYear = -850;
constexpr int kLatestYear = 2100;

// Stored years are calendar years; the dialog shows display years, which ConditionsOfDialog turns
// back with CalendarYearOf.
std::string YearText(int calendarYear) { return std::to_string(DisplayYearOf(calendarYear)); }

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Mode 0, or any unknown mode, accepts every value; 1 wants a substring; 2 wants the whole value
// with Latin case ignored.
bool TextMatches(int mode, std::string_view value, std::string_view wanted) {
    if (mode == 1) return Contains(value, wanted);
    if (mode == 2) return EqualsIgnoreCase(value, wanted);
    return true;
}

// Empty when the case has no usable comment base, no file or an unreadable one, so a comment
// condition then fails for it.
std::string CommentOf(const MRecordBase& store, const TRecordData& record) {
    if (!IsUsableCommentBase(record.remarkFile)) return "";
    const auto path = FindCommentFileIn(store.Comments(), record.remarkFile);
    if (!path) return "";
    return ReadCommentText(*path).value_or("");
}

// The cases of the store that `matches` accepts, read in one query; none when it fails.
template <typename Matches>
std::vector<std::int32_t> Scan(MRecordBase& store, Matches matches) {
    std::vector<std::int32_t> ids;
    // The visitor never stops the walk, so a false result can only be a failed read, and the
    // partial list is dropped.
    const bool read = store.ForEachCaseBatch([&](const TRecordData& record) {
        if (matches(record)) ids.push_back(record.id);
        return true;
    });
    if (!read) ids.clear();
    return ids;
}

constexpr std::string_view kHourBranches[] = {"子", "丑", "寅", "卯", "辰", "巳",
                                              "午", "未", "申", "酉", "戌", "亥"};

}  // namespace

SearchDialogFields DialogOfConditions(const SearchConditions& c) {
    SearchDialogFields fields;
    // Dialog entry 0 means any province (-1); entry n is province n-1. Sex entry 0 means unused, 1
    // male, 2 female.
    fields.provinceEntry = c.province + 1;
    fields.sexEntry = c.sexUsed == 0 ? 0 : (c.wantedSex == 1 ? 1 : 2);
    if (c.yearsUsed != 0) {
        fields.yearFrom = YearText(c.yearFrom);
        fields.yearTo = YearText(c.yearTo);
    }
    fields.nameWhole = c.nameMode == 2;
    fields.categoryWhole = c.categoryMode == 2;
    if (c.nameMode != 0) fields.name = c.nameText;
    if (c.categoryMode != 0) fields.category = c.categoryText;
    if (c.commentUsed != 0) fields.comment = c.commentText;
    return fields;
}

bool ConditionsOfDialog(const SearchDialogFields& fields, SearchConditions& conditions,
                        std::string& message) {
    SearchConditions c;
    c.province =
        static_cast<std::int16_t>(fields.provinceEntry == 0 ? -1 : fields.provinceEntry - 1);
    c.sexUsed = fields.sexEntry == 0 ? 0 : 1;
    c.wantedSex = fields.sexEntry == 1 ? 1 : 0;
    // Both fields are checked once either has text, each against the range with year 0 refused;
    // from 1990 to 1980 gives the order message.
    if (!Trim(fields.yearFrom).empty() || !Trim(fields.yearTo).empty()) {
        const int from = ReadYearField(fields.yearFrom, kNotANumber);
        const int to = ReadYearField(fields.yearTo, kNotANumber);
        for (const int year : {from, to}) {
            if (year < kEarliestYear || year > kLatestYear || year == 0) {
                message = kYearRangeMessage;
                return false;
            }
        }
        if (to < from) {
            message = kYearOrderMessage;
            return false;
        }
        c.yearsUsed = 1;
        c.yearFrom = static_cast<std::int16_t>(CalendarYearOf(from));
        c.yearTo = static_cast<std::int16_t>(CalendarYearOf(to));
    }
    c.nameText = std::string(Trim(fields.name));
    // A mode is set only by non-empty trimmed text; the whole-word box alone turns on nothing.
    c.nameMode = c.nameText.empty() ? 0 : (fields.nameWhole ? 2 : 1);
    c.categoryText = std::string(Trim(fields.category));
    c.categoryMode = c.categoryText.empty() ? 0 : (fields.categoryWhole ? 2 : 1);
    c.commentText = std::string(Trim(fields.comment));
    c.commentUsed = c.commentText.empty() ? 0 : 1;
    // Assigned only on success, so a refused dialog leaves the caller's conditions as they were.
    conditions = std::move(c);
    return true;
}

bool MatchesConditions(const SearchConditions& c, const TRecordData& record,
                       std::string_view comment) {
    const TChartRequest& r = record.request;
    return TextMatches(c.nameMode, r.name, c.nameText) &&
           TextMatches(c.categoryMode, record.className, c.categoryText) &&
           (c.commentUsed == 0 || Contains(comment, c.commentText)) &&
           (c.sexUsed == 0 || r.isMale == c.wantedSex) &&
           (c.yearsUsed == 0 || (c.yearFrom <= r.year && r.year <= c.yearTo)) &&
           (c.province == -1 || r.provinceIndex == c.province);
}

std::vector<std::int32_t> SearchByConditions(MRecordBase& store, const SearchConditions& c) {
    return Scan(store, [&](const TRecordData& record) {
        // The comment file is read only for a case that meets every other condition.
        if (!MatchesConditions(c, record, c.commentText)) return false;
        // Passing commentText as the comment above makes the comment test pass on its own text, so
        // only the other conditions were tested there.
        return c.commentUsed == 0 || MatchesConditions(c, record, CommentOf(store, record));
    });
}

std::vector<std::string> SplitKeywords(std::string_view text) {
    std::vector<std::string> keywords;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Clamping npos to the size ends the last keyword; runs of spaces add no empty keywords,
        // so " 甲  乙" gives two.
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        if (end > pos) keywords.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return keywords;
}

std::vector<std::string> SearchWords(const TRecordData& record, std::string_view comment) {
    const TChartRequest& r = record.request;
    // Two hours per branch, starting at 23: hours 23 and 0 give 0 (子), hours 1 and 2 give 1 (丑); a
    // result below zero falls back to 子.
    const int branch = ((r.hour + 1) / 2) % 12;
    // The comment stays the last word, because SearchByKeywords pops it.
    return {r.name,
            r.isMale != 0 ? "男" : "女",
            r.placeText,
            record.className,
            std::to_string(r.year) + "年",
            std::to_string(r.month) + "月",
            std::to_string(r.day) + "日",
            std::string(kHourBranches[branch >= 0 ? branch : 0]) + "时",
            std::string(comment)};
}

std::vector<std::string> RemainingKeywords(const std::vector<std::string>& words,
                                           const std::vector<std::string>& keywords) {
    // Each word takes at most one keyword, the first remaining one it contains: for keywords 张 and
    // 三 and the name 张三, the name takes only 张, and 三 must be found in another word.
    std::vector<std::string> remaining = keywords;
    for (const std::string& word : words) {
        if (remaining.empty()) break;
        const auto taken = std::find_if(remaining.begin(), remaining.end(),
                                        [&](const std::string& k) { return Contains(word, k); });
        if (taken != remaining.end()) remaining.erase(taken);
    }
    return remaining;
}

bool MatchesKeywords(const std::vector<std::string>& words,
                     const std::vector<std::string>& keywords) {
    return RemainingKeywords(words, keywords).empty();
}

std::vector<std::int32_t> SearchByKeywords(MRecordBase& store,
                                           const std::vector<std::string>& keywords) {
    // Without keywords nothing is found, though MatchesKeywords would accept every case.
    if (keywords.empty()) return {};
    return Scan(store, [&](const TRecordData& record) {
        // The comment is the last word and takes one keyword at most: its file is read only
        // when exactly one keyword is left for it.
        std::vector<std::string> words = SearchWords(record, "");
        words.pop_back();
        const std::vector<std::string> left = RemainingKeywords(words, keywords);
        // With none left the case matches without its comment; with two or more it never can,
        // since the comment takes one at most.
        if (left.size() != 1) return left.empty();
        return Contains(CommentOf(store, record), left.front());
    });
}

std::string ResultLine(const TRecordData& record) {
    const TChartRequest& r = record.request;
    char date[80];
    // Display year 1990, May 3, 8:05 gives "张三 1990-5-3 8:05  家人": minutes always take two digits
    // and two spaces come before the category.
    std::snprintf(date, sizeof date, "%d-%d-%d %d:%02d  ", DisplayYearOf(r.year), r.month, r.day,
                  r.hour, r.minute);
    return r.name + " " + date + record.className;
}

std::string ResultsCaption(std::size_t count) { return std::to_string(count) + "个案例"; }

ResultMerge MergeOfResults(const std::vector<std::int32_t>& shownIds,
                           const std::vector<std::int32_t>& results, std::int32_t chosen,
                           bool showAll, bool clearList) {
    ResultMerge merge;
    // clearList drops the shown ids; the added ids are every result when showAll, else only
    // chosen.
    if (!clearList) merge.shown = shownIds;
    merge.added = showAll ? results : std::vector<std::int32_t>{chosen};
    return merge;
}

}  // namespace tavrel
