/*
 * Reads the second person of a pair chart from the command line and casts it. The person comes
 * either from a stored case named by --with-case, or from the ordinary birth options carrying the
 * prefix "with-". ReadSecondPerson chooses between the two and fills a TChartRequest. CastPairFor
 * then casts that request with the first chart's configuration and attaches the result to the
 * first chart. A command offering a pair chart adds SecondPersonOptionSpecs to its options and
 * kSecondPersonHelp to its help.
 */
#include "commands/second_person.h"

#include "birth_options.h"
#include "birth_place.h"
#include "commands/db_store.h"
#include "platform/number_text.h"
#include "records/record_data.h"

namespace tavrel::cli {

namespace {

constexpr std::string_view kPrefix = "with-";

// Returns nullopt once `second` is filled from the case. Otherwise it returns the exit status,
// after reporting an id that is not a positive whole number, a store that cannot be opened or the
// store's read error.
std::optional<int> ReadStoredCase(CommandContext& context, const Command& command,
                                  const std::string& word, TChartRequest& second) {
    const std::optional<int> id = ReadWholeInteger(word);
    if (!id || *id <= 0) return UsageError(context, command, "--with-case wants a case id");
    MRecordBase store;
    int status = kExitOk;
    // OpenCaseStore reports its own failure and leaves the exit status to return in `status`.
    if (!OpenCaseStore(context, store, status)) return status;
    TRecordData record;
    if (!store.ReadCase(*id, record)) return Fail(context, store.GetLastError());
    second = ChartRequestOfCase(record);
    return std::nullopt;
}

}  // namespace

const char* const kSecondPersonHelp =
    "second person (pair charts, 合盘):\n"
    "  --with-date \"YYYY-MM-DD HH:MM\" and the other birth options with the prefix with-\n"
    "                       (--with-name, --with-male|--with-female, --with-place,\n"
    "                       --with-lon/--with-lat, --with-zone, --with-tz, --with-lunar …)\n"
    "  --with-case ID       or the case ID of the case store (--db FILE as db takes it)\n";

std::vector<OptionSpec> SecondPersonOptionSpecs() {
    std::vector<OptionSpec> options = BirthOptionSpecs(kPrefix);
    // --db is accepted beside --with-case so the case can be read from a store other than the
    // default one.
    options.push_back({"with-case", true});
    options.push_back({"db", true});
    return options;
}

bool HasSecondPerson(const Arguments& args) {
    return args.Has("with-case") || HasBirthOption(args, kPrefix);
}

std::optional<int> ReadSecondPerson(CommandContext& context, const Command& command,
                                    TChartRequest& second) {
    const BirthArguments args{context.args, kPrefix};
    // A given --with-case decides the branch, and any with- birth option beside it is refused
    // rather than ignored.
    if (const auto id = context.args.Value("with-case")) {
        if (HasBirthOption(context.args, kPrefix)) {
            return UsageError(context, command, "--with-case and --with-date exclude each other");
        }
        return ReadStoredCase(context, command, *id, second);
    }
    // Without a case, --with-date is required; the other with- options only adjust the defaults.
    if (!args.Has("date")) {
        return UsageError(context, command,
                          "give the second person with --with-date or --with-case");
    }
    second = DefaultBirthRequest();
    // Set before the options are applied, so a given --with-name replaces it.
    second.name = "乙";
    std::string problem;
    if (!ApplyBirthOptions(args, second, problem)) return UsageError(context, command, problem);
    ShownText placeProblem;
    // The same prefix is passed, so --with-place is looked up the way --place is for the first
    // person.
    if (const ExitStatus placed = ResolvePlaceOption(context, second, placeProblem, kPrefix);
        placed != kExitOk) {
        return Fail(context, placeProblem, placed);
    }
    return std::nullopt;
}

bool CastPairFor(const TChartRequest& second, CZxChina& chart, std::string& error) {
    CZxChina engine;
    // The separate engine is used only to cast the second person, with the configuration taken
    // from `chart` so both people are computed under the same settings.
    if (!engine.Cast(second, chart.Configuration())) {
        // The prefix tells the user that the refusal concerns the second person, not the first.
        error = "第二人：" + CastRefusal(engine.lastError());
        return false;
    }
    if (!chart.CastPairChart(engine)) {
        error = chart.lastError();
        return false;
    }
    return true;
}

}  // namespace tavrel::cli
