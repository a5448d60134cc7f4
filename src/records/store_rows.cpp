/*
 * Checks every cell of a store's case tables against one rule per column and reports the first
 * cell that fails as a RowProblem: which row, which column, the cell as the user can read it and
 * why it fails. Each rule is a CellCheck closure made by Text, Integer, Items or KnownZoneName.
 * CheckTable reads each ruled column together with its SQLite typeof and tries the rules in order.
 * FindMissingDay then adds a calendar pass over event days. FindRowProblem goes through the tables
 * in a fixed order and stops at the first problem it finds.
 */
#include "records/store_rows.h"

#include <cmath>
#include <functional>
#include <vector>

#include "astronomy/zone_rules.h"
#include "calendar/display_year.h"
#include "calendar/lunar_calendar.h"
#include "platform/number_text.h"
#include "platform/string_util.h"
#include "platform/utf8.h"
#include "records/case_names.h"

namespace tavrel {

namespace {

// Why a cell is not one this program writes, "" when it is. `type` is SQLite's typeof.
using CellCheck = std::function<std::string(std::string_view value, std::string_view type)>;

// `column` is used twice: it is quoted into the select that CheckTable builds, and it is named in
// the RowProblem when `check` fails.
struct ColumnRule {
    const char* column;
    CellCheck check;
};

// Whole bounds print without decimals, so Range(-180, 180) gives "-180 到 180". Other bounds go
// through std::to_string and get six decimals, so 0.5 prints as "0.500000".
std::string Range(double low, double high) {
    const auto text = [](double value) {
        return value == std::floor(value) ? std::to_string(static_cast<std::int64_t>(value))
                                          : std::to_string(value);
    };
    return "超出范围（应在 " + text(low) + " 到 " + text(high) + " 之间）";
}

// Only text, real and blob have their own words; every other type string gets the words for an
// empty cell.
std::string TypeWords(std::string_view type) {
    if (type == "text") return "是文本";
    if (type == "real") return "是小数";
    if (type == "blob") return "是二进制数据";
    return "是空值";
}

// A text column: text (or nothing), without a NUL, which would cut it short, and UTF-8 unless
// `broken` may be (an import replaces what is not).
CellCheck Text(bool mayBeEmpty = true, std::string_view forbidden = {}, bool broken = false) {
    // The checks run in a fixed order, so a cell that is both blank and holds a forbidden sign is
    // reported as blank. UTF-8 is checked before Trim sees the text. `forbidden` is tested one
    // byte at a time.
    return [=](std::string_view value, std::string_view type) -> std::string {
        if (type == "null") return mayBeEmpty ? "" : "是空值";
        if (type != "text") return TypeWords(type) + "，应当是文本";
        if (value.find('\0') != std::string_view::npos) return "含有空字符";
        if (!broken && !IsWellFormedUtf8(value)) return "含有不是 UTF-8 的字节";
        if (!mayBeEmpty && Trim(value).empty()) return "是空的";
        for (const char sign : forbidden) {
            if (value.find(sign) != std::string_view::npos) {
                return std::string("含有“") + sign + "”";
            }
        }
        return "";
    };
}

// An integer column; an empty cell reads as the column's default where `mayBeEmpty`.
CellCheck Integer(std::int64_t low, std::int64_t high, bool mayBeEmpty = false) {
    // A NULL cell passes only where `mayBeEmpty`. Any other non-integer storage class is refused
    // before ReadCellInteger runs, so a real such as 3.0 is refused too.
    return [=](std::string_view value, std::string_view type) -> std::string {
        if (type == "null" && mayBeEmpty) return "";
        if (type != "integer") return TypeWords(type) + "，应当是整数";
        const std::optional<std::int64_t> number = ReadCellInteger(value);
        if (!number) return "不是整数";
        if (*number < low || *number > high) {
            return Range(static_cast<double>(low), static_cast<double>(high));
        }
        return "";
    };
}

// One item of a column that holds several numbers separated by blanks.
struct Item {
    const char* name;
    double low;
    double high;
    // When true, the item must read as an integer; a fraction like "1.5" is then refused, not
    // rounded.
    bool whole;
};

// Whole items are parsed as integers and widened to double, so they can be compared with the
// double bounds of their Item.
std::optional<double> ItemNumber(std::string_view text, bool whole) {
    if (!whole) return ReadCellReal(text);
    const std::optional<std::int64_t> number = ReadCellInteger(text);
    if (!number) return std::nullopt;
    return static_cast<double>(*number);
}

// Such a column: missing items read as their defaults, as an empty cell does; an item that is
// there must be a number in its range.
CellCheck Items(std::vector<Item> items) {
    return
        [items = std::move(items)](std::string_view value, std::string_view type) -> std::string {
            // A NULL cell passes, as a cell where every item is missing.
            if (type == "null") return "";
            if (type != "text") return TypeWords(type) + "，应当是以空格分开的数";
            if (value.find('\0') != std::string_view::npos) return "含有空字符";
            const std::vector<std::string> found = SplitItems(value);
            // Fewer items than rules are allowed, and the rest take their defaults. More are
            // refused: for dateStyle, "0 1 1" gives "有 3 项，最多应当有 2 项".
            if (found.size() > items.size()) {
                return "有 " + std::to_string(found.size()) + " 项，最多应当有 " +
                       std::to_string(items.size()) + " 项";
            }
            // Items are matched to rules by position, and the first bad one is reported. For
            // dateNum "3 15 25", the third item meets 时 (0 to 23) and is refused as "中的时 25
            // 超出范围…".
            for (std::size_t i = 0; i < found.size(); ++i) {
                const Item& item = items[i];
                const std::optional<double> number = ItemNumber(found[i], item.whole);
                if (!number) {
                    return std::string("中的") + item.name + "“" + found[i] + "”不是" +
                           (item.whole ? "整数" : "数");
                }
                if (*number < item.low || *number > item.high) {
                    return std::string("中的") + item.name + " " + found[i] + " " +
                           Range(item.low, item.high);
                }
            }
            return "";
        };
}

// The plain text rules come first: the cell must be non-blank, UTF-8 text without a NUL. Only then
// is the trimmed name looked up as a zone.
CellCheck KnownZoneName() {
    return [](std::string_view value, std::string_view type) -> std::string {
        const std::string problem = Text(false)(value, type);
        if (!problem.empty()) return problem;
        return KnownZone(Trim(value)) ? "" : "不是已知的时区";
    };
}

// These are the bounds of 16-bit and 32-bit signed integers, written as doubles because Items
// compares in double.
constexpr double kInt16Low = -32768;
constexpr double kInt16High = 32767;
constexpr double kInt32Low = -2147483648.0;
constexpr double kInt32High = 2147483647.0;

// The list is built again on each call, because `textsMadeFit` changes the text rules. The zone,
// event and extra lists below do not depend on it and are built once into statics.
std::vector<ColumnRule> CaseDataRules(bool textsMadeFit) {
    const bool broken = textsMadeFit;
    return {
        {"name", Text(true, {}, broken)},
        {"sex", Integer(0, 1, true)},
        {"className", Text(true, {}, broken)},
        {"dateY", Integer(-32768, 32767, true)},
        {"dateNum", Items({{"月份", 1, 12, true},
                           {"日", 1, 31, true},
                           {"时", 0, 23, true},
                           {"分", 0, 59, true}})},
        {"dateStyle", Items({{"农历标记", 0, 1, true}, {"闰月标记", 0, 1, true}})},
        {"addrInd", Items({{"省份序号", kInt16Low, kInt16High, true},
                           {"城市序号", kInt16Low, kInt16High, true},
                           {"地点序号", kInt32Low, kInt32High, true},
                           {"地点序号", kInt32Low, kInt32High, true},
                           {"地点序号", kInt32Low, kInt32High, true},
                           {"地点序号", kInt32Low, kInt32High, true},
                           {"地点序号", kInt32Low, kInt32High, true}})},
        {"addrName", Text(true, {}, broken)},
        {"addrNum",
         Items({{"经度", -180, 180, false}, {"纬度", -90, 90, false}, {"时区序号", 0, 23, true}})},
        // A file name inside the comment folder, or blank for none; an import names the file
        // anew when it is not one.
        {"remarkFile", textsMadeFit ? Text(true, {}, true) : Text(true, "/")},
        {"tag1", Text(true, {}, broken)},
        {"tag2", Text(true, {}, broken)},
        {"remarkText", Text(true, {}, broken)},
    };
}

// An id must be at least 1. A repeated-hour choice outside 0 to 2 is refused.
const std::vector<ColumnRule>& CaseZoneRules() {
    static const std::vector<ColumnRule> kRules{
        {"id", Integer(1, kInt32High)},
        {"tz", KnownZoneName()},
        {"repeatedHour", Integer(0, 2)},
    };
    return kRules;
}

const std::vector<ColumnRule>& CaseEventRules() {
    static const std::vector<ColumnRule> kRules{
        {"id", Integer(1, kInt32High)},
        {"year", Integer(CalendarYearOf(kFirstDisplayYear), kLastDisplayYear)},
        {"month", Integer(1, 12)},
        {"day", Integer(1, 31)},
        {"hour", Integer(-1, 23)},
        {"minute", Integer(0, 59)},
        {"kind", Text(false)},
        {"note", Text()},
    };
    return kRules;
}

const std::vector<ColumnRule>& CaseExtraRules() {
    static const std::vector<ColumnRule> kRules{{"className", Text()}};
    return kRules;
}

// The digits are lower case, so byte 0xAB shows as "ab".
constexpr char kHex[] = "0123456789abcdef";

// NUL gets the short form "\0"; every other byte becomes "\x" and two hex digits, such as "\x1f".
std::string Escaped(unsigned char byte) {
    if (byte == 0) return "\\0";
    return std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
}

// The length of the well-formed UTF-8 character at the start of `text`, 0 when there is none.
std::size_t CharacterLength(std::string_view text) {
    // The length is guessed from the lead byte alone: below 0x80 one byte, 0xE0 and up three, 0xF0
    // and up four, anything else two.
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // Lead bytes 0x80 to 0xC1 (continuation bytes or overlong two-byte leads) and anything above
    // 0xF4 cannot start a character. A character cut off by the end of the text also counts as
    // none. Example: C3 A9 gives 2, and C3 alone gives 0.
    if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4 || length > text.size()) return 0;
    return IsWellFormedUtf8(text.substr(0, length)) ? length : 0;
}

// How a cell is shown in a refusal: numbers as they are, bytes in hexadecimal, text between
// quotes with control characters and broken bytes written out, cut after a few dozen characters.
std::string Shown(std::string_view value, std::string_view type) {
    // The limit counts characters for text and pairs of hex digits for blobs, so a blob shows at
    // most 20 bytes.
    constexpr std::size_t kShown = 40;
    if (type == "null") return "NULL";
    if (type == "integer" || type == "real") return std::string(value);
    if (type == "blob") {
        std::string hex;
        for (std::size_t i = 0; i < value.size() && i < kShown / 2; ++i) {
            const auto byte = static_cast<unsigned char>(value[i]);
            hex += kHex[byte >> 4];
            hex += kHex[byte & 15];
        }
        return "x'" + hex + (value.size() > kShown / 2 ? "…'" : "'");
    }
    std::string text;
    std::size_t shown = 0;
    while (!value.empty()) {
        // Each escaped byte counts as one character. The "…" is added only when more remains after
        // 40, so a text of exactly 40 characters is shown whole.
        if (shown++ == kShown) {
            text += "…";
            break;
        }
        const std::size_t length = CharacterLength(value);
        const auto byte = static_cast<unsigned char>(value[0]);
        // A byte that starts no well-formed character is written out and only that one byte is
        // skipped, so the next byte is tried as a new start.
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            text += Escaped(byte);
            value.remove_prefix(1);
        } else {
            text += value.substr(0, length);
            value.remove_prefix(length);
        }
    }
    return "“" + text + "”";
}

