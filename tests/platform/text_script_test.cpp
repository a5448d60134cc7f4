#include "platform/text_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/simplified_only.h"

namespace tavrel::testing {
namespace {

TEST(TextScriptTest, TheTermsOfTheArtKeepTheirTraditionalForms) {
    struct Case {
        const char* simplified;
        TextScript script;
        const char* traditional;
    };
    const Case cases[] = {
        {"罗喉 计都 紫气 月孛", TextScript::kTaiwan, "羅睺 計都 紫氣 月孛"},
        {"罗睺", TextScript::kHongKong, "羅睺"},
        {"时干 日干 天干", TextScript::kTaiwan, "時干 日干 天干"},
        {"斗宿 斗首 北斗", TextScript::kTaiwan, "斗宿 斗首 北斗"},
        {"太阳冲月亮", TextScript::kTaiwan, "太陽沖月亮"},
        {"干支历 万年历 经历", TextScript::kTaiwan, "干支曆 萬年曆 經歷"},
        {"七政四余 命宫 奴仆 官禄 迁移", TextScript::kTaiwan, "七政四餘 命宮 奴僕 官祿 遷移"},
        {"虚 娄 毕 参 张 轸", TextScript::kTaiwan, "虛 婁 畢 參 張 軫"},
        // The two forms differ where the places write differently.
        {"打印", TextScript::kTaiwan, "列印"},
        {"打印", TextScript::kHongKong, "打印"},
        {"命宫", TextScript::kSimplified, "命宫"},
        // Everyday words the readings use keep their everyday forms beside the terms.
        {"精明干练 才干 干燥 日干", TextScript::kTaiwan, "精明幹練 才幹 乾燥 日干"},
        {"好斗争 争斗 好勇斗狠 斗宿", TextScript::kTaiwan, "好鬥爭 爭鬥 好勇鬥狠 斗宿"},
        {"冲突 冲动 烈焰冲天 相冲", TextScript::kHongKong, "衝突 衝動 烈焰衝天 相沖"},
        {"子丑 入丑宫", TextScript::kTaiwan, "子丑 入丑宮"},
        {"咸池 咸", TextScript::kHongKong, "咸池 咸"},
        {"起大运周岁", TextScript::kTaiwan, "起大運周歲"},
        {"凶星 化凶为吉 凶暴 凶徒", TextScript::kHongKong, "凶星 化凶為吉 兇暴 兇徒"},
        {"日为君而月为后", TextScript::kTaiwan, "日為君而月為后"},
        {"命度算法", TextScript::kTaiwan, "命度算法"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InScript(c.simplified, c.script), c.traditional) << c.simplified;
    }
}

TEST(TextScriptTest, UserTextInsideAProgramTextStaysAsTyped) {
    const std::vector<std::string> keep{"张三", "张三丰", "浙江省杭州市"};
    EXPECT_EQ(InScript("姓名：张三丰　出生地：浙江省杭州市　张三", TextScript::kTaiwan, keep),
              "姓名：张三丰　出生地：浙江省杭州市　张三");
    EXPECT_EQ(InScript("张三的命宫", TextScript::kTaiwan, keep), "张三的命宮");
    EXPECT_EQ(InScript("", TextScript::kTaiwan, keep), "");
    EXPECT_EQ(SimplifiedOnlyIn(InScript("这个时刻不存在，请核对出生时间。", TextScript::kTaiwan)),
              "");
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

    EXPECT_EQ(ScriptOfTag("zh-Hans", TextScript::kTaiwan), TextScript::kSimplified);
    EXPECT_EQ(ScriptOfTag("zh-Hant", TextScript::kSimplified), TextScript::kTaiwan);
    EXPECT_EQ(ScriptOfTag("zh-Hant", TextScript::kHongKong), TextScript::kHongKong);
    EXPECT_EQ(ScriptOfTag("zh-Hant-HK", TextScript::kTaiwan), TextScript::kHongKong);
    EXPECT_FALSE(ScriptOfTag("en", TextScript::kSimplified).has_value());
    for (const TextScript script :
         {TextScript::kSimplified, TextScript::kTaiwan, TextScript::kHongKong}) {
        EXPECT_EQ(ScriptOfTag(TagOfScript(script), TextScript::kSimplified), script);
    }
}

}  // namespace
}  // namespace tavrel::testing
