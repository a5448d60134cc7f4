#include "platform/text_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/shown_text.h"
#include "support/simplified_only.h"

namespace tavrel::testing {
namespace {

struct ScriptCase {
    const char* simplified;
    const char* taiwan;
    const char* hongKong;
};

void ExpectBothRegions(const ScriptCase& c, TextKind kind) {
    EXPECT_EQ(InScript(c.simplified, TextScript::kTaiwan, kind), c.taiwan) << c.simplified;
    EXPECT_EQ(InScript(c.simplified, TextScript::kHongKong, kind), c.hongKong) << c.simplified;
    EXPECT_EQ(InScript(c.simplified, TextScript::kSimplified, kind), c.simplified);
}

// Terms of the art and sentences of the readings (data/texts) as Taiwan's and Hong Kong's readers
// write them: 剋 of the five phases, 斗 of the mansion, the everyday words around them.
TEST(TextScriptTest, TheReadingsTakeTheArtsTermsAndTheirEverydayWords) {
    const ScriptCase cases[] = {
        {"罗喉 罗睺 计都 紫气 月孛", "羅睺 羅睺 計都 紫氣 月孛", "羅睺 羅睺 計都 紫氣 月孛"},
        {"七政四余 命宫 奴仆 官禄 迁移", "七政四餘 命宮 奴僕 官祿 遷移",
         "七政四餘 命宮 奴僕 官祿 遷移"},
        {"生克 相克 刑克", "生剋 相剋 刑剋", "生剋 相剋 刑剋"},
        {"太阳躔轸宿号“日落轸车”，水宿克阳，日没车辕。",
         "太陽躔軫宿號「日落軫車」，水宿剋陽，日沒車轅。",
         "太陽躔軫宿號「日落軫車」，水宿剋陽，日沒車轅。"},
        {"土来克水，主克其客，客克其主，火余克亢金", "土來剋水，主剋其客，客剋其主，火餘剋亢金",
         "土來剋水，主剋其客，客剋其主，火餘剋亢金"},
        // 克 that is not the phases' keeps its form.
        {"能克服困难，克勤克俭，以柔克刚", "能克服困難，克勤克儉，以柔克剛",
         "能克服困難，克勤克儉，以柔克剛"},
        {"与娄宿：娄金生水，娄主聚众，主善于经纪、调度有方，宜管理钱谷之职。",
         "與婁宿：婁金生水，婁主聚眾，主善於經紀、調度有方，宜管理錢穀之職。",
         "與婁宿：婁金生水，婁主聚眾，主善於經紀、調度有方，宜管理錢穀之職。"},
        {"主才情秀发，主家计困乏，好争多斗", "主才情秀發，主家計困乏，好爭多鬥",
         "主才情秀發，主家計困乏，好爭多鬥"},
        {"斗宿 斗木 南斗 北斗，好斗争，好勇斗狠", "斗宿 斗木 南斗 北斗，好鬥爭，好勇鬥狠",
         "斗宿 斗木 南斗 北斗，好鬥爭，好勇鬥狠"},
        {"立命丑宫：丑为星纪，与丑垣相冲，子丑皆其地", "立命丑宮：丑為星紀，與丑垣相沖，子丑皆其地",
         "立命丑宮：丑為星紀，與丑垣相沖，子丑皆其地"},
        {"时干 年干 日干 天干 干支历，精明干练，文章干禄",
         "時干 年干 日干 天干 干支曆，精明幹練，文章干祿",
         "時干 年干 日干 天干 干支曆，精明幹練，文章干祿"},
        {"太阳冲月亮，月冲天王星，冲突冲动，烈焰冲天", "太陽沖月亮，月沖天王星，衝突衝動，烈焰衝天",
         "太陽沖月亮，月沖天王星，衝突衝動，烈焰衝天"},
        {"凶星得地，阴凶愈盛，主化凶为吉；若失制则凶暴，防兵刃与凶徒",
         "凶星得地，陰凶愈盛，主化凶為吉；若失制則兇暴，防兵刃與兇徒",
         "凶星得地，陰凶愈盛，主化凶為吉；若失制則兇暴，防兵刃與兇徒"},
        {"火来炼金，遭诋毁，防暗火", "火來煉金，遭詆毀，防暗火", "火來煉金，遭詆毀，防暗火"},
        {"起大运周岁，日为君而月为后", "起大運周歲，日為君而月為后", "起大運周歲，日為君而月為后"},
        {"命斗05 行限：斗12丑03 斗木10:05", "命斗05 行限：斗12丑03 斗木10:05",
         "命斗05 行限：斗12丑03 斗木10:05"},
        // The branch where it ends a label or a bracket.
        {"兄弟(丑) 命宫丑 月亮丑18:55", "兄弟(丑) 命宮丑 月亮丑18:55",
         "兄弟(丑) 命宮丑 月亮丑18:55"},
        {"由寅变为丑，由丑变为子，由斗变为牛", "由寅變為丑，由丑變為子，由斗變為牛",
         "由寅變為丑，由丑變為子，由斗變為牛"},
        // The regions' own variants of the characters.
        {"立命戌宫：其人勇敢，好著书立说", "立命戌宮：其人勇敢，好著書立說",
         "立命戌宮：其人勇敢，好著書立説"},
        {"他说‘是’", "他說『是』", "他説『是』"},
    };
    for (const ScriptCase& c : cases) ExpectBothRegions(c, TextKind::kProse);
}

// A text that is one of the art's names alone (a mansion, a branch, an aspect drawn as a label)
// takes the name's form; inside a text its phrase decides.
TEST(TextScriptTest, ANameAloneTakesItsFormAndInsideATextItsPhrases) {
    const ScriptCase cases[] = {
        {"斗", "斗", "斗"},       {"丑", "丑", "丑"},       {"干", "干", "干"},
        {"冲", "沖", "沖"},       {"凶", "凶", "凶"},       {"咸", "咸", "咸"},
        {"咸池", "咸池", "咸池"}, {"斗争", "鬥爭", "鬥爭"}, {"丑陋", "醜陋", "醜陋"},
    };
    for (const ScriptCase& c : cases) ExpectBothRegions(c, TextKind::kInterface);
}

// The program's labels and messages take each region's words for the computer's things; the
// readings never do, and neither region writes Taiwan's programmer's words (引數, 型別).
TEST(TextScriptTest, MessagesTakeTheRegionsOwnWords) {
    const ScriptCase cases[] = {
        {"鼠标 默认 导出 导入 文件夹 加载 菜单", "滑鼠 預設 匯出 匯入 資料夾 載入 選單",
         "滑鼠 預設 匯出 匯入 資料夾 載入 選單"},
        {"数据库文件是只读的，无法删除！", "資料庫檔案是唯讀的，無法刪除！",
         "數據庫文件是唯讀的，無法刪除！"},
        {"请先点击选择一个类别！", "請先點選一個類別！", "請先點擊選擇一個類別！"},
        {"请输入的条件参数，无类型", "請輸入的條件參數，無類型", "請輸入的條件參數，無類型"},
        {"对应的皮肤文件已经丢失", "對應的外觀檔案已經丟失", "對應的外觀文件已經丟失"},
        {"改用样式表皮肤", "改用樣式表外觀", "改用樣式表外觀"},
        {"打印", "列印", "打印"},
        {"请点“本命盘”按钮", "請點「本命盤」按鈕", "請點「本命盤」按鈕"},
        {"命度算法", "命度算法", "命度算法"},
    };
    for (const ScriptCase& c : cases) ExpectBothRegions(c, TextKind::kInterface);
    EXPECT_EQ(InScript("鼠标和文件", TextScript::kTaiwan, TextKind::kProse), "鼠標和文件");
}

std::string ShippedText(const char* file) {
    std::ifstream in(std::string(TAVREL_SOURCE_DIR) + "/data/texts/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every reading the program ships, converted, is traditional throughout and shows none of the
// words the plain conversion would make of the art's terms. The regions share the phrases, so
// one of them stands for both.
TEST(TextScriptTest, EveryShippedReadingConvertsCleanly) {
    const char* const kWrong[] = {"鬥宿", "鬥木", "南鬥", "醜宮", "醜土", "醜垣", "羅喉", "睏乏",
                                  "秀髮", "排程", "鍊金", "幹祿", "週歲", "陰兇", "兇星", "“"};
    for (const char* file : {"text_table.txt", "star_link.txt", "fixed_sentences.txt"}) {
        const std::string readings = ShippedText(file);
        ASSERT_FALSE(readings.empty()) << file;
        const std::string converted = InScript(readings, TextScript::kTaiwan, TextKind::kProse);
        EXPECT_EQ(SimplifiedOnlyIn(converted), "") << file;
        for (const char* wrong : kWrong) {
            EXPECT_EQ(converted.find(wrong), std::string::npos) << file << ": " << wrong;
        }
    }
}

// Place names by characters alone: no vocabulary (布林, 位元, 相簿), no phrase (的裡), and a
// character that is also a traditional one stays as it is written (栗東, not 慄東).
TEST(TextScriptTest, NamesConvertByTheirCharactersAlone) {
    const ScriptCase cases[] = {
        {"喀布尔", "喀布爾", "喀布爾"},
        {"格勒诺布尔", "格勒諾布爾", "格勒諾布爾"},
        {"伊尔比特", "伊爾比特", "伊爾比特"},
        {"图库姆斯", "圖庫姆斯", "圖庫姆斯"},
        {"的里雅斯特", "的里雅斯特", "的里雅斯特"},
        {"布列斯特", "布列斯特", "布列斯特"},
        {"栗东 大曲 岩仓", "栗東 大曲 岩倉", "栗東 大曲 岩倉"},
        {"广东省广州 千叶 冲绳市 镰仓市", "廣東省廣州 千葉 沖繩市 鎌倉市",
         "廣東省廣州 千葉 沖繩市 鎌倉市"},
        {"温哥华", "溫哥華", "温哥華"},
        {"New York", "New York", "New York"},
    };
    for (const ScriptCase& c : cases) {
        EXPECT_EQ(NameInScript(c.simplified, TextScript::kTaiwan), c.taiwan) << c.simplified;
        EXPECT_EQ(NameInScript(c.simplified, TextScript::kHongKong), c.hongKong) << c.simplified;
        EXPECT_EQ(NameInScript(c.simplified, TextScript::kSimplified), c.simplified);
    }
    EXPECT_EQ(Simplified("紐約 廣東省廣州 臺北 New York"), "纽约 广东省广州 台北 New York");
}

// The user's text is put into the program's words as typed, whatever words it holds, and the
// words around it still convert as phrases.
TEST(TextScriptTest, UserTextIsPutInAsTyped) {
    const ShownText text =
        "姓名：" + ShownText::Typed("太阳") + "，命宫" + ShownText::Typed("命宫") + "在" + "丑宫";
    EXPECT_EQ(text.In(TextScript::kTaiwan), "姓名：太阳，命宮命宫在丑宮");
    EXPECT_EQ(text.In(TextScript::kSimplified), "姓名：太阳，命宫命宫在丑宫");
    EXPECT_EQ(text.Plain(), "姓名：太阳，命宫命宫在丑宫");
    EXPECT_TRUE(ShownText().empty());

    // The window, which cannot tell its widgets' texts apart, names the user's.
    const std::vector<std::string> keep{"张三", "张三丰", "浙江省杭州市"};
    EXPECT_EQ(InScript("姓名：张三丰　出生地：浙江省杭州市　张三", TextScript::kTaiwan, keep),
              "姓名：张三丰　出生地：浙江省杭州市　张三");
    EXPECT_EQ(InScript("张三的命宫", TextScript::kTaiwan, keep), "张三的命宮");
    EXPECT_EQ(InScript("", TextScript::kTaiwan, keep), "");
}

TEST(TextScriptTest, TheLocaleAndTheTagChooseTheScript) {
    struct Case {
        const char* locale;
        TextScript script;
    };
    const Case locales[] = {
        {"zh_TW.UTF-8", TextScript::kTaiwan}, {"zh_HK.UTF-8", TextScript::kHongKong},
        {"zh_MO", TextScript::kHongKong},     {"zh_CN.UTF-8", TextScript::kSimplified},
        {"zh_SG", TextScript::kSimplified},   {"en_US.UTF-8", TextScript::kSimplified},
        {"C", TextScript::kSimplified},       {"", TextScript::kSimplified},
    };
    for (const Case& c : locales) EXPECT_EQ(ScriptOfLocale(c.locale), c.script) << c.locale;

    const Case tags[] = {
        {"zh-Hans", TextScript::kSimplified},  {"zh-hans-cn", TextScript::kSimplified},
        {"ZH-CN", TextScript::kSimplified},    {"zh-Hant-TW", TextScript::kTaiwan},
        {"zh-TW", TextScript::kTaiwan},        {"zh_tw", TextScript::kTaiwan},
        {"zh-Hant-HK", TextScript::kHongKong}, {"zh-hk", TextScript::kHongKong},
        {"zh-Hant-MO", TextScript::kHongKong}, {"zh-MO", TextScript::kHongKong},
    };
    for (const Case& c : tags) {
        EXPECT_EQ(ScriptOfTag(c.locale, TextScript::kSimplified), c.script) << c.locale;
    }
    EXPECT_EQ(ScriptOfTag("zh-Hant", TextScript::kSimplified), TextScript::kTaiwan);
    EXPECT_EQ(ScriptOfTag("zh-hant", TextScript::kHongKong), TextScript::kHongKong);
    for (const char* unknown : {"en", "zh", "zh-Hant-CN", "zh-SG-x", ""}) {
        EXPECT_FALSE(ScriptOfTag(unknown, TextScript::kSimplified).has_value()) << unknown;
    }
    for (const TextScript script :
         {TextScript::kSimplified, TextScript::kTaiwan, TextScript::kHongKong}) {
        EXPECT_EQ(ScriptOfTag(TagOfScript(script), TextScript::kSimplified), script);
    }
}

}  // namespace
}  // namespace tavrel::testing
