/*
 * Reads the tz database's text form into lists of zone lines per zone name. ParseAll opens a zone
 * on a "Z" or "Zone" line and adds each later line as a continuation until a rule or link line,
 * with LineOf building each TZoneLine through TimeOf and DayOf. Only after every line is read does
 * PlaceEnds put the ends in UTC, and then links copy their target's lines. ZoneLinesOf builds the
 * table from the system file once and keeps it; ParseZoneLines parses the given text again on each
 * call.
 */
#include "astronomy/tz_source.h"

#include <date/date.h>
#include <date/tz.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <map>
#include <sstream>

#include "platform/file_util.h"

namespace tavrel {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};
constexpr std::array<std::string_view, 7> kWeekdays = {"sunday",   "monday", "tuesday", "wednesday",
                                                       "thursday", "friday", "saturday"};

// The position of the word `word` abbreviates among `names` (the text form shortens them to
// the shortest unambiguous start), or -1.
template <std::size_t N>
int Abbreviated(std::string_view word, const std::array<std::string_view, N>& names) {
    // An empty word would start every name and match the first, so it is refused here.
    if (word.empty()) return -1;
    for (std::size_t i = 0; i < N; ++i) {
        // A word longer than a name cannot start it, and this check also keeps names[i][c] in
        // range.
        if (word.size() > names[i].size()) continue;
        bool same = true;
        for (std::size_t c = 0; c < word.size() && same; ++c) {
            // Only the word is lowered, since the tables are lowercase; the first name it starts
            // wins, so "Oct" gives 9.
            same = std::tolower(static_cast<unsigned char>(word[c])) == names[i][c];
        }
        if (same) return static_cast<int>(i);
    }
    return -1;
}

// "2", "-0:25:21", "1:00u": seconds, with the letter that names the clock ('w' when none).
long long TimeOf(std::string_view text, char* clock = nullptr) {
    if (clock != nullptr) *clock = 'w';
    if (!text.empty() && std::isalpha(static_cast<unsigned char>(text.back()))) {
        const char letter =
            static_cast<char>(std::tolower(static_cast<unsigned char>(text.back())));
        // Both 'g' and 'z' are stored as 'u', the letter PlaceEnds treats as UTC.
        if (clock != nullptr) *clock = letter == 'g' || letter == 'z' ? 'u' : letter;
        text.remove_suffix(1);
    }
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    long long seconds = 0;
    long long unit = 3600;
    std::size_t at = 0;
    // Each colon moves one unit down, from hours to minutes to seconds: "-0:25:21" gives 25·60 +
    // 21 = 1521 and then -1521. An empty part reads as 0.
    while (at <= text.size() && unit >= 1) {
        const std::size_t colon = text.find(':', at);
        const std::string_view part =
            text.substr(at, colon == std::string_view::npos ? std::string_view::npos : colon - at);
        seconds += std::atoll(std::string(part).c_str()) * unit;
        if (colon == std::string_view::npos) break;
        at = colon + 1;
        unit /= 60;
    }
    return negative ? -seconds : seconds;
}