// Checks the rows of one table by its rules; false when it cannot be read.
bool CheckTable(SqliteConnection& file, const std::string& table,
                const std::vector<ColumnRule>& rules,
                const std::function<std::string(const std::vector<std::string_view>& cells)>& row,
                std::optional<RowProblem>& problem) {
    // Each column comes with its typeof, so a row's cells are [rowid, value0, type0, value1,
    // type1, …]. Rule i therefore reads cells 1 + 2i and 2 + 2i: with two rules, rule 1 reads
    // cells 3 and 4.
    std::string sql = "select rowid";
    for (const ColumnRule& rule : rules) {
        sql += std::string(", \"") + rule.column + "\", typeof(\"" + rule.column + "\")";
    }
    sql += " from \"" + table + "\" order by rowid;";
    return file.ForEachRow(sql, {}, [&](const auto&, const std::vector<std::string_view>& cells) {
        // Once a problem is found, the remaining rows are still visited but ignored, so the first
        // bad row in rowid order is the one reported.
        if (problem) return;
        for (std::size_t i = 0; i < rules.size(); ++i) {
            // Within a row the rules are tried in list order, and only the first failing column is
            // kept.
            const std::string_view value = cells[1 + 2 * i];
            const std::string_view type = cells[2 + 2 * i];
            const std::string why = rules[i].check(value, type);
            if (why.empty()) continue;
            problem = RowProblem{table, row(cells), rules[i].column, Shown(value, type), why};
            return;
        }
    });
}

