#include "platform/script_terms.h"

#include <array>
#include <string>

namespace tavrel {

namespace {

constexpr std::array kPhrases{
    TScriptTerm{"罗喉", "羅睺"},  // the classical name of the node, for both spellings
    TScriptTerm{"罗睺", "羅睺"},
    TScriptTerm{"干支历", "干支曆"},  // a calendar, not a history
    // 干 of the stems, never 幹 or 乾; 干禄 is to seek an office.
    TScriptTerm{"年干", "年干"},
    TScriptTerm{"月干", "月干"},
    TScriptTerm{"时干", "時干"},
    TScriptTerm{"干禄", "干祿"},
    // 斗 of the mansion and the Dipper, never 鬥.
    TScriptTerm{"斗宿", "斗宿"},
    TScriptTerm{"斗木", "斗木"},
    TScriptTerm{"斗牛", "斗牛"},
    TScriptTerm{"斗首", "斗首"},
    TScriptTerm{"斗垣", "斗垣"},
    TScriptTerm{"斗梢", "斗梢"},
    TScriptTerm{"南斗", "南斗"},
    TScriptTerm{"坐斗", "坐斗"},
    TScriptTerm{"照斗", "照斗"},
    TScriptTerm{"命斗", "命斗"},  // the life degree's mark: 命 and its mansion
    // 克 of the five phases' overcoming is 剋, as the books write 生剋.
    TScriptTerm{"生克", "生剋"},
    TScriptTerm{"受克", "受剋"},
    TScriptTerm{"所克", "所剋"},
    TScriptTerm{"孤克", "孤剋"},
    // The branch 丑 beside a stem or a branch.
    TScriptTerm{"子丑", "子丑"},
    // 凶 is the ill-omened and the malefic; only the violent (凶暴, 凶徒) is 兇.
    TScriptTerm{"凶星", "凶星"},
    TScriptTerm{"凶性", "凶性"},
    TScriptTerm{"凶势", "凶勢"},
    TScriptTerm{"凶焰", "凶焰"},
    TScriptTerm{"凶险", "凶險"},
    TScriptTerm{"凶中", "凶中"},
    TScriptTerm{"凶客", "凶客"},
    TScriptTerm{"其凶", "其凶"},
    TScriptTerm{"阴凶", "陰凶"},
    TScriptTerm{"化凶为吉", "化凶為吉"},
    // 冲 of the branches' and stars' opposition is 沖 (相冲, 冲月); these are the everyday words.
    TScriptTerm{"冲天", "衝天"},
    TScriptTerm{"冲霄", "衝霄"},
    TScriptTerm{"冲天王", "沖天王"},
    // Everyday words of the readings that OpenCC reads as others.
    TScriptTerm{"周岁", "周歲"},      // full years of age, not a week
    TScriptTerm{"月为后", "月為后"},  // the moon as the queen beside the sun as the king
    TScriptTerm{"秀发", "秀發"},      // talent that shows, not hair
    TScriptTerm{"困乏", "困乏"},      // want, not sleepiness
    TScriptTerm{"多斗", "多鬥"},      // 好争多斗: quarrelsome
    TScriptTerm{"调度", "調度"},
    TScriptTerm{"暗火", "暗火"},
    TScriptTerm{"炼金", "煉金"},  // fire smelting metal, not alchemy
    TScriptTerm{"诋毁", "詆毀"},
};

// What 克 overcomes when it is the five phases' 剋: a phase, a star, a mansion, a branch, a
// kin, or a pronoun standing for one, in both scripts character by character. 克服, 克勤克俭,
// 克己 and 以柔克刚 keep 克.
constexpr std::string_view kOvercome =
    "金木水火土日月阳阴罗计气孛主客之其而身父母夫妻子"
    "角亢氐房心尾箕斗牛女虚危室壁奎娄胃昴毕觜参井鬼柳星张翼轸"
    "丑寅卯辰巳午未申酉戌亥";
constexpr std::string_view kOvercomeTraditional =
    "金木水火土日月陽陰羅計氣孛主客之其而身父母夫妻子"
    "角亢氐房心尾箕斗牛女虛危室壁奎婁胃昴畢觜參井鬼柳星張翼軫"
    "丑寅卯辰巳午未申酉戌亥";

// What 冲 opposes when it is the opposition: a star or a branch, in both scripts.
constexpr std::string_view kOpposed = "日月水金火木土罗计紫气孛海冥命太子丑寅卯辰巳午未申酉戌亥";
constexpr std::string_view kOpposedTraditional =
    "日月水金火木土羅計紫氣孛海冥命太子丑寅卯辰巳午未申酉戌亥";

// What follows the branch 丑 in the program's texts, a degree's digit included.
constexpr std::string_view kAfterBranch = "宫土垣为寅卯辰巳午未申酉戌亥0123456789)）";
constexpr std::string_view kAfterBranchTraditional = "宮土垣為寅卯辰巳午未申酉戌亥0123456789)）";
// What comes before the branch 丑 or the mansion 斗 where they end a text or stand after a star
// or a change (命宫丑, 在丑, (丑), 月亮丑18:55, 由丑变为子, 由斗变为牛).
constexpr std::string_view kBeforeName = "宫在由为(（、 阳亮星喉都气孛";
constexpr std::string_view kBeforeNameTraditional = "宮在由為(（、 陽亮星喉都氣孛";

// Each UTF-8 character of `text`.
std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        characters.emplace_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

// The words made of a fixed head and each of `tails`, kept alive with the phrases.
struct MadeWords {
    std::vector<std::string> simplified;
    std::vector<std::string> traditional;
};

void Add(MadeWords& made, const std::string& simplified, const std::string& traditional) {
    made.simplified.push_back(simplified);
    made.traditional.push_back(traditional);
}

// The words of each character of `heads` before `tail`.
void AddTailed(MadeWords& made, std::string_view heads, std::string_view traditionalHeads,
               std::string_view tail, std::string_view traditionalTail) {
    const std::vector<std::string> simplified = Characters(heads);
    const std::vector<std::string> traditional = Characters(traditionalHeads);
    for (std::size_t i = 0; i < simplified.size(); ++i) {
        Add(made, simplified[i] + std::string(tail), traditional[i] + std::string(traditionalTail));
    }
}

// The words of `head` before each character of `tails`.
void AddHeaded(MadeWords& made, std::string_view head, std::string_view traditionalHead,
               std::string_view tails, std::string_view traditionalTails) {
    const std::vector<std::string> simplified = Characters(tails);
    const std::vector<std::string> traditional = Characters(traditionalTails);
    for (std::size_t i = 0; i < simplified.size(); ++i) {
        Add(made, std::string(head) + simplified[i], std::string(traditionalHead) + traditional[i]);
    }
}

const MadeWords& Made() {
    static const MadeWords made = [] {
        MadeWords words;
        AddHeaded(words, "克", "剋", kOvercome, kOvercomeTraditional);
        AddHeaded(words, "冲", "沖", kOpposed, kOpposedTraditional);
        AddHeaded(words, "丑", "丑", kAfterBranch, kAfterBranchTraditional);
        AddTailed(words, kBeforeName, kBeforeNameTraditional, "丑", "丑");
        AddTailed(words, kBeforeName, kBeforeNameTraditional, "斗", "斗");
        // The mansion before its degree, as the chart marks write it (命斗05, 斗12).
        AddHeaded(words, "斗", "斗", "0123456789", "0123456789");
        return words;
    }();
    return made;
}

constexpr std::array kTaiwanWords{
    TScriptTerm{"数据库", "資料庫"}, TScriptTerm{"数据", "資料"},
    TScriptTerm{"文件夹", "資料夾"}, TScriptTerm{"文件名", "檔名"},
    TScriptTerm{"文件", "檔案"},     TScriptTerm{"导出", "匯出"},
    TScriptTerm{"导入", "匯入"},     TScriptTerm{"保存", "儲存"},
    TScriptTerm{"创建", "建立"},     TScriptTerm{"程序", "程式"},
    TScriptTerm{"打开", "開啟"},     TScriptTerm{"查找", "搜尋"},
    TScriptTerm{"软件", "軟體"},     TScriptTerm{"点击选择", "點選"},
    TScriptTerm{"点击", "點選"},     TScriptTerm{"鼠标", "滑鼠"},
    TScriptTerm{"查看", "檢視"},     TScriptTerm{"加载", "載入"},
    TScriptTerm{"设置", "設定"},     TScriptTerm{"字符", "字元"},
    TScriptTerm{"添加", "新增"},     TScriptTerm{"默认", "預設"},
    TScriptTerm{"视图", "檢視"},     TScriptTerm{"文本", "文字"},
    TScriptTerm{"打印机", "印表機"}, TScriptTerm{"打印预览", "預覽列印"},
    TScriptTerm{"打印", "列印"},     TScriptTerm{"界面", "介面"},
    TScriptTerm{"字体", "字型"},     TScriptTerm{"菜单", "選單"},
    TScriptTerm{"刷新", "重新整理"}, TScriptTerm{"支持", "支援"},
    TScriptTerm{"剪切", "剪下"},     TScriptTerm{"设备", "裝置"},
    TScriptTerm{"信息", "訊息"},     TScriptTerm{"只读", "唯讀"},
    TScriptTerm{"是只读", "是唯讀"},  // OpenCC would take 是只 first, as 是隻
    TScriptTerm{"皮肤", "外觀"},      // the window's skin: its look
    TScriptTerm{"表皮肤", "表外觀"},  // OpenCC would take 表皮, the body's skin, first
    TScriptTerm{"用户", "使用者"},
};

// Hong Kong keeps 文件, 數據, 數據庫, 軟件, 打印 and 刷新, and writes the computer's other words
// as Taiwan does.
constexpr std::array kHongKongWords{
    TScriptTerm{"文件夹", "資料夾"}, TScriptTerm{"导出", "匯出"}, TScriptTerm{"导入", "匯入"},
    TScriptTerm{"保存", "儲存"},     TScriptTerm{"创建", "建立"}, TScriptTerm{"程序", "程式"},
    TScriptTerm{"打开", "開啟"},     TScriptTerm{"查找", "搜尋"}, TScriptTerm{"鼠标", "滑鼠"},
    TScriptTerm{"查看", "檢視"},     TScriptTerm{"加载", "載入"}, TScriptTerm{"设置", "設定"},
    TScriptTerm{"添加", "新增"},     TScriptTerm{"默认", "預設"}, TScriptTerm{"视图", "檢視"},
    TScriptTerm{"文本", "文字"},     TScriptTerm{"界面", "介面"}, TScriptTerm{"字体", "字型"},
    TScriptTerm{"菜单", "選單"},     TScriptTerm{"支持", "支援"}, TScriptTerm{"剪切", "剪下"},
    TScriptTerm{"设备", "裝置"},     TScriptTerm{"信息", "訊息"}, TScriptTerm{"只读", "唯讀"},
    TScriptTerm{"是只读", "是唯讀"}, TScriptTerm{"皮肤", "外觀"}, TScriptTerm{"表皮肤", "表外觀"},
};

constexpr std::array kLoneNames{
    TScriptTerm{"斗", "斗"},  // the mansion
    TScriptTerm{"丑", "丑"},  // the branch
    TScriptTerm{"干", "干"},  // a stem
    TScriptTerm{"冲", "沖"},  // the opposition
    TScriptTerm{"凶", "凶"},  // ill-omened
    TScriptTerm{"咸", "咸"},  // 咸池, drawn a character at a time
};

constexpr std::array kNameCharacters{
    TScriptTerm{"广", "廣"}, TScriptTerm{"万", "萬"}, TScriptTerm{"丰", "豐"},
    TScriptTerm{"叶", "葉"}, TScriptTerm{"杰", "傑"}, TScriptTerm{"胜", "勝"},
    TScriptTerm{"云", "雲"}, TScriptTerm{"挂", "掛"}, TScriptTerm{"腊", "臘"},
    TScriptTerm{"苹", "蘋"}, TScriptTerm{"冲", "沖"}, TScriptTerm{"镰", "鎌"},
};

}  // namespace

const std::vector<TScriptTerm>& ArtPhrases() {
    static const std::vector<TScriptTerm> phrases = [] {
        std::vector<TScriptTerm> all(kPhrases.begin(), kPhrases.end());
        const MadeWords& made = Made();
        for (std::size_t i = 0; i < made.simplified.size(); ++i) {
            all.push_back({made.simplified[i], made.traditional[i]});
        }
        return all;
    }();
    return phrases;
}

std::span<const TScriptTerm> InterfaceWords(TextScript script) {
    switch (script) {
        case TextScript::kTaiwan:
            return kTaiwanWords;
        case TextScript::kHongKong:
            return kHongKongWords;
        case TextScript::kSimplified:
            break;
    }
    return {};
}

std::span<const TScriptTerm> LoneNames() { return kLoneNames; }

std::span<const TScriptTerm> NameCharacters() { return kNameCharacters; }

}  // namespace tavrel