// "lastSu", "Su>=8", "Sa<=10" or a day number, in `year` and `month` (1-based).
date::sys_days DayOf(int year, int month, std::string_view text) {
    const date::year_month ym{date::year{year}, date::month{static_cast<unsigned>(month)}};
    // kWeekdays starts on Sunday, as date::weekday counts, so the index passes straight through.
    if (text.starts_with("last")) {
        const int weekday = Abbreviated(text.substr(4), kWeekdays);
        return date::sys_days{ym / date::weekday{static_cast<unsigned>(weekday)}[date::last]};
    }
    // The day after the operator is the start, and the walk goes forward for ">=" or back for "<="
    // until the weekday matches. So "Su>=8" in a month whose 8th is a Wednesday gives the 12th.
    for (const std::string_view op : {">=", "<="}) {
        const std::size_t at = text.find(op);
        if (at == std::string_view::npos) continue;
        const date::weekday weekday{
            static_cast<unsigned>(Abbreviated(text.substr(0, at), kWeekdays))};
        date::sys_days day{ym / std::atoi(std::string(text.substr(at + 2)).c_str())};
        while (date::weekday{day} != weekday) day += date::days{op == ">=" ? 1 : -1};
        return day;
    }
    return date::sys_days{ym / std::atoi(std::string(text).c_str())};
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    // Everything from '#' on is dropped before the line is split on white space.
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// STDOFF RULES FORMAT [UNTIL…] of a zone line, its name and "Z" taken off.
TZoneLine LineOf(const std::vector<std::string>& fields) {
    TZoneLine line;
    line.standardSeconds = static_cast<int>(TimeOf(fields[0]));
    // With fewer than four fields the line has no end; it is the zone's last line.
    if (fields.size() < 4) return line;
    line.hasUntil = true;
    const int year = std::atoi(fields[3].c_str());
    // A missing month, day or time defaults to January, the 1st and 00:00.
    const int month = fields.size() > 4 ? Abbreviated(fields[4], kMonths) + 1 : 1;
    const date::sys_days day = DayOf(year, month, fields.size() > 5 ? fields[5] : "1");
    const long long time = fields.size() > 6 ? TimeOf(fields[6], &line.untilClock) : 0;
    // This is whole days since 1970 times 86400, plus the time, still on the clock untilClock
    // names.
    line.untilLocal =
        std::chrono::duration_cast<std::chrono::seconds>(day.time_since_epoch()).count() + time;
    return line;
}

using ZoneTable = std::map<std::string, std::vector<TZoneLine>, std::less<>>;

// The instant each line ends: a wall-clock end is read with the offset in force just before it.
void PlaceEnds(std::string_view name, std::vector<TZoneLine>& lines) {
    const date::time_zone* zone = nullptr;
    try {
        // locate_zone throws for a name the compiled database lacks; the null zone then makes
        // wall-clock ends use the standard offset.
        zone = date::locate_zone(name);
    } catch (const std::exception&) {
        zone = nullptr;
    }
    for (TZoneLine& line : lines) {
        if (!line.hasUntil) continue;
        line.untilUtc = line.untilLocal;
        if (line.untilClock == 's') {
            line.untilUtc -= line.standardSeconds;
        } else if (line.untilClock != 'u') {
            // The offset is looked up one second before the end guessed on standard time, so it is
            // the one the clock showed just before the change. With standard 3600 and 7200 in
            // force, untilUtc is untilLocal − 7200.
            const date::sys_seconds near{
                std::chrono::seconds{line.untilLocal - line.standardSeconds - 1}};
            line.untilUtc -=
                zone != nullptr ? zone->get_info(near).offset.count() : line.standardSeconds;
        }
    }
}

ZoneTable ParseAll(std::string_view source) {
    ZoneTable zones;
    std::map<std::string, std::string, std::less<>> links;
    std::vector<TZoneLine>* current = nullptr;
    std::istringstream in{std::string(source)};
    for (std::string text; std::getline(in, text);) {
        std::vector<std::string> words = Words(text);
        if (words.empty()) continue;
        // A zone line needs the keyword, the name and STDOFF RULES FORMAT, hence five words.
        if (words[0] == "Z" || words[0] == "Zone") {
            if (words.size() < 5) continue;
            current = &zones[words[1]];
            // The keyword and name are removed so that LineOf finds STDOFF first, as on a
            // continuation line.
            words.erase(words.begin(), words.begin() + 2);
            current->push_back(LineOf(words));
        } else if (words[0] == "L" || words[0] == "Link") {
            // A link or rule line ends the zone, so lines after it are not taken as continuations.
            current = nullptr;
            if (words.size() >= 3) links[words[2]] = words[1];
        } else if (words[0] == "R" || words[0] == "Rule") {
            current = nullptr;
        } else if (current != nullptr && words.size() >= 3) {
            current->push_back(LineOf(words));
        }
    }
    // Ends are placed before links are copied, so a link gets its target's UTC ends.
    for (auto& [name, lines] : zones) PlaceEnds(name, lines);
    for (const auto& [link, target] : links) {
        const auto found = zones.find(target);
        // A link whose target is not in the table is dropped, and emplace leaves an existing entry
        // of that name untouched.
        if (found != zones.end()) zones.emplace(link, found->second);
    }
    return zones;
}

std::string SourcePath() {
    const char* folder = std::getenv("TZDIR");
    return std::string(folder != nullptr && *folder != '\0' ? folder : "/usr/share/zoneinfo") +
           "/tzdata.zi";
}

}  // namespace

std::vector<TZoneLine> ParseZoneLines(std::string_view source, std::string_view name) {
    const ZoneTable zones = ParseAll(source);
    const auto found = zones.find(name);
    return found == zones.end() ? std::vector<TZoneLine>() : found->second;
}

const std::vector<TZoneLine>& ZoneLinesOf(std::string_view name) {
    // The static table is built on the first call only. A missing file reads as empty text, so
    // every name then gets `none`.
    static const ZoneTable zones = ParseAll(ReadFileBytes(SourcePath()).value_or(std::string()));
    static const std::vector<TZoneLine> none;
    const auto found = zones.find(name);
    return found == zones.end() ? none : found->second;
}

}  // namespace tavrel
