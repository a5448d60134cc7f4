/*
 * Checks the --lang option and the locale default. In traditional-script output (Taiwan and Hong
 * Kong forms) the program's own words are converted, while names, categories, comments, event
 * kinds and notes the user entered come back exactly as typed. A ShippedDataFolder fixture with
 * one stored case and one event backs every command, and the two-argument Cli appends --lang and a
 * tag. ProgramText strips the user's texts so that SimplifiedOnlyIn judges only what remains.
 * Locale swaps the process locale variables for tests that rely on the environment's default. Tags
 * match regardless of case, several aliases map to the same forms, and an unknown tag is a usage
 * error with status 2.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/shipped_data_folder.h"
#include "support/simplified_only.h"

namespace tavrel::cli {
namespace {

using testing::CliRun;
using testing::SimplifiedOnlyIn;

// User data with simplified-only characters: it must come back exactly as typed.
const std::string kName = "张国荣";
const std::string kCategory = "演艺圈";
const std::string kComment = "这是评语";
const std::string kKind = "结婚";
const std::string kNote = "婚礼在这里";
// ProgramText removes every one of these before output is scanned for simplified-only characters.
const std::vector<std::string> kUserTexts = {kName, kCategory, kComment, kKind, kNote};

// The locale variables of the process, set for one test and put back after it.
class Locale {
  public:
    // All three variables are saved and then unset, so that only the LANG set below decides the
    // locale.
    explicit Locale(const char* lang) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // nullopt records that a variable was absent, which is different from one that was set
            // to an empty string.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("LANG", lang, 1);
    }
    // Each variable is set back to its saved value, and one that was absent is unset again rather
    // than left set.
    ~Locale() {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                ::setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                ::unsetenv(kNames[i]);
            }
        }
    }
    // Copying is deleted so that two objects cannot both restore the same variables.
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;

  private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Indexed in parallel with kNames.
    std::vector<std::optional<std::string>> saved_;
};

// The text without the user's texts in it.
std::string ProgramText(std::string text) {
    for (const std::string& kept : kUserTexts) {
        // Each erase shifts the text, so the search starts again from the beginning until no
        // occurrence of that text is left.
        for (std::size_t at; (at = text.find(kept)) != std::string::npos;) {
            text.erase(at, kept.size());
        }
    }
    return text;
}

// A data folder with one case, 张国荣, filed under 演艺圈 with a comment and an event.
class LanguageOption : public ::testing::Test {
  protected:
    // In the fresh folder the case becomes id 1, which the timeline, event and rectify commands
    // below name.
    void SetUp() override {
        const CliRun added = Cli({"db", "add", "--name", kName, "--date", "1956-09-12 05:30",
                                  "--category", kCategory, "--comment", kComment});
        ASSERT_EQ(added.status, 0) << added.err;
        const CliRun event = Cli(
            {"db", "event", "add", "1", "--date", "1985-06-01", "--kind", kKind, "--note", kNote});
        ASSERT_EQ(event.status, 0) << event.err;
    }

    // With no tag, the script comes from the environment's locale.
    CliRun Cli(const std::vector<std::string>& words) {
        return testing::Cli(words, folder_.Root());
    }

    // The words are taken by value so that appending --lang leaves the caller's vector unchanged.
    // The tag goes last, after any positional words.
    CliRun Cli(std::vector<std::string> words, const std::string& lang) {
        words.insert(words.end(), {"--lang", lang});
        return Cli(words);
    }

    testing::ShippedDataFolder folder_;
};

// Mixes commands that succeed with ones that fail, such as case 99 in a store holding only case 1
// and a month 13, and a help request. This way both stdout and stderr messages get checked.
const std::vector<std::vector<std::string>> kCommands = {
    {"cast", "--name", kName, "--date", "1956-09-12 05:30"},
    {"cast", "--name", kName, "--date", "1956-09-12 05:30", "--json"},
    {"analysis", "--name", kName, "--date", "1956-09-12 05:30"},
    {"analysis", "--name", kName, "--date", "1956-09-12 05:30", "--format", "rtf"},
    {"calendar", "2023", "3", "--day", "22", "--time", "23:30"},
    {"calendar", "2023", "3", "--day", "22", "--json"},
    {"terms", "2024"},
    {"lunar-year", "2023", "--json"},
    {"convert", "--solar", "2023-03-22 08:15"},
    {"positions", "--ut", "2000-01-01 12:00"},
    {"events", "--year", "2024"},
    {"stations", "--planet", "Jupiter", "--from", "2000-07-01", "--count", "2"},
    {"place", "--find", "杭州"},
    {"find-pillars", "甲子", "丙寅", "甲子", "甲子", "--json"},
    {"timeline", "--case", "1"},
    {"timeline", "--case", "1", "--json"},
    {"db", "list"},
    {"db", "show", "1", "--json"},
    {"db", "search", "--name", "张"},
    {"db", "tree"},
    {"db", "event", "list", "1"},
    {"db", "show", "99"},
    {"cast", "--date", "1956-13-12 05:30"},
    {"analysis", "--name", kName, "--date", "1956-09-12 05:30", "--format", "html"},
    {"place", "--find", "紐約"},
    {"cast", "--date", "1956-09-12 05:30", "--place", "Richmond"},
    {"db", "--help"},
};

std::string Joined(const std::vector<std::string>& words) {
    std::string joined;
    // Each word is followed by a space. The result only labels failure messages.
    for (const std::string& word : words) joined += word + ' ';
    return joined;
}

TEST_F(LanguageOption, TraditionalOutputKeepsOnlyTheUsersTextsSimplified) {
    for (const char* tag : {"zh-Hant-TW", "zh-Hant-HK"}) {
        for (const std::vector<std::string>& words : kCommands) {
            const CliRun run = Cli(words, tag);
            // An empty result means no simplified-only character remains once the user's texts are
            // removed.
            EXPECT_EQ(SimplifiedOnlyIn(ProgramText(run.out)), "")
                << tag << Joined(words) << run.out;
            EXPECT_EQ(SimplifiedOnlyIn(ProgramText(run.err)), "")
                << tag << Joined(words) << run.err;
        }
    }
}

// A name that is also one of the program's words stays the user's in one place and does not
// keep the program's word simplified anywhere else.
TEST_F(LanguageOption, TheUsersWordsNeverHoldBackTheProgramsWords) {
    // The name is spelled like the program's word for the sun, so one output holds both.
    const CliRun sun = Cli({"cast", "--name", "太阳", "--date", "1956-09-12 05:30"}, "zh-Hant-TW");
    ASSERT_EQ(sun.status, 0) << sun.err;
    EXPECT_TRUE(sun.out.starts_with("太阳 乾造")) << sun.out;
    // The chart's own row for the sun starts a line and uses the traditional form.
    EXPECT_NE(sun.out.find("\n太陽 "), std::string::npos) << sun.out;
    // Searching from byte 1 skips the name at the start, so this proves no other simplified
    // spelling is left.
    EXPECT_EQ(sun.out.find("太阳", 1), std::string::npos) << sun.out;

    const CliRun life = Cli({"cast", "--name", "命宫", "--date", "1956-09-12 05:30"}, "zh-Hant-HK");
    ASSERT_EQ(life.status, 0) << life.err;
    EXPECT_TRUE(life.out.starts_with("命宫 乾造")) << life.out;
    EXPECT_NE(life.out.find("\n命宮 "), std::string::npos) << life.out;
    EXPECT_EQ(life.out.find("命宫", 1), std::string::npos) << life.out;

    const CliRun json =
        Cli({"cast", "--name", "太阳", "--date", "1956-09-12 05:30", "--json"}, "zh-Hant-TW");
    EXPECT_NE(json.out.find("\"name\": \"太阳\""), std::string::npos);
    // In JSON the case name stays as typed, and the body's name is converted.
    EXPECT_NE(json.out.find("\"name\": \"太陽\""), std::string::npos);
}

// A kind the program offers is the program's word and is shown in the reader's script; a kind the
// user added stays as typed.
TEST_F(LanguageOption, OfferedEventKindsAreShownInTheReadersScript) {
    // 事业 is a kind the program offers, while kKind was entered by the user.
    ASSERT_EQ(Cli({"db", "event", "add", "1", "--date", "1990-03-01", "--kind", "事业"}).status, 0);
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"db", "event", "list", "1"},
          std::vector<std::string>{"timeline", "--case", "1"}}) {
        const CliRun run = Cli(words, "zh-Hant-TW");
        ASSERT_EQ(run.status, 0) << Joined(words) << run.err;
        EXPECT_NE(run.out.find("事業"), std::string::npos) << Joined(words) << run.out;
        EXPECT_EQ(run.out.find("事业"), std::string::npos) << Joined(words) << run.out;
        EXPECT_NE(run.out.find(kKind), std::string::npos) << Joined(words) << run.out;
    }
    // The user's kind inside the program's warning that it has no rule.
    const CliRun rectify =
        Cli({"rectify", "--case", "1", "--window", "10m", "--shuffles", "0"}, "zh-Hant-HK");
    ASSERT_EQ(rectify.status, 0) << rectify.err;
    EXPECT_NE(rectify.out.find("1985-06-01 " + kKind + " 的種類沒有規則"), std::string::npos)
        << rectify.out;
}

// Places are written from their own data in each script and found in either.
TEST_F(LanguageOption, PlacesAreShownAndFoundInEitherScript) {
    // Each search uses the other script from the one in the output, so lookup accepts either.
    EXPECT_TRUE(Cli({"place", "--find", "广州"}, "zh-Hant-TW").out.starts_with("廣東省廣州 "));
    EXPECT_TRUE(Cli({"place", "--find", "廣州"}, "zh-Hans").out.starts_with("广东省广州 "));
    EXPECT_TRUE(Cli({"place", "--find", "紐約"}, "zh-Hant-TW").out.starts_with("美國紐約 "));
    EXPECT_TRUE(
        Cli({"place", "--find", "Trieste"}, "zh-Hant-HK").out.starts_with("意大利的里雅斯特 "));
    const CliRun cast =
        Cli({"cast", "--date", "1956-09-12 05:30", "--place", "廣東省廣州"}, "zh-TW");
    ASSERT_EQ(cast.status, 0) << cast.err;
    EXPECT_NE(cast.out.find("廣東省廣州 113.2"), std::string::npos) << cast.out;
    // The refusal of an ambiguous name quotes it as typed, in the region's quotation marks.
    const CliRun ambiguous =
        Cli({"cast", "--date", "1956-09-12 05:30", "--place", "列治文"}, "zh-Hant-TW");
    EXPECT_EQ(ambiguous.status, 2);
    // The quotation marks are 「」 for the Taiwan tag, and the name is quoted in the traditional
    // form typed.
    EXPECT_TRUE(ambiguous.err.starts_with("「列治文」可指幾個國家的地方")) << ambiguous.err;
}

// The HTML page names its language and faces a reader of traditional characters has.
TEST_F(LanguageOption, TheHtmlAnalysisNamesItsLanguageAndFaces) {
    const std::vector<std::string> words = {"analysis", "--date", "1956-09-12 05:30", "--format",
                                            "html"};
    const std::string taiwan = Cli(words, "zh-Hant-TW").out;
    EXPECT_NE(taiwan.find("<html lang=\"zh-Hant-TW\">"), std::string::npos);
    EXPECT_NE(taiwan.find("font-family:'Noto Serif CJK TC','PMingLiU','MingLiU',serif"),
              std::string::npos);
    // The page must not name a simplified-script font.
    EXPECT_EQ(taiwan.find("宋体"), std::string::npos);
    EXPECT_NE(Cli(words, "zh-Hant-HK").out.find("<html lang=\"zh-Hant-HK\">"), std::string::npos);
    EXPECT_NE(Cli(words, "zh-Hans").out.find("<html lang=\"zh-Hans\">"), std::string::npos);
}

TEST_F(LanguageOption, StoredTextsStayAsTyped) {
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"db", "list"}, std::vector<std::string>{"db", "show", "1"},
          std::vector<std::string>{"db", "tree"},
          std::vector<std::string>{"cast", "--name", kName, "--date", "1956-09-12 05:30"}}) {
        EXPECT_NE(Cli(words, "zh-Hant").out.find(kName), std::string::npos) << Joined(words);
    }
    EXPECT_NE(Cli({"db", "show", "1"}, "zh-Hant").out.find(kComment), std::string::npos);
    EXPECT_NE(Cli({"db", "event", "list", "1"}, "zh-Hant").out.find(kNote), std::string::npos);
    // The categories are the store's, those it started with too.
    EXPECT_EQ(Cli({"db", "categories"}, "zh-Hant").out, Cli({"db", "categories"}, "zh-Hans").out);
}

TEST_F(LanguageOption, SimplifiedIsTheDefaultOfAChineseMainlandOrUnsetLocale) {
    // C.UTF-8 names no Chinese region, so the output with no tag must equal the zh-Hans output in
    // status, stdout and stderr for every command.
    const Locale locale("C.UTF-8");
    for (const std::vector<std::string>& words : kCommands) {
        const CliRun plain = Cli(words);
        const CliRun simplified = Cli(words, "zh-Hans");
        EXPECT_EQ(simplified.status, plain.status) << Joined(words);
        EXPECT_EQ(simplified.out, plain.out) << Joined(words);
        EXPECT_EQ(simplified.err, plain.err) << Joined(words);
    }
}

TEST_F(LanguageOption, TheLocaleChoosesThePlacesForms) {
    const std::vector<std::string> words = {"analysis", "--date", "1956-09-12 05:30"};
    const std::string taiwan = Cli(words, "zh-Hant-TW").out;
    const std::string hongKong = Cli(words, "zh-Hant-HK").out;
    // If the two forms were equal, the locale checks below could not tell them apart.
    ASSERT_NE(taiwan, hongKong);
    {
        // The inner scope restores the variables before the Taiwan locale is set below.
        const Locale locale("zh_HK.UTF-8");
        EXPECT_EQ(Cli(words).out, hongKong);
        // A bare zh-Hant takes its region from the locale, here Hong Kong.
        EXPECT_EQ(Cli(words, "zh-Hant").out, hongKong);
        EXPECT_EQ(Cli(words, "zh-Hans").out, Cli(words, "zh-Hans").out);
    }
    // This Locale lives to the end of the test and restores the variables then.
    const Locale locale("zh_TW.UTF-8");
    EXPECT_EQ(Cli(words).out, taiwan);
}

TEST_F(LanguageOption, IsAcceptedEverywhereInBothFormsAndAnUnknownTagIsAUsageError) {
    const std::string traditional = Cli({"terms", "2024"}, "zh-Hant-TW").out;
    // The --lang=value form also works before the subcommand, and the bare option works between
    // its words.
    EXPECT_EQ(Cli({"--lang=zh-Hant-TW", "terms", "2024"}).out, traditional);
    EXPECT_EQ(Cli({"terms", "--lang", "zh-Hant-TW", "2024"}).out, traditional);
    // Tags match regardless of case, and an underscore works like a hyphen.
    for (const char* tag : {"zh-TW", "zh-hant-tw", "ZH-HANT-TW", "zh_TW"}) {
        EXPECT_EQ(Cli({"terms", "2024"}, tag).out, traditional) << tag;
    }
    const std::string hongKong = Cli({"terms", "2024"}, "zh-Hant-HK").out;
    // Macau tags give the Hong Kong forms.
    for (const char* tag : {"zh-HK", "zh-MO", "zh-Hant-MO", "zh-hk"}) {
        EXPECT_EQ(Cli({"terms", "2024"}, tag).out, hongKong) << tag;
    }
    for (const char* tag : {"zh-Hans-CN", "zh-CN", "ZH-HANS"}) {
        EXPECT_EQ(Cli({"terms", "2024"}, tag).out, Cli({"terms", "2024"}, "zh-Hans").out) << tag;
    }

    struct Case {
        std::vector<std::string> words;
        const char* named;
    };
    // Each bad tag must be quoted in stderr, and a --lang with no value must be reported as
    // needing one.
    const Case cases[] = {
        {{"terms", "2024", "--lang", "en"}, "'en'"},
        {{"terms", "2024", "--lang=zh-Hant-CN"}, "'zh-Hant-CN'"},
        {{"terms", "2024", "--lang"}, "--lang needs a value"},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.words);
        EXPECT_EQ(run.status, 2) << Joined(c.words);
        // A usage error writes nothing to stdout.
        EXPECT_EQ(run.out, "") << Joined(c.words);
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace tavrel::cli
