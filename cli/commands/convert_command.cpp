/*
 * Converts one moment between the solar and the lunar calendar and adds its four pillars, animal
 * and era names. The entry is turned into a solar date first: a lunar entry goes through
 * LunarToSolar, and a solar one is only checked. The lunar date, the pillars and the names are
 * then all derived from that solar date. The chart settings' late-子-hour rule is read before the
 * day and hour pillars, since it decides them. One JSON document and one text block are built from
 * the same values and handed together to Succeed.
 */
#include "commands/convert_command.h"

#include <optional>
#include <string>

#include "calendar/calendar_names.h"
#include "calendar/display_date.h"
#include "calendar/era_names.h"
#include "calendar/late_zi_hour.h"
#include "calendar/lunar_calendar.h"
#include "command_settings.h"
#include "platform/ini_file.h"

namespace tavrel::cli {

namespace {

int RunConvert(CommandContext& context) {
    const std::optional<std::string> solarText = context.args.Value("solar");
    const std::optional<std::string> lunarText = context.args.Value("lunar");
    // Exactly one of --solar and --lunar must be given, since equal has_value results mean both or
    // neither. Extra words are refused, and so is --leap with a solar date, because --leap only
    // marks a lunar month.
    if (solarText.has_value() == lunarText.has_value() || !context.args.Positionals().empty() ||
        (solarText && context.args.Has("leap"))) {
        return UsageError(context, ConvertCommand(), "give either --solar or --lunar");
    }
    const std::string& text = solarText ? *solarText : *lunarText;
    const std::optional<TypedMoment> typed = ReadDisplayMoment(text);
    // Text that carries seconds is refused along with unreadable text, so only a minute is
    // converted.
    if (!typed || typed->seconds) {
        return UsageError(context, ConvertCommand(),
                          "'" + text + "' is not a date and time Y-M-D HH:MM");
    }
    const TDateRec given = typed->Minute();

    MYiDateEx calendar;
    TDateRec solar = given;
    if (lunarText) {
        // A lunar entry becomes its solar date first, and --leap picks the leap month of that
        // number. When the date cannot be converted, the calendar's lastError is the message.
        if (!calendar.LunarToSolar(given, context.args.Has("leap"), solar)) {
            return Fail(context, calendar.lastError);
        }
    } else if (!MYiDateEx::IsValidDate(solar)) {
        return Fail(context, "'" + text + "' is not a day of the calendar");
    }
    TDateRec lunar{};
    bool leap = false;
    int length = 0;
    // Even a lunar entry is converted back from its solar date, so the printed lunar date, leap
    // flag and month length all come from one source.
    calendar.SolarToLunarEx(solar, lunar, leap, length);

    // The late-子-hour rule is the chart's, so a moment converts as a chart of it is cast.
    const int zishi = CommandSettings(context).configuration.settings.zishi;
    int pillarYear = 0;
    // The year pillar also writes pillarYear, which the era names are looked up by. The month
    // pillar is built from the year's cycle number.
    const int yearNumber = calendar.YearGanzhi(solar, &pillarYear);
    const int monthNumber = calendar.MonthGanzhi(yearNumber, solar);
    const TDayHourPillars dayHour = DayHourPillars(solar, zishi);
    // The year's cycle number modulo 12 picks the animal, so a year number of 13 gives index 1.
    const std::string animal(ANIMAL_NAME[static_cast<size_t>(yearNumber % 12)]);
    const std::string era = obb_class().EraNames(pillarYear);
    const std::string ruleName(LATE_ZI_RULE_NAME[static_cast<size_t>(zishi)]);

    Json document = Json::MakeObject();
    document.Set("solar", Json::MakeObject()
                              .Set("year", DisplayYearOf(solar.year))
                              .Set("month", solar.month)
                              .Set("day", solar.day)
                              .Set("hour", solar.hour)
                              .Set("minute", solar.minute));
    document.Set("lunar", Json::MakeObject()
                              .Set("year", DisplayYearOf(lunar.year))
                              .Set("month", lunar.month)
                              .Set("day", lunar.day)
                              .Set("leap", leap)
                              .Set("month_length", length));
    document.Set("pillars", Json::MakeObject()
                                .Set("year", CycleName(yearNumber))
                                .Set("month", CycleName(monthNumber))
                                .Set("day", CycleName(dayHour.day))
                                .Set("hour", CycleName(dayHour.hour)));
    document.Set("zishi", Json::MakeObject().Set("rule", zishi).Set("name", ruleName));
    document.Set("animal", animal).Set("era", era);

    std::string out = "公历 " + FormatDisplayMinute(solar) + "\n";
    out += "农历 " + std::to_string(DisplayYearOf(lunar.year)) + "年" +
           LunarMonthName(lunar.month, leap) + LunarDayName(lunar.day) + "（月" +
           (length == 30 ? "大" : "小") + "）\n";
    out += "四柱 " + CycleName(yearNumber) + " " + CycleName(monthNumber) + " " +
           CycleName(dayHour.day) + " " + CycleName(dayHour.hour) + "  属" + animal + "\n";
    out += "子时 " + std::to_string(zishi) + " " + ruleName + "\n";
    // The era line is left out when EraNames gives nothing for the pillar year.
    if (!era.empty()) out += era + "\n";
    return Succeed(context, document, out);
}

}  // namespace

Command ConvertCommand() {
    return {"convert",
            "--solar \"Y-M-D HH:MM\" | --lunar \"Y-M-D HH:MM\" [--leap] [--settings FILE]",
            "solar date to lunar date or back (Beijing time), with the four pillars, animal and "
            "era names",
            {{"solar", true}, {"lunar", true}, {"leap", false}, {"settings", true}},
            RunConvert,
            "  The day and hour pillars of 23:00-23:59 follow the chart settings' late-子-hour\n"
            "  rule (zishi in dat/set.ini, or --settings FILE); the rule is printed.\n"};
}

}  // namespace tavrel::cli
