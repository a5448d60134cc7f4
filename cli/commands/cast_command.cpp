/*
 * Casts a natal chart from the birth options and reports it twice, as a JSON document and as
 * Chinese text, optionally with an annual chart for a given moment. RunCast checks the arguments
 * and the place. CastChart then casts through CZxChina, finds the time boundaries near the birth
 * and turns the chart into one CastDescription. The Json helpers and the text helpers each walk
 * that same description, so a field must be handled on both sides to appear in both outputs. An
 * annual chart that fails to cast is reported inside the outputs rather than failing the command.
 */
#include "commands/cast_command.h"

#include <cstdio>
#include <optional>
#include <string>

#include "birth_options.h"
#include "birth_place.h"
#include "calendar/display_date.h"
#include "chart/position_text.h"
#include "chart/star_list.h"
#include "chart/zx_china.h"
#include "command_settings.h"
#include "platform/fixed_font_metrics.h"
#include "platform/number_text.h"
#include "presentation/cast_description.h"

namespace tavrel::cli {

namespace {

// Formats one number with printf rules into a 48-byte buffer. The default "%9.4f" gives four
// decimals padded to nine characters, so 12.5 becomes "  12.5000".
std::string Fixed(double value, const char* format = "%9.4f") {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The JSON document walks the description.

Json PointJson(const PointDescription& point) {
    // This is the form used for palace points. Unlike StarsJson entries, it has no id, name,
    // motion or dignities, but it adds palace_name.
    return Json::MakeObject()
        .Set("lon", point.longitude)
        .Set("lat", point.latitude)
        .Set("mansion", point.mansion)
        .Set("mansion_degree", point.mansionDegree)
        .Set("palace", point.palace)
        .Set("palace_name", point.palaceName)
        .Set("sign_degree", point.signDegree);
}

// Writes one object per star in the description's order, including the motion code and dignities
// that the palace points leave out.
Json StarsJson(const std::vector<PointDescription>& stars) {
    Json array = Json::MakeArray();
    for (const PointDescription& star : stars) {
        array.Push(Json::MakeObject()
                       .Set("id", star.id)
                       .Set("name", star.name)
                       .Set("lon", star.longitude)
                       .Set("lat", star.latitude)
                       .Set("mansion", star.mansion)
                       .Set("mansion_degree", star.mansionDegree)
                       .Set("palace", star.palace)
                       .Set("sign_degree", star.signDegree)
                       .Set("motion", star.motion)
                       .Set("dignities", star.dignities));
    }
    return array;
}

// Accepts any range of std::string and keeps its order.
Json TextArray(const auto& texts) {
    Json array = Json::MakeArray();
    for (const std::string& text : texts) array.Push(text);
    return array;
}

Json PillarsJson(const PillarNames& pillars) {
    return Json::MakeObject()
        .Set("year", pillars.year)
        .Set("month", pillars.month)
        .Set("day", pillars.day)
        .Set("hour", pillars.hour);
}

Json RequestJson(const RequestDescription& request) {
    // The user's name and place go through Json::Typed, and the coordinates through
    // ShortestDecimal. An empty tz becomes null rather than an empty string.
    return Json::MakeObject()
        .Set("name", Json::Typed(request.name))
        .Set("male", request.male)
        .Set("date", request.date)
        .Set("lunar", request.lunar)
        .Set("leap", request.leap)
        .Set("zone", request.zone)
        .Set("tz", request.tz.empty() ? Json() : Json(request.tz))
        .Set("province", request.province)
        .Set("city", request.city)
        .Set("lon", ShortestDecimal(request.longitude))
        .Set("lat", ShortestDecimal(request.latitude))
        .Set("place", Json::Typed(request.place));
}

Json TimeJson(const TimeDescription& time) {
    // utc_offset_minutes uses integer division, which truncates toward zero: 19800 seconds give
    // 330 and -16200 give -270. Any leftover seconds survive only in utc_offset_seconds.
    return Json::MakeObject()
        .Set("entered", time.entered)
        .Set("entered_lunar", time.enteredLunar)
        .Set("zone_hours", time.zoneHours)
        .Set("tz", time.tz.empty() ? Json() : Json(time.tz))
        .Set("utc_offset_minutes", time.utcOffsetSeconds / 60)
        .Set("utc_offset_seconds", time.utcOffsetSeconds)
        .Set("dst", time.summer)
        .Set("zone_applied", time.zoneApplied)
        .Set("utc", time.utc)
        .Set("beijing", time.beijing)
        .Set("local_mean", time.localMean)
        .Set("true_solar", time.trueSolar)
        .Set("pillar_time", time.pillarTime)
        .Set("lunar", Json::MakeObject()
                          .Set("year", time.lunarYear)
                          .Set("month", time.lunarMonth)
                          .Set("day", time.lunarDay)
                          .Set("leap", time.lunarLeap)
                          .Set("month_length", time.lunarMonthLength)
                          .Set("text", time.lunarText))
        .Set("pillar_year", time.pillarYear)
        .Set("jd_input", time.jdInput)
        .Set("jd_beijing", time.jdBeijing)
        .Set("jd_true_solar", time.jdTrueSolar)
        .Set("jd_local_mean", time.jdLocalMean)
        .Set("term_prev", time.termPrev)
        .Set("term_mid", time.termMid)
        .Set("term_next", time.termNext);
}

Json SunEventJson(const SunEventDescription& event) {
    return Json::MakeObject()
        .Set("jd", event.jd)
        .Set("time", event.time)
        .Set("branch", event.branch);
}

// Only years passes through ShortestDecimal; start and end ages are written as the description
// holds them.
Json LimitsJson(const std::vector<LimitDescription>& limits) {
    Json array = Json::MakeArray();
    for (const LimitDescription& row : limits) {
        array.Push(Json::MakeObject()
                       .Set("label", row.label)
                       .Set("start", row.start)
                       .Set("end", row.end)
                       .Set("years", ShortestDecimal(row.years))
                       .Set("start_age", row.startAge)
                       .Set("end_age", row.endAge));
    }
    return array;
}

Json FourPillarsJson(const FourPillarsDescription& data) {
    Json luck = Json::MakeArray();
    for (const LuckPillarDescription& cycle : data.luck) {
        luck.Push(Json::MakeObject()
                      .Set("pillar", cycle.pillar)
                      .Set("age", cycle.age)
                      .Set("year", cycle.year));
    }
    Json spirits = Json::MakeArray();
    // Each pillar gets one inner array of spirit names, in the order of data.spiritNames.
    for (const std::vector<std::string>& names : data.spiritNames) spirits.Push(TextArray(names));
    Json startDate = Json::MakeArray();
    // startDate is written as a plain array of its integer fields. The text side prints its first
    // three, joined by hyphens.
    for (const int field : data.startDate) startDate.Push(field);
    return Json::MakeObject()
        .Set("direction", data.direction)
        .Set("minutes", data.minutes)
        .Set("start_age", data.startAge)
        .Set("start_date", std::move(startDate))
        .Set("luck_pillars", std::move(luck))
        .Set("pillar_spirits", std::move(spirits))
        .Set("notes", data.notes);
}

// A pixel becomes a two-element [x, y] array; the FloatPoint overload below gives the same shape
// through ShortestDecimal.
Json PixelJson(LabelPixel pixel) { return Json::MakeArray().Push(pixel.x).Push(pixel.y); }

Json PointJson(FloatPoint point) {
    return Json::MakeArray().Push(ShortestDecimal(point.x)).Push(ShortestDecimal(point.y));
}

// Nests three levels: each sector lists its placements, and each placement lists its own aspects
// with the partner, the aspect number, the separation and the partner's place.
Json LayoutJson(const std::vector<SectorReport>& layout) {
    Json sectors = Json::MakeArray();
    for (const SectorReport& sector : layout) {
        Json placements = Json::MakeArray();
        for (const PlacementReport& placement : sector.placements) {
            Json own = Json::MakeArray();
            for (const AspectReport& aspect : placement.own) {
                own.Push(Json::MakeObject()
                             .Set("partner", aspect.partner)
                             .Set("aspect", aspect.aspect)
                             .Set("name", aspect.name)
                             .Set("separation", aspect.separation)
                             .Set("partner_place", aspect.partnerPlace));
            }
            placements.Push(Json::MakeObject()
                                .Set("id", placement.id)
                                .Set("label", PixelJson(placement.label))
                                .Set("foot", PointJson(placement.foot))
                                .Set("label_point", PointJson(placement.labelPoint))
                                .Set("angle", ShortestDecimal(placement.angle))
                                .Set("own", std::move(own)));
        }
        sectors.Push(Json::MakeObject()
                         .Set("sector", sector.sector)
                         .Set("placements", std::move(placements)));
    }
    return sectors;
}

// The definitions the lists were made with, numbered as "aspect" numbers them.
Json AspectDefinitionsJson(const TXiangRelate& definitions) {
    Json array = Json::MakeArray();
    // Only the first definitions.count items are written. They are numbered from 1, so items[0] is
    // aspect 1.
    for (int i = 0; i < definitions.count; ++i) {
        const TXiangItem& item = definitions.items[i];
        array.Push(Json::MakeObject()
                       .Set("aspect", i + 1)
                       .Set("name", std::string(item.name))
                       .Set("angle", item.angle)
                       .Set("orb", item.orb)
                       .Set("colour", item.colour));
    }
    return array;
}

// Each cell carries its stars and spirits as string arrays, with the start longitude through
// ShortestDecimal.
Json PalaceTableJson(const PalaceTableDescription& table) {
    Json cells = Json::MakeArray();
    for (const PalaceCellDescription& cell : table) {
        cells.Push(Json::MakeObject()
                       .Set("palace", cell.palace)
                       .Set("palace_name", cell.palaceName)
                       .Set("start_lon", ShortestDecimal(cell.startLongitude))
                       .Set("mansion", cell.mansion)
                       .Set("stars", TextArray(cell.stars))
                       .Set("spirits", TextArray(cell.spirits)));
    }
    return cells;
}

Json AnnualJson(const AnnualDescription& annual) {
    // The annual section gives its own moment, pillars and stars, plus age, years, the small and
    // month limits and the running-limit longitude.
    return Json::MakeObject()
        .Set("moment", annual.moment)
        .Set("jd_beijing", annual.jdBeijing)
        .Set("pillars", PillarsJson(annual.pillars))
        .Set("age", annual.age)
        .Set("years", annual.years)
        .Set("small_limit", annual.smallLimit)
        .Set("month_limit", annual.monthLimit)
        .Set("running_limit_lon", ShortestDecimal(annual.runningLongitude))
        .Set("stars", StarsJson(annual.stars));
}

Json CastJson(const CastDescription& cast) {
    // Keys are set in a fixed order. The annual palace table and the annual section appear only
    // when their conditions below hold.
    Json document = Json::MakeObject();
    document.Set("request", RequestJson(cast.request));
    document.Set("time", TimeJson(cast.time));
    document.Set("pillars", PillarsJson(cast.pillars));
    document.Set("stars", StarsJson(cast.stars));
    document.Set("life_palace", PointJson(cast.lifePalace));
    document.Set("body_palace", PointJson(cast.bodyPalace));
    document.Set("fortune", PointJson(cast.fortune));
    Json cusps = Json::MakeArray();
    // Cusps are stored as float and widened to double for the JSON number.
    for (const float cusp : cast.houseCusps) cusps.Push(static_cast<double>(cusp));
    document.Set("houses", std::move(cusps));
    document.Set("ascendant", cast.ascendant).Set("midheaven", cast.midheaven);
    document.Set("sun_rise", SunEventJson(cast.sunrise));
    document.Set("sun_set", SunEventJson(cast.sunset));
    document.Set("day_birth", cast.dayBirth);
    const TYearStars& yearStars = cast.yearStars;
    document.Set("year_stars", Json::MakeObject()
                                   .Set("sound_element", cast.soundElement)
                                   .Set("fortune", TextArray(yearStars.fortune))
                                   .Set("transformations", TextArray(yearStars.transformations))
                                   .Set("stem_stars", TextArray(yearStars.stemStars))
                                   .Set("branch_stars", TextArray(yearStars.branchStars))
                                   .Set("ten_gods", TextArray(yearStars.tenGods)));
    document.Set("layout", LayoutJson(cast.layout));
    document.Set("aspects", AspectDefinitionsJson(cast.aspects));
    Json tables = Json::MakeObject()
                      .Set("natal", PalaceTableJson(cast.natalTable))
                      .Set("moving", PalaceTableJson(cast.movingTable));
    if (cast.annual) tables.Set("annual", PalaceTableJson(cast.annual->table));
    document.Set("palace_tables", std::move(tables));
    document.Set("limits", LimitsJson(cast.limits));
    document.Set("childhood", Json::MakeObject()
                                  .Set("years", cast.childhoodYears)
                                  .Set("days", cast.childhoodDays)
                                  .Set("start_age", cast.limitStartAge));
    document.Set("four_pillars", FourPillarsJson(cast.fourPillars));
    document.Set("moving", Json::MakeObject().Set("stars", StarsJson(cast.movingStars)));
    if (cast.annual) document.Set("annual", AnnualJson(*cast.annual));
    // A failed annual cast gets an "annual" object holding only the error. When no moment was
    // asked, the key is absent, so readers can tell the two cases apart.
    if (cast.annualOutcome == AnnualOutcome::kFailed) {
        document.Set("annual", Json::MakeObject().Set("error", cast.annualError));
    }
    return document;
}

// The text walks the same description.

std::string PointText(const PointDescription& point) { return point.mansionText + point.signText; }

std::string LineOf(const auto& texts) {
    std::string line;
    // Joins the texts with single spaces and ends with a newline. An empty range yields just "\n",
    // which keeps one line per year-star group in the text.
    for (const std::string& text : texts) line += (line.empty() ? "" : " ") + text;
    return line + "\n";
}

// The fourteen stars by name and degree in sign.
std::string StarLine(const std::vector<PointDescription>& stars) {
    std::string line;
    // Reads the first kStarCount entries by index, so the vector must hold at least that many; any
    // further entries are left out.
    for (int star = 0; star < kStarCount; ++star) {
        line += (line.empty() ? "" : " ") + stars[static_cast<size_t>(star)].name +
                stars[static_cast<size_t>(star)].signText;
    }
    return line + "\n";
}

ShownText TimeText(const CastDescription& cast) {
    const RequestDescription& request = cast.request;
    const TimeDescription& time = cast.time;
    const PillarNames& p = cast.pillars;
    // The name and place keep their ShownText::Typed marking while the rest is built from plain
    // strings. The gender label follows request.male, and the coordinates print with four
    // decimals.
    ShownText text = ShownText::Typed(request.name) + " " + (request.male ? "乾造" : "坤造") +
                     "  " + ShownText::Typed(request.place) + " " +
                     Fixed(request.longitude, "%.4f") + "° " + Fixed(request.latitude, "%.4f") +
                     "°\n";
    text += "输入时间 " + time.entered + (time.enteredLunar ? " (农历)" : "") + "  " +
            time.zoneApplied + "\n";
    text += "世界时   " + time.utc + "\n";
    text += "北京时间 " + time.beijing + "\n";
    text += "地方时   " + time.localMean + "\n";
    text += "真太阳时 " + time.trueSolar + "\n";
    text += "干支时间 " + time.pillarTime + "\n";
    text += "农历     " + time.lunarText + "\n";
    text += "四柱     " + p.year + " " + p.month + " " + p.day + " " + p.hour + "\n\n";
    return text;
}

std::string StarsText(const CastDescription& cast) {
    std::string text = "星     经度       纬度     宿度        宫度      庙旺\n";
    for (const PointDescription& star : cast.stars) {
        // Motion 1 prints "+ ", 2 prints "- " and anything else two blanks, so the text after it
        // keeps its column.
        const char* motion = star.motion == 1 ? "+ " : star.motion == 2 ? "- " : "  ";
        // The padding assumes three UTF-8 bytes and two columns per name character. A
        // two-character name of six bytes gets 9 - 4 = 5 blanks, filling nine columns.
        text += star.name + std::string(9 - star.name.size() / 3 * 2, ' ') + Fixed(star.longitude) +
                " " + Fixed(star.latitude, "%8.4f") + "  " + motion + PointText(star) + " " +
                star.dignities + "\n";
    }
    text += "\n命宫 " + PointText(cast.lifePalace) + "  身宫 " + PointText(cast.bodyPalace) + "(" +
            cast.bodyPalace.palaceName + ")  福 " + PointText(cast.fortune) + "\n";
    text += "上升 " + FormatDegreesMinutes(cast.ascendant) + "  天顶 " +
            FormatDegreesMinutes(cast.midheaven) + "  宫头";
    // The house cusps follow on the same line, each in degrees and minutes.
    for (const float cusp : cast.houseCusps) text += " " + FormatDegreesMinutes(cusp);
    text += "\n日出 " + cast.sunrise.time + " " + cast.sunrise.branch + "时  日落 " +
            cast.sunset.time + " " + cast.sunset.branch + "时  " +
            (cast.dayBirth ? "昼生" : "夜生") + "\n\n";
    const TYearStars& yearStars = cast.yearStars;
    text += "纳音 " + cast.soundElement + "\n";
    text += LineOf(yearStars.fortune) + LineOf(yearStars.transformations) +
            LineOf(yearStars.stemStars) + LineOf(yearStars.branchStars) + LineOf(yearStars.tenGods);
    return text;
}

std::string LimitsAndPillarsText(const CastDescription& cast) {
    const FourPillarsDescription& data = cast.fourPillars;
    // The text gives the childhood limit in years and days, then the age at which the running
    // limits start.
    std::string text = "\n童限 " + std::to_string(cast.childhoodYears) + "年" +
                       std::to_string(cast.childhoodDays) + "天  行限起于" +
                       std::to_string(cast.limitStartAge) + "岁\n";
    for (const LimitDescription& row : cast.limits) {
        text += row.label + " " + std::to_string(row.startAge) + "-" + std::to_string(row.endAge) +
                "岁 " + row.startText + "\n";
    }
    // data.startDate must hold at least three fields. A positive direction prints 顺行; zero or a
    // negative value prints 逆行.
    text += "起运 " + std::to_string(data.startAge) + "岁 " + std::to_string(data.startDate[0]) +
            "-" + std::to_string(data.startDate[1]) + "-" + std::to_string(data.startDate[2]) +
            (data.direction > 0 ? " 顺行" : " 逆行") + "\n大运";
    for (const LuckPillarDescription& cycle : data.luck) {
        text += " " + cycle.pillar + std::to_string(cycle.age);
    }
    static constexpr const char* kPillarTitle[4] = {"年柱", "月柱", "日柱", "时柱"};
    text += "\n";
    // spiritText must hold four entries, one for each pillar title.
    for (int i = 0; i < 4; ++i) {
        text += std::string(kPillarTitle[i]) + " " + data.spiritText[static_cast<size_t>(i)] + "\n";
    }
    if (!data.notes.empty()) text += data.notes + "\n";
    // The natal palace table closes this section, each palace with its name, its palace text in
    // parentheses and its spirits.
    for (const PalaceCellDescription& cell : cast.natalTable) {
        text += cell.palaceName + "(" + cell.palace + ")";
        for (const std::string& spirit : cell.spirits) text += " " + spirit;
        text += "\n";
    }
    return text;
}

std::string SecondChartsText(const CastDescription& cast) {
    std::string text = "\n动盘 " + StarLine(cast.movingStars);
    // A failed annual cast prints its error under the 流年 label and stops there. With no annual
    // moment asked, only the moving-chart line remains.
    if (cast.annualOutcome == AnnualOutcome::kFailed) {
        return text + "流年 " + cast.annualError + "\n";
    }
    if (!cast.annual) return text;
    const AnnualDescription& annual = *cast.annual;
    const PillarNames& p = annual.pillars;
    text += "流年 " + annual.moment + " " + p.year + " " + p.month + " " + p.day + " " + p.hour +
            "  " + std::to_string(annual.age) + "岁  小限" + annual.smallLimit + " 月限" +
            annual.monthLimit + " 行限 " + FormatDegreesMinutes(annual.runningLongitude) +
            "\n流年星 " + StarLine(annual.stars);
    return text;
}

ShownText CastText(const CastDescription& cast) {
    // The sum starts from TimeText's ShownText, so the typed name and place keep their marking
    // through the plain-string sections.
    return TimeText(cast) + StarsText(cast) + LimitsAndPillarsText(cast) + SecondChartsText(cast);
}

Json BoundariesJson(const std::vector<TBoundary>& boundaries) {
    Json list = Json::MakeArray();
    for (const TBoundary& b : boundaries) {
        // kBoundaryNames is indexed by the boundary's kind, and BoundaryValueName names the values
        // before and after the change.
        list.Push(Json::MakeObject()
                      .Set("what", kBoundaryNames[static_cast<std::size_t>(b.what)])
                      .Set("minutes", b.minutes)
                      .Set("from", BoundaryValueName(b.what, b.earlier))
                      .Set("to", BoundaryValueName(b.what, b.later))
                      .Set("text", BoundaryText(b)));
    }
    return list;
}

// The changes near the birth, so that the time is checked before the chart is read.
std::string BoundariesText(const std::vector<TBoundary>& boundaries, int window) {
    // No boundaries means no heading and no trailing blank line.
    if (boundaries.empty()) return "";
    std::string text = "临界提醒（出生前后" + std::to_string(window) + "分钟内）\n";
    for (const TBoundary& b : boundaries) text += "  " + BoundaryText(b) + "\n";
    return text + "\n";
}

int RunCast(CommandContext& context) {
    // Only options are accepted: a positional word, or a missing --date, is a usage error.
    if (!context.args.Has("date") || !context.args.Positionals().empty()) {
        return UsageError(context, CastCommand(), "give the birth with --date");
    }
    TChartRequest request = DefaultBirthRequest();
    std::string problem;
    // ApplyBirthOptions fills the default request from the birth options and explains any
    // rejection in problem.
    if (!ApplyBirthOptions(context.args, request, problem)) {
        return UsageError(context, CastCommand(), problem);
    }
    const auto annual = context.args.Value("annual");
    const std::optional<TypedMoment> annualMoment =
        annual ? ReadDisplayMoment(*annual) : std::nullopt;
    // The annual moment is parsed here only to reject a bad one early. CastChart reads it again
    // from the same option.
    if (annual && (!annualMoment || !DayExists(*annualMoment))) {
        return UsageError(context, CastCommand(), "--annual wants \"YYYY-MM-DD HH:MM\"");
    }
    ShownText placeProblem;
    // The place is resolved after all the options are checked. Its own exit status is passed on to
    // Fail.
    if (const ExitStatus placed = ResolvePlaceOption(context, request, placeProblem);
        placed != kExitOk) {
        return Fail(context, placeProblem, placed);
    }
    Json document;
    ShownText text;
    if (!CastChart(context, request, document, text, problem)) return Fail(context, problem);
    return Succeed(context, document, text);
}

// The options are the birth options plus --settings and --annual.
std::vector<OptionSpec> CastOptions() {
    std::vector<OptionSpec> options = BirthOptionSpecs();
    options.push_back({"settings", true});
    options.push_back({"annual", true});
    return options;
}

}  // namespace

// This function is outside the anonymous namespace, so it is reachable from other files. It
// returns false only when the natal cast fails; a failed annual chart still yields true, with the
// failure reported inside both outputs.
bool CastChart(const CommandContext& context, const TChartRequest& request, Json& document,
               ShownText& text, std::string& error) {
    const TCommandSettings& settings = CommandSettings(context);
    CZxChina chart;
    // A refused cast returns CastRefusal's wording of the chart's last error, and document and
    // text are left unwritten.
    if (!chart.Cast(request, settings.configuration)) {
        error = CastRefusal(chart.lastError());
        return false;
    }
    // The same window, in minutes, bounds the boundary search and appears in the text heading.
    const int window = chart.Settings().iBoundaryMinutes;
    // Boundaries are found before any annual chart is cast on the same chart object.
    const std::vector<TBoundary> boundaries = chart.FindBoundaries(window);
    AnnualOutcome annual = AnnualOutcome::kNotAsked;
    if (const auto moment = context.args.Value("annual")) {
        const std::optional<TypedMoment> typed = ReadDisplayMoment(*moment);
        // An unparsable moment and a refused annual cast both become kFailed.
        annual = typed && chart.CastAnnualChart(EngineJdOf(*typed)) ? AnnualOutcome::kCast
                                                                    : AnnualOutcome::kFailed;
    }
    // Nothing is drawn: the layout's pixels need no fonts of the screen.
    const CastDescription cast =
        DescribeCast(chart, MeasuredDisk(settings.chartFontSize, FixedFontMetrics()), annual);
    document = CastJson(cast);
    // Boundaries are added after CastJson because they are not part of the description.
    document.Set("boundaries", BoundariesJson(boundaries));
    text = CastText(cast) + BoundariesText(boundaries, window);
    return true;
}

Command CastCommand() {
    // The string is static, so the pointer from c_str() in the returned Command stays valid after
    // this function returns.
    static const std::string details =
        std::string(kBirthOptionsHelp) +
        "  --annual \"YYYY-MM-DD HH:MM[:SS]\"  also the annual chart of that moment (the birth's\n"
        "                       zone; a minute is read as the chart keeps its times, one second "
        "on)\n"
        "  --settings FILE      chart settings to use instead of dat/set.ini\n";
    return {"cast",
            "--date \"YYYY-MM-DD HH:MM\" [--lunar [--leap]] [--zone CODE] [--lon D:M --lat D:M | "
            "--place TEXT] [--male|--female] [--name N] [--annual \"YYYY-MM-DD HH:MM\"] "
            "[--settings FILE]",
            "the natal chart: times, four pillars, the fourteen stars, palaces, houses, sunrise "
            "and sunset, year stars, star layout and aspects, palace tables with spirits, age "
            "limits, the moving chart, four-pillars data; with --annual the annual chart",
            CastOptions(),
            RunCast,
            details.c_str()};
}

}  // namespace tavrel::cli
