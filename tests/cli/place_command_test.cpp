/*
 * Tests the tool's "place" command and the ResolvePlaceOption step that birth commands use for
 * --place. Command runs go through a helper that gives the tool a ShippedDataFolder as its data
 * root, so lookups read the shipped place file. The place-command tests check the JSON and text
 * output, the order of matches, the empty results and the usage error. The ResolvePlaceOption
 * tests parse arguments, build a CommandContext over the same kind of folder and check the
 * province index, place text, coordinates and zone written into a default TChartRequest. The last
 * test edits one world place's coordinates in the folder's place file before resolving it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "birth_options.h"
#include "birth_place.h"
#include "places/world_place_edits.h"
#include "platform/ini_file.h"
#include "support/cli_run.h"
#include "support/shipped_data_folder.h"
#include "support/temp_folder.h"

namespace tavrel::cli {
namespace {

using testing::CliRun;

// The folder is made anew on each call and lives only for this one run, whose data root it
// becomes.
CliRun Cli(const std::vector<std::string>& words) {
    const testing::ShippedDataFolder folder;
    return testing::Cli(words, folder.Root());
}

TEST(PlaceCommand, FindsCitiesInTheShippedPlaceFile) {
    // The JSON keeps two arrays: "matches" for places in the Chinese place file and "world" for
    // world places.
    const CliRun run = Cli({"place", "--find", "杭州", "--json"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "{\"matches\": [{\"province\": \"浙江省\", \"city\": \"杭州\", \"lon\": 120.2, "
              "\"lat\": 30.25, \"tz\": \"Asia/Shanghai\"}], \"world\": []}\n");
    const CliRun text = Cli({"place", "--find", "杭州"});
    // The text form writes degrees:minutes, so 120.2 becomes 120:12 (0.2 × 60) and 30.25 becomes
    // 30:15 (0.25 × 60).
    EXPECT_EQ(text.out, "浙江省杭州  120:12  30:15  Asia/Shanghai\n");
}

TEST(PlaceCommand, ListsEveryMatchInProvinceOrder) {
    const CliRun run = Cli({"place", "--find", "朝阳", "--json"});
    EXPECT_EQ(run.status, 0);
    // The two hits are different cities, 朝阳区 in 北京市 and 朝阳 in 辽宁省, and the byte offsets from find
    // are compared below to check that 北京市 comes first.
    const std::size_t beijing = run.out.find("\"北京市\", \"city\": \"朝阳区\"");
    const std::size_t liaoning = run.out.find("\"辽宁省\", \"city\": \"朝阳\"");
    EXPECT_NE(beijing, std::string::npos) << run.out;
    EXPECT_NE(liaoning, std::string::npos) << run.out;
    EXPECT_LT(beijing, liaoning);
    // Hong Kong carries its own zone, not the Asia/Shanghai of 杭州.
    EXPECT_NE(Cli({"place", "--find", "香港", "--json"}).out.find("\"tz\": \"Asia/Hong_Kong\""),
              std::string::npos);
}

TEST(PlaceCommand, FindsWorldPlacesAfterTheChineseOnes) {
    const std::string newYork =
        "{\"country\": \"US\", \"country_name\": \"美国\", \"name\": \"New York City\", "
        "\"name_zh\": \"纽约\", \"subdivision\": \"New York\", \"lon\": -74.006, \"lat\": 40.7143, "
        "\"tz\": "
        "\"America/New_York\"}";
    const CliRun run = Cli({"place", "--find", "纽约", "--json"});
    EXPECT_EQ(run.status, 0);
    // With no Chinese match, "matches" is empty and New York City is the first world entry.
    EXPECT_TRUE(run.out.starts_with("{\"matches\": [], \"world\": [" + newYork)) << run.out;
    // A place without a Chinese name has null there; English names match in any case.
    const CliRun unnamed = Cli({"place", "--find", "camayenne", "--json"});
    EXPECT_NE(unnamed.out.find("\"name\": \"Camayenne\", \"name_zh\": null, \"subdivision\": null"),
              std::string::npos)
        << unnamed.out;
    const CliRun text = Cli({"place", "--find", "New York City"});
    // The text prefixes the country name and adds the English name in brackets; 40.7143 gives
    // 42.86 minutes, shown as 43, and -74.006 gives 0.36 minutes, shown as 0.
    EXPECT_EQ(text.out, "美国纽约 (New York City)  -74:0  40:43  America/New_York\n");
}

TEST(PlaceCommand, NoMatchNoFileAndNoName) {
    // An unknown name is not an error here, just two empty arrays.
    EXPECT_EQ(Cli({"place", "--find", "无此地名", "--json"}).out,
              "{\"matches\": [], \"world\": []}\n");
    const testing::TempFolder empty;
    // An empty folder as data root has no place file, and the result is again two empty arrays.
    EXPECT_EQ(testing::Cli({"place", "--find", "杭州", "--json"}, empty.Path().string()).out,
              "{\"matches\": [], \"world\": []}\n");
    // Without --find the command exits with status 2 and prints its usage on stderr.
    const CliRun usage = Cli({"place", "--json"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("usage: tavrel-cli place --find NAME"), std::string::npos);
}

// --place as the birth commands resolve it: the place, its coordinates and its zone.
TEST(ResolvePlaceOption, ResolvesChineseThenWorldPlacesWithTheirZones) {
    // Each case gives the expected province index, a prefix of the place text, the coordinates
    // (checked within 0.05) and the zone name.
    struct Case {
        const char* place;
        int province;
        const char* placeText;
        float longitude;
        float latitude;
        const char* zone;
    };
    // Both world places get province index 34 and a place text of country name plus Chinese name;
    // Kolkata, found by its English name, becomes 印度加尔各答.
    const Case cases[] = {
        {"浙江省杭州", 11, "浙江省杭州", 120.2f, 30.25f, "Asia/Shanghai"},
        {"香港", 32, "香港", 114.17f, 22.28f, "Asia/Hong_Kong"},
        {"纽约", 34, "美国纽约", -74.006f, 40.7143f, "America/New_York"},
        {"Kolkata", 34, "印度加尔各答", 88.363f, 22.5626f, "Asia/Kolkata"},
    };
    const testing::ShippedDataFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Arguments args;
        std::string problem;
        ASSERT_TRUE(args.Parse({"--place", c.place}, BirthOptionSpecs(), problem)) << problem;
        std::ostringstream out;
        // The shipped folder is the data root in override mode, and one stream takes both out and
        // err.
        CommandContext context{args, out, out, false, {folder.Root(), DataRootMode::kOverride}};
        TChartRequest request = DefaultBirthRequest();
        ShownText placeProblem;
        ASSERT_EQ(ResolvePlaceOption(context, request, placeProblem), kExitOk)
            << placeProblem.Str();
        EXPECT_EQ(request.provinceIndex, c.province);
        EXPECT_TRUE(std::string_view(request.placeText).starts_with(c.placeText))
            << request.placeText;
        EXPECT_NEAR(request.longitude, c.longitude, 0.05);
        EXPECT_NEAR(request.latitude, c.latitude, 0.05);
        EXPECT_EQ(request.tz, c.zone);
    }
    // A zone given keeps its meaning: the place moves the coordinates only.
    const struct {
        const char* option;
        const char* value;
        const char* tz;
    } given[] = {{"--zone", "17", ""}, {"--tz", "Asia/Tokyo", "Asia/Tokyo"}};
    // A numeric --zone leaves tz empty and --tz keeps its own name, though 纽约 alone would give
    // America/New_York.
    for (const auto& [option, value, tz] : given) {
        Arguments args;
        std::string problem;
        ASSERT_TRUE(args.Parse({"--place", "纽约", option, value}, BirthOptionSpecs(), problem))
            << problem;
        std::ostringstream out;
        CommandContext context{args, out, out, false, {folder.Root(), DataRootMode::kOverride}};
        TChartRequest request = DefaultBirthRequest();
        // ApplyBirthOptions runs first here, so the given zone is already in the request when the
        // place is resolved.
        ASSERT_TRUE(ApplyBirthOptions(args, request, problem)) << problem;
        ShownText placeProblem;
        ASSERT_EQ(ResolvePlaceOption(context, request, placeProblem), kExitOk)
            << placeProblem.Str();
        EXPECT_EQ(request.tz, tz);
    }
}

}  // namespace
}  // namespace tavrel::cli

namespace tavrel::cli {
namespace {

// A world place corrected in the coordinate editor is cast at its corrected coordinates.
TEST(ResolvePlaceOption, AWorldPlaceTakesItsCorrectedCoordinates) {
    const testing::ShippedDataFolder folder;
    // The edit goes into dat/address.ini of this test's folder; the value is longitude*latitude in
    // degrees:minutes.
    IniFile placeFile(folder.File("dat/address.ini"));
    ASSERT_TRUE(
        WriteWorldPlaceValue(placeFile, *FindWorldPlaces("纽约", 1).front(), "-73:58*40:45"));
    Arguments args;
    std::string problem;
    ASSERT_TRUE(args.Parse({"--place", "纽约"}, BirthOptionSpecs(), problem)) << problem;
    std::ostringstream out;
    CommandContext context{args, out, out, false, {folder.Root(), DataRootMode::kOverride}};
    TChartRequest request = DefaultBirthRequest();
    ShownText placeProblem;
    ASSERT_EQ(ResolvePlaceOption(context, request, placeProblem), kExitOk) << placeProblem.Str();
    // -73:58 is -(73 + 58/60) ≈ -73.9667 and 40:45 is 40.75, in place of the shipped -74.006 and
    // 40.7143.
    EXPECT_NEAR(request.longitude, -(73 + 58 / 60.0), 1e-4);
    EXPECT_NEAR(request.latitude, 40.75, 1e-4);
}

}  // namespace
}  // namespace tavrel::cli
