#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "chart/xiang_definitions.h"
#include "chart/year_stars.h"
#include "chart/zx_china.h"
#include "presentation/layout_report.h"

namespace tavrel {

// A cast as the values its readers show: names looked up, times written, numbers as the engine
// keeps them. Every printed or drawn account of a cast walks this one description, so a value
// is looked up and written in one place.

// One placed point: a star (id 0 … 14) or the life, body or fortune point (id −1).
struct PointDescription {
    int id = -1;
    std::string name;  // the star's name; empty for the three points
    double longitude = 0;
    double latitude = 0;
    std::string mansion;  // 角 …
    double mansionDegree = 0;
    std::string palace;      // branch of its sign
    std::string palaceName;  // 命宫 … by its palace number and the sex
    double signDegree = 0;
    int motion = 0;           // 0 not determined, 1 direct, 2 retrograde
    std::string dignities;    // stars only
    std::string mansionText;  // degrees in the mansion as the chart writes them
    std::string signText;     // degrees in the sign as the chart writes them
};

struct PillarNames {
    std::string year;
    std::string month;
    std::string day;
    std::string hour;
};

struct RequestDescription {
    std::string name;
    bool male = true;
    std::string date;  // as entered, display year
    bool lunar = false;
    bool leap = false;
    int zone = 0;
    std::string tz;
    int province = 0;
    int city = 0;
    float longitude = 0;
    float latitude = 0;
    std::string place;
};

struct TimeDescription {
    std::string entered;  // the entered clock time
    bool enteredLunar = false;
    double zoneHours = 0;      // the standard time's offset
    std::string tz;            // IANA name, empty for a fixed zone
    int utcOffsetSeconds = 0;  // summer time included
    bool summer = false;
    std::string zoneApplied;  // AppliedZoneText
    std::string utc;          // YYYY-MM-DD HH:MM:SS
    std::string beijing;
    std::string localMean;
    std::string trueSolar;
    std::string pillarTime;
    int lunarYear = 0;  // display year
    int lunarMonth = 0;
    int lunarDay = 0;
    bool lunarLeap = false;
    int lunarMonthLength = 0;
    std::string lunarText;  // 1984年正月初九
    int pillarYear = 0;     // display year
    double jdInput = 0;
    double jdBeijing = 0;
    double jdTrueSolar = 0;
    double jdLocalMean = 0;
    double termPrev = 0;
    double termMid = 0;
    double termNext = 0;
};

struct SunEventDescription {
    double jd = 0;
    std::string time;
    std::string branch;
};

struct LimitDescription {
    std::string label;
    double start = 0;  // Julian days, Beijing time
    double end = 0;
    std::string startText;
    float years = 0;
    int startAge = 0;
    int endAge = 0;
};

struct LuckPillarDescription {
    std::string pillar;
    int age = 0;
    int year = 0;  // display year
};

struct FourPillarsDescription {
    int direction = 0;  // +1 forward, −1 backward
    int minutes = 0;
    int startAge = 0;
    std::array<int, 3> startDate{};
    std::vector<LuckPillarDescription> luck;  // ten cycles
    std::array<std::string, 4> spiritText;    // year, month, day, hour
    std::array<std::vector<std::string>, 4> spiritNames;
    std::string notes;
};

struct PalaceCellDescription {
    std::string palace;  // branch
    std::string palaceName;
    float startLongitude = 0;
    std::string mansion;
    std::vector<std::string> stars;
    std::vector<std::string> spirits;
};
using PalaceTableDescription = std::vector<PalaceCellDescription>;

struct AnnualDescription {
    std::string moment;
    double jdBeijing = 0;
    PillarNames pillars;
    int age = 0;
    double years = 0;
    std::string smallLimit;  // branches
    std::string monthLimit;
    float runningLongitude = 0;
    std::vector<PointDescription> stars;
    PalaceTableDescription table;
};

// Whether the annual chart was asked for and how it went.
enum class AnnualOutcome { kNotAsked, kCast, kFailed };

struct CastDescription {
    RequestDescription request;
    TimeDescription time;
    PillarNames pillars;
    std::vector<PointDescription> stars;  // the fifteen entries of the natal sheet
    PointDescription lifePalace;
    PointDescription bodyPalace;
    PointDescription fortune;
    std::vector<float> houseCusps;
    double ascendant = 0;
    double midheaven = 0;
    SunEventDescription sunrise;
    SunEventDescription sunset;
    bool dayBirth = false;
    std::string soundElement;
    TYearStars yearStars;
    std::vector<SectorReport> layout;
    TXiangRelate aspects{};
    PalaceTableDescription natalTable;
    PalaceTableDescription movingTable;
    std::vector<LimitDescription> limits;
    int childhoodYears = 0;
    int childhoodDays = 0;
    int limitStartAge = 0;
    FourPillarsDescription fourPillars;
    std::vector<PointDescription> movingStars;
    AnnualOutcome annualOutcome = AnnualOutcome::kNotAsked;
    std::optional<AnnualDescription> annual;  // when cast
    std::string annualError;                  // when it failed
};

// The rows of the age-limit table (level 0 of the grid): the childhood limit, then the running
// limits.
std::vector<LimitDescription> DescribeLimits(const TGridLevel& limits);

// The luck cycles and pillar spirits of the last cast.
FourPillarsDescription DescribeFourPillars(const CZxChina& chart);

// The description of a cast chart, its label layout in the pixels of a disk of `geometry`;
// `annual` says whether its annual chart was cast for this description (its failure message is
// the chart's lastError()).
CastDescription DescribeCast(const CZxChina& chart, const DiskGeometry& geometry,
                             AnnualOutcome annual);

}  // namespace tavrel
