/*
 * Lists the commands the program knows, built once into a function-local static array on the first
 * call; callers see them in this order.
 */
#include "command_table.h"

#include "commands/analysis_command.h"
#include "commands/calendar_command.h"
#include "commands/cast_command.h"
#include "commands/convert_command.h"
#include "commands/db_command.h"
#include "commands/events_command.h"
#include "commands/find_pillars_command.h"
#include "commands/lunar_year_command.h"
#include "commands/paths_command.h"
#include "commands/place_command.h"
#include "commands/positions_command.h"
#include "commands/rectify_command.h"
#include "commands/render_command.h"
#include "commands/report_command.h"
#include "commands/stations_command.h"
#include "commands/terms_command.h"
#include "commands/timeline_command.h"

namespace tavrel::cli {

std::span<const Command> Commands() {
    // Each entry comes from its command's factory; AnalysisCommand keeps its details text in a
    // static, so the pointer it hands out stays valid.
    static const Command kCommands[] = {
        CastCommand(),        PositionsCommand(), EventsCommand(), StationsCommand(),
        ConvertCommand(),     LunarYearCommand(), TermsCommand(),  CalendarCommand(),
        FindPillarsCommand(), PlaceCommand(),     DbCommand(),     PathsCommand(),
        RenderCommand(),      AnglesCommand(),    SheetCommand(),  HintCommand(),
        AnalysisCommand(),    TimelineCommand(),  ReportCommand(), RectifyCommand(),
    };
    // The span points into the static array, so it stays valid for the whole run.
    return kCommands;
}

}  // namespace tavrel::cli
