#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_file.h"

namespace tavrel {

// The sections (页面) of a printed report. The title page always comes first; the others follow
// in the order the user chose.
enum class ReportSection {
    kTitle,
    kChart,
    kAnalysis,
    kPillars,
    kAnnual,
    kTimeline,
    kRectification
};

// The sections after the title page, in their first order.
inline constexpr ReportSection kMovableSections[] = {
    ReportSection::kChart,  ReportSection::kAnalysis, ReportSection::kPillars,
    ReportSection::kAnnual, ReportSection::kTimeline, ReportSection::kRectification};

// 封面, 星盘, 星命分析, 四柱大运, 流年盘, 人生时间线, 校正时辰.
std::string_view ReportSectionName(ReportSection section);
// The word the command line and the settings file use: title, chart, analysis, …
std::string_view ReportSectionKey(ReportSection section);
std::optional<ReportSection> ReportSectionOfKey(std::string_view key);

struct ReportSectionChoice {
    ReportSection section = ReportSection::kChart;
    bool chosen = true;
    friend bool operator==(const ReportSectionChoice&, const ReportSectionChoice&) = default;
};

// Every section after the title page once, in the user's order, each chosen or not.
using ReportSectionChoices = std::vector<ReportSectionChoice>;

// All sections chosen, in their first order.
ReportSectionChoices DefaultReportChoices();

// Swaps the section at `index` with its neighbour `step` (−1 up, +1 down) places away; false
// when there is none.
bool MoveReportSection(ReportSectionChoices& choices, std::size_t index, int step);

// The sections of a report in order: the title page, then the chosen sections that are
// available (an annual chart needs one cast, a timeline needs to be asked for, a rectification
// a stored case with events).
struct ReportAvailability {
    bool annual = false;
    bool timeline = false;
    bool rectification = false;
};
std::vector<ReportSection> ReportSectionsOf(const ReportSectionChoices& choices,
                                            ReportAvailability available);

// "chart,analysis": sections by their keys, comma separated; "title" may stand first. Nothing,
// with the problem, for an unknown or repeated word or an empty list.
std::optional<std::vector<ReportSection>> ReadReportPageList(std::string_view text,
                                                             std::string& problem);

inline constexpr std::string_view kReportSettingsSection = "report";

// The choices kept in dat/tavrelinit.ini (keys order and chosen); a missing or damaged entry
// gives the defaults for what it lacks: unknown words are dropped, missing sections appended.
ReportSectionChoices ReadReportChoices(const IniFile& ini);
bool WriteReportChoices(IniFile& ini, const ReportSectionChoices& choices);

}  // namespace tavrel