// The first event row whose day the calendar does not have (1582-10-10, 2023-02-30); false when
// the rows cannot be read.
bool FindMissingDay(SqliteConnection& file, std::optional<RowProblem>& problem) {
    // The fixed ranges of CheckTable cannot see a day missing from its month. This separate pass
    // asks the calendar about each year, month and day.
    return file.ForEachRow(
        "select rowid, id, year, month, day from case_event order by rowid;", {},
        [&](const auto&, const std::vector<std::string_view>& cells) {
            if (problem) return;
            // FindRowProblem runs this pass only after CheckTable found every event cell an
            // integer within its range, so the fallback to 0 is not relied on here.
            const auto number = [&](std::size_t i) {
                return static_cast<std::int16_t>(ReadCellInteger(cells[i]).value_or(0));
            };
            // Hour and minute are given as 0, so only the date itself decides.
            if (MYiDateEx::IsValidDate({number(2), number(3), number(4), 0, 0})) return;
            problem = RowProblem{
                "case_event",
                "第 " + std::string(cells[0]) + " 行（案例 " + std::string(cells[1]) + "）", "day",
                std::string(cells[4]),
                "不是 " + std::string(cells[2]) + " 年 " + std::string(cells[3]) + " 月中的一天"};
        });
}

}  // namespace

