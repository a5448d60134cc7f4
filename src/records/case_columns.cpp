/*
 * Converts cases to and from rows of the case_data and case_zone tables. For writing,
 * CaseColumnValues packs a record into the case_data cells after id, joining several fields into
 * space-separated cells, and ZoneColumnValues gives a case_zone row only for a case with a named
 * zone. For reading, CaseCellsOfRow or CaseOfRow gathers cells by column name into kCaseColumns
 * order. CaseOfCells then splits and parses them, putting a per-field default in place of any
 * missing or unreadable value. The Column enum indexes CaseCells, so it and kCaseColumns must keep
 * one order.
 */
#include "records/case_columns.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "platform/number_text.h"
#include "platform/string_util.h"
#include "records/case_names.h"

namespace tavrel {

namespace {

// A value outside Int's range gives the fallback rather than a wrapped cast: "300" read as the
// std::uint8_t zone gives the 8 passed in.
template <typename Int>
Int IntegerOr(std::string_view text, Int fallback) {
    const auto value = ReadCellInteger(text);
    if (!value || *value < std::numeric_limits<Int>::min() ||
        *value > std::numeric_limits<Int>::max()) {
        return fallback;
    }
    return static_cast<Int>(*value);
}

float RealOr(std::string_view text, float fallback) {
    const auto value = ReadCellReal(text);
    return value ? static_cast<float>(*value) : fallback;
}

// Item i of the split cell, or nullopt when the cell has fewer items.
std::optional<std::string_view> Item(const std::vector<std::string>& items, std::size_t i) {
    if (i >= items.size()) return std::nullopt;
    return items[i];
}

// Coordinates are written with six decimals whatever the process locale is.
std::string FixedSix(float value) {
    char buffer[64];
    // Fixed notation with six decimals, so 120.5f gives "120.500000"; a failed conversion writes
    // "0.000000".
    const auto [end, error] = std::to_chars(
        buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, 6);
    return error == std::errc() ? std::string(buffer, end) : std::string("0.000000");
}

// Positions in kCaseColumns and so in CaseCells; the last two are case_zone's columns after its
// id.
enum Column {
    kId,
    kName,
    kSex,
    kClassName,
    kDateY,
    kDateNum,
    kDateStyle,
    kAddrInd,
    kAddrName,
    kAddrNum,
    kRemarkFile,
    kTag1,
    kTag2,
    kRemarkText,
    kTz,
    kRepeatedHour
};

}  // namespace

const char* const kCaseColumns[kCaseColumnCount] = {
    "id",        "name",       "sex",      "className",   "dateY",      "dateNum",
    "dateStyle", "addrInd",    "addrName", "addrNum",     "remarkFile", "tag1",
    "tag2",      "remarkText", "tz",       "repeatedHour"};

CaseCells CaseCellsOfRow(const std::vector<std::string_view>& names,
                         const std::vector<std::string_view>& cells) {
    CaseCells out{};
    // Stops at the shorter list; a name not in kCaseColumns is dropped, and when one name occurs
    // twice the later cell wins.
    for (std::size_t c = 0; c < names.size() && c < cells.size(); ++c) {
        // Columns usually come in table order, so the first guess is right.
        if (c < kCaseColumnCount && names[c] == kCaseColumns[c]) {
            out[c] = cells[c];
            continue;
        }
        for (std::size_t k = 0; k < kCaseColumnCount; ++k) {
            if (names[c] == kCaseColumns[k]) out[k] = cells[c];
        }
    }
    return out;
}

std::vector<SqlValue> CaseColumnValues(const TRecordData& record) {
    const TChartRequest& r = record.request;
    // Province and city, then extra place indexes up to the first -1: province 3, city 12 and
    // extras 5, -1 give "3 12 5".
    std::string addrInd = std::to_string(r.provinceIndex) + ' ' + std::to_string(r.cityIndex);
    for (const std::int32_t extra : record.extraPlaces) {
        if (extra == -1) break;
        addrInd += ' ' + std::to_string(extra);
    }
    // Values follow the case_data column order after id that the header gives; tag1 and tag2 are
    // each written as one space.
    return {
        r.name,
        std::int64_t{r.isMale != 0 ? 1 : 0},
        record.className,
        std::int64_t{r.year},
        std::to_string(r.month) + ' ' + std::to_string(r.day) + ' ' + std::to_string(r.hour) + ' ' +
            std::to_string(r.minute),
        std::string(r.isLunar != 0 ? "1" : "0") + ' ' + (r.isLeapMonth != 0 ? "1" : "0"),
        addrInd,
        r.placeText,
        FixedSix(r.longitude) + ' ' + FixedSix(r.latitude) + ' ' + std::to_string(r.zone),
        record.remarkFile,
        std::string(" "),
        std::string(" "),
        record.remarkText,
    };
}

std::optional<std::vector<SqlValue>> ZoneColumnValues(std::int32_t id, const TRecordData& record) {
    const TChartRequest& r = record.request;
    if (r.tz.empty()) return std::nullopt;
    return std::vector<SqlValue>{std::int64_t{id}, r.tz,
                                 std::int64_t{static_cast<int>(r.repeatedHour)}};
}

// Columns absent from the map stay empty views; the views point into row, and CaseOfCells copies
// what it keeps into strings before returning.
TRecordData CaseOfRow(const TMapValue& row) {
    CaseCells cells{};
    for (std::size_t k = 0; k < kCaseColumnCount; ++k) {
        const auto found = row.find(kCaseColumns[k]);
        if (found != row.end()) cells[k] = found->second;
    }
    return CaseOfCells(cells);
}

TRecordData CaseOfCells(const CaseCells& cells) {
    TRecordData record;
    TChartRequest& r = record.request;
    record.id = IntegerOr<std::int32_t>(cells[kId], 0);
    r.name = std::string(cells[kName]);

    const std::string_view sex = cells[kSex];
    // An empty cell counts as male; otherwise only a value reading as 1 does, so "0", "2" or
    // unreadable text give female.
    r.isMale = sex.empty() || IntegerOr<long long>(sex, 0) == 1 ? 1 : 0;

    record.className = std::string(cells[kClassName]);
    if (record.className.empty()) record.className = kDefaultCategory;

    r.year = IntegerOr<std::int16_t>(cells[kDateY], 1900);

    const auto date = SplitItems(cells[kDateNum]);
    std::int16_t* dateFields[] = {&r.month, &r.day, &r.hour, &r.minute};
    // dateNum holds "month day hour minute"; a missing or unreadable item becomes 1, so "5 6"
    // gives month 5, day 6 and a time of 01:01.
    for (std::size_t i = 0; i < 4; ++i) {
        const auto item = Item(date, i);
        *dateFields[i] = item ? IntegerOr<std::int16_t>(*item, 1) : std::int16_t{1};
    }

    const auto style = SplitItems(cells[kDateStyle]);
    // A missing item clears the flag, while one present but unreadable reads as 1 through the
    // fallback: "1" alone gives lunar, not leap.
    const auto flag = [&](std::size_t i) -> std::uint8_t {
        const auto item = Item(style, i);
        if (!item) return 0;
        return IntegerOr<long long>(*item, 1) == 1 ? 1 : 0;
    };
    r.isLunar = flag(0);
    r.isLeapMonth = flag(1);

    const auto place = SplitItems(cells[kAddrInd]);
    const auto index = [&](std::size_t i) -> std::int16_t {
        const auto item = Item(place, i);
        return item ? IntegerOr<std::int16_t>(*item, 0) : std::int16_t{0};
    };
    r.provinceIndex = index(0);
    r.cityIndex = index(1);
    // Items from the third on fill extraPlaces; an unreadable one becomes -1, which ends the list
    // when CaseColumnValues writes it back, and an absent one leaves the slot as the record holds
    // it.
    for (std::size_t i = 0; i < record.extraPlaces.size(); ++i) {
        const auto item = Item(place, i + 2);
        if (item) record.extraPlaces[i] = IntegerOr<std::int32_t>(*item, -1);
    }

    r.placeText = std::string(cells[kAddrName]);

    const auto coordinates = SplitItems(cells[kAddrNum]);
    const auto c0 = Item(coordinates, 0);
    const auto c1 = Item(coordinates, 1);
    const auto c2 = Item(coordinates, 2);
    // A missing coordinate takes 120 or 30, but one present and unreadable takes 0; the zone is 8
    // in both cases.
    r.longitude = c0 ? RealOr(*c0, 0) : 120.0f;
    r.latitude = c1 ? RealOr(*c1, 0) : 30.0f;
    r.zone = c2 ? IntegerOr<std::uint8_t>(*c2, 8) : std::uint8_t{8};

    r.tz = std::string(Trim(cells[kTz]));
    const int repeated = IntegerOr<int>(cells[kRepeatedHour], 0);
    r.repeatedHour = repeated == 1   ? RepeatedHour::kSummer
                     : repeated == 2 ? RepeatedHour::kStandard
                                     : RepeatedHour::kUnchosen;

    record.remarkFile = std::string(cells[kRemarkFile]);
    if (record.remarkFile.empty()) record.remarkFile = " ";
    record.remarkText = std::string(cells[kRemarkText]);
    if (record.remarkText.empty()) record.remarkText = kDefaultRemark;
    return record;
}

}  // namespace tavrel
