/*
 * Maps report sections to their keys, used in the settings file and in --pages, and to their shown
 * names. It also keeps the user's choice and order of sections: the defaults, moving a section,
 * reading and writing the choices, and reading a --pages list. Choices list the movable sections
 * in the user's order, each with a chosen flag. ReportSectionsOf turns them into the printed list,
 * always led by the title and without sections the chart cannot provide.
 */
#include "presentation/report_sections.h"

#include <algorithm>
#include <array>

namespace tavrel {
namespace {

struct SectionNames {
    ReportSection section;
    std::string_view key;
    std::string_view name;
};

// One row per section: the key used in settings and --pages, and the name shown in the report.
constexpr std::array<SectionNames, 7> kNames = {{
    {ReportSection::kTitle, "title", "封面"},
    {ReportSection::kChart, "chart", "星盘"},
    {ReportSection::kAnalysis, "analysis", "星命分析"},
    {ReportSection::kPillars, "pillars", "四柱大运"},
    {ReportSection::kAnnual, "annual", "流年盘"},
    {ReportSection::kTimeline, "timeline", "人生时间线"},
    {ReportSection::kRectification, "rectification", "校正时辰"},
}};

const SectionNames& NamesOf(ReportSection section) {
    // Every section passed in must have a row in kNames, since the found row is used directly.
    return *std::find_if(kNames.begin(), kNames.end(),
                         [section](const SectionNames& n) { return n.section == section; });
}

// Splits on commas and keeps empty words: "" gives one empty word, and "a,,b" gives a, an empty
// word, then b.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (true) {
        const std::size_t comma = text.find(',');
        words.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return words;
        text.remove_prefix(comma + 1);
    }
}

std::string KeyList(const ReportSectionChoices& choices, bool chosenOnly) {
    std::string text;
    for (const ReportSectionChoice& choice : choices) {
        if (chosenOnly && !choice.chosen) continue;
        // Keys are joined with commas, for example "chart,analysis".
        if (!text.empty()) text += ',';
        text += ReportSectionKey(choice.section);
    }
    return text;
}

bool Contains(const std::vector<std::string_view>& words, ReportSection section) {
    return std::find(words.begin(), words.end(), ReportSectionKey(section)) != words.end();
}

}  // namespace

std::string_view ReportSectionName(ReportSection section) { return NamesOf(section).name; }

std::string_view ReportSectionKey(ReportSection section) { return NamesOf(section).key; }

std::optional<ReportSection> ReportSectionOfKey(std::string_view key) {
    for (const SectionNames& names : kNames) {
        if (names.key == key) return names.section;
    }
    return std::nullopt;
}

ReportSectionChoices DefaultReportChoices() {
    ReportSectionChoices choices;
    // A rectification scans hundreds of candidate charts: chosen when the user wants it.
    for (ReportSection section : kMovableSections) {
        // Every movable section is listed in table order, and all are chosen except rectification.
        choices.push_back({section, section != ReportSection::kRectification});
    }
    return choices;
}

bool MoveReportSection(ReportSectionChoices& choices, std::size_t index, int step) {
    // The target is computed signed, so index 0 with step -1 gives -1 and is refused. Otherwise
    // the section swaps places with its neighbour.
    const auto target = static_cast<std::ptrdiff_t>(index) + step;
    if (index >= choices.size() || target < 0 ||
        target >= static_cast<std::ptrdiff_t>(choices.size())) {
        return false;
    }
    std::swap(choices[index], choices[static_cast<std::size_t>(target)]);
    return true;
}

std::vector<ReportSection> ReportSectionsOf(const ReportSectionChoices& choices,
                                            ReportAvailability available) {
    // The title always comes first, whatever the choices say.
    std::vector<ReportSection> sections = {ReportSection::kTitle};
    for (const ReportSectionChoice& choice : choices) {
        if (!choice.chosen) continue;
        if (choice.section == ReportSection::kAnnual && !available.annual) continue;
        if (choice.section == ReportSection::kTimeline && !available.timeline) continue;
        if (choice.section == ReportSection::kRectification && !available.rectification) continue;
        sections.push_back(choice.section);
    }
    return sections;
}

std::optional<std::vector<ReportSection>> ReadReportPageList(std::string_view text,
                                                             std::string& problem) {
    std::vector<ReportSection> sections;
    for (const std::string_view word : Words(text)) {
        const std::optional<ReportSection> section = ReportSectionOfKey(word);
        // The title is accepted only as the first word, so "title,chart" passes and "chart,title"
        // fails. An empty word also fails, so an empty list or "chart," is refused.
        if (!section || (*section == ReportSection::kTitle && !sections.empty())) {
            problem =
                "--pages knows chart, analysis, pillars, annual, timeline and rectification, "
                "not \"" +
                std::string(word) + "\"";
            return std::nullopt;
        }
        // A section named twice fails the whole list.
        if (std::find(sections.begin(), sections.end(), *section) != sections.end()) {
            problem = "--pages names " + std::string(word) + " twice";
            return std::nullopt;
        }
        sections.push_back(*section);
    }
    // The title is dropped once checked, so the result holds only the sections after it.
    std::erase(sections, ReportSection::kTitle);
    return sections;
}

ReportSectionChoices ReadReportChoices(const IniFile& ini) {
    // A missing order gives one empty word, which matches no key and is ignored.
    const std::string orderText = ini.ReadString(kReportSettingsSection, "order", "");
    const std::vector<std::string_view> order = Words(orderText);
    const std::string chosenText =
        ini.ReadString(kReportSettingsSection, "chosen", KeyList(DefaultReportChoices(), true));
    const std::vector<std::string_view> chosen = Words(chosenText);
    ReportSectionChoices choices;
    const auto add = [&](ReportSection section) {
        const bool listed = std::any_of(choices.begin(), choices.end(),
                                        [section](const auto& c) { return c.section == section; });
        if (!listed) choices.push_back({section, Contains(chosen, section)});
    };
    for (const std::string_view word : order) {
        const std::optional<ReportSection> section = ReportSectionOfKey(word);
        if (section && *section != ReportSection::kTitle) add(*section);
    }
    // Sections missing from the stored order are added at the end in table order, so each movable
    // section appears exactly once.
    for (ReportSection section : kMovableSections) add(section);
    return choices;
}

bool WriteReportChoices(IniFile& ini, const ReportSectionChoices& choices) {
    // The chosen list is written only if the order was written.
    return ini.WriteString(kReportSettingsSection, "order", KeyList(choices, false)) &&
           ini.WriteString(kReportSettingsSection, "chosen", KeyList(choices, true));
}

}  // namespace tavrel