// The tables are checked in a fixed order: case_data, case_extra, then case_zone and case_event
// only where the file has them. Each check runs only while no problem is known, so the first
// problem found is the one returned. Returns false as soon as a table cannot be read.
bool FindRowProblem(SqliteConnection& file, bool textsMadeFit, std::optional<RowProblem>& problem) {
    problem.reset();
    // In case_data and case_zone the id is the integer primary key, so cells[0] (the rowid) is the
    // case's id.
    const auto byCase = [](const std::vector<std::string_view>& cells) {
        return "案例 " + std::string(cells[0]);
    };
    if (!CheckTable(file, "case_data", CaseDataRules(textsMadeFit), byCase, problem)) {
        return false;
    }
    // The row is named as the only one rather than by rowid.
    if (!problem && !CheckTable(
                        file, "case_extra", CaseExtraRules(),
                        [](const auto&) { return std::string("唯一的一行"); }, problem)) {
        return false;
    }
    if (!problem && file.TableExists("case_zone") &&
        !CheckTable(file, "case_zone", CaseZoneRules(), byCase, problem)) {
        return false;
    }
    if (!problem && file.TableExists("case_event")) {
        // case_event has no primary key of its own, so a row is named by its rowid and by
        // cells[1], the case id its first rule reads.
        const auto byRow = [](const std::vector<std::string_view>& cells) {
            return "第 " + std::string(cells[0]) + " 行（案例 " + std::string(cells[1]) + "）";
        };
        if (!CheckTable(file, "case_event", CaseEventRules(), byRow, problem)) return false;
        if (!problem && !FindMissingDay(file, problem)) return false;
    }
    return true;
}

}  // namespace tavrel
