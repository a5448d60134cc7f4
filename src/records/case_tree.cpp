/*
 * Turns stored cases into the items and nodes of the case tree. PrepareItems (by id list) and
 * CaseLoader::LoadAll (every case) both run through CollectItems, which reads the category list,
 * opens one store batch and passes each record to an ItemCollector. The collector builds the node
 * text and, when an order is set, a Julian-day instant and a surname key. CollectItems then closes
 * the batch and stable-sorts the items with GoesBefore. FillTree shapes the prepared items into
 * category or list nodes, and GetShownIds and MergeShownIds track which case ids the tree holds.
 */
#include "records/case_tree.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <unordered_set>

#include "astronomy/time_scales.h"
#include "calendar/display_year.h"
#include "platform/text_codec.h"
#include "platform/utf8.h"
#include "records/im_code.h"

namespace tavrel {

namespace {

// Ranks are counted in UTF-8 characters along this text, starting at 1; a character listed twice
// keeps the rank of its first place.
constexpr std::string_view kSurnames =
    "赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶姜戚谢邹喻柏水窦章云苏潘葛奚范彭"
    "郎鲁韦昌马苗凤花方俞任袁柳酆鲍史唐费廉岑薛雷贺倪汤滕殷罗毕郝邬安常乐于时傅皮卞齐康伍余元卜顾"
    "孟平黄和穆萧尹姚邵舒汪祁毛禹狄米贝明臧计伏成戴谈宋茅庞熊纪屈项祝董杜阮蓝闵席季麻强贾路娄危江"
    "童颜郭梅盛林刁钟徐邱骆高夏蔡田樊胡凌霍虞万支柯咎管卢莫经房裘缪干解应宗宣丁贲邓郁单杭洪包诸左"
    "石崔吉钮龚程嵇邢滑裴陆荣翁荀羊於惠甄加封芮羿储靳汲邴糜松井段富巫乌焦巴弓牧隗山谷车候宓蓬全郗"
    "班仰秋仲尹宫宁仇栾暴甘钭厉戎祖武符刘詹束龙叶辛司韶郜黎蓟薄印宿白怀蒲台从鄂索咸籍赖卓蔺屠蒙池"
    "乔阴胥能苍双闻莘党翟谭贡劳逄姬申扶堵冉宰郦雍璩桑桂濮牛寿通边扈燕冀郏浦尚农温别庄晏柴瞿阎充慕"
    "连茹习宦艾鱼容向古易慎戈廖庚终暨居衡步都耿满弘匡国文寇广禄阙东殳沃利蔚越夔隆师巩厍聂晁勾敖融"
    "冷訾辛阚那简饶空曾毋沙乜养鞠须丰巢关蒯相查后红游竺权逯盖益桓公晋楚法汝鄢涂钦缑亢况有商牟佘佴"
    "伯赏墨哈谯笪年爱阳佟琴言福百家姓续岳帅";

// Length of the first character of a UTF-8 text (a stray byte counts as one).
std::size_t FirstCharacterLength(std::string_view text) {
    const std::size_t length = Utf8SequenceLength(text, 0);
    // A zero length would stop SurnameRank's loop from advancing and leave an empty first
    // character in SurnameKey, so at least one byte is always taken.
    return length == 0 ? 1 : length;
}

double InstantOf(const TDateRec& date) {
    // Hour and minute become a fraction of the day, e.g. 18:30 adds (18 + 30/60) / 24 ≈ 0.7708.
    // The result only serves to order items in time.
    return JulianDay(date.year, date.month, date.day + (date.hour + date.minute / 60.0) / 24.0);
}

std::string_view DateMarks(const TChartRequest& r) {
    // The two leading spaces separate the mark from the padded name; lunar dates get 农, and leap
    // lunar months get 农闰.
    if (r.isLunar == 0) return "  公";
    return r.isLeapMonth != 0 ? "  农闰" : "  农";
}

}  // namespace

std::string_view SurnameOrderText() { return kSurnames; }

// Walks the list one character at a time and compares whole byte sequences, so a multi-character
// argument never matches and yields 0.
int SurnameRank(std::string_view character) {
    if (character.empty()) return 0;
    int rank = 1;
    for (std::size_t pos = 0; pos < kSurnames.size(); ++rank) {
        const std::size_t length = FirstCharacterLength(kSurnames.substr(pos));
        if (kSurnames.substr(pos, length) == character) return rank;
        pos += length;
    }
    return 0;
}

// Upper-casing applies only to double-byte characters; any other first character keeps the case
// GetInitials gave it. Ranks stay below 1000, so the initial decides first and the rank only
// orders names sharing an initial, e.g. code 90 with rank 1 gives 90001. Unlisted characters have
// rank 0 and come before listed ones with the same initial.
std::int32_t SurnameKey(std::string_view name) {
    if (name.empty()) return 0;
    const std::string_view first = name.substr(0, FirstCharacterLength(name));
    std::string initials = ImCode::GetInitials(first, 0);
    // No initial means no key; such names share key 0 and sort together.
    if (initials.empty()) return 0;
    // A character that is two bytes in GBK is a Chinese (or other double-byte) character.
    const bool doubleByte = GbkByteLength(first) == 2;
    unsigned char code = static_cast<unsigned char>(initials.front());
    if (doubleByte) code = static_cast<unsigned char>(std::toupper(code));
    return static_cast<std::int32_t>(code) * 1000 + SurnameRank(first);
}

std::string MakeNodeText(const TRecordData& record) {
    const TChartRequest& r = record.request;
    std::string text = r.name;
    // Padding counts GBK bytes, in which a Chinese character takes two, e.g. a two-character name
    // (4 bytes) gets 4 spaces; names of 8 or more bytes get none.
    for (std::size_t bytes = GbkByteLength(r.name); bytes < 8; ++bytes) text += ' ';
    text += DateMarks(r);
    const int year = DisplayYearOf(r.year);
    char date[64];
    // snprintf into the 64-byte buffer truncates instead of overrunning.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d", year, r.month, r.day, r.hour,
                  r.minute);
    return text + date;
}

// Each order compares one key and breaks ties on the other: time orders fall back to ascending
// surname key, surname orders to the later instant first. Items with both keys equal compare
// equal, so the stable sort keeps their arrival order. An unknown order makes every pair equal.
bool GoesBefore(int order, const TCusTreeItem& a, const TCusTreeItem& b) {
    switch (order) {
        case kTimeDescending:
            if (a.instant != b.instant) return a.instant > b.instant;
            return a.surnameKey < b.surnameKey;
        case kTimeAscending:
            if (a.instant != b.instant) return a.instant < b.instant;
            return a.surnameKey < b.surnameKey;
        case kSurnameAscending:
            if (a.surnameKey != b.surnameKey) return a.surnameKey < b.surnameKey;
            return a.instant > b.instant;
        case kSurnameDescending:
            if (a.surnameKey != b.surnameKey) return a.surnameKey > b.surnameKey;
            return a.instant > b.instant;
        default:
            return false;
    }
}

void OrderItems(std::vector<TCusTreeItem>& items, int order) {
    // kOrderNone and out-of-range values leave the items in the order they were read; their keys
    // are 0 in that case anyway.
    if (order < kTimeDescending || order > kSurnameDescending) return;
    // A stable sort gives the sequence of the ordered insertion: equal items stay in the order
    // they came.
    std::stable_sort(
        items.begin(), items.end(),
        [order](const TCusTreeItem& a, const TCusTreeItem& b) { return GoesBefore(order, a, b); });
}

namespace {

// Makes tree items of cases, counting the cases of each stored category.
class ItemCollector {
  public:
    // counts_ runs parallel to categories_ index for index. ordered_ uses the same range test as
    // OrderItems. lunarToSolar is held by reference and must outlive the collector.
    ItemCollector(std::vector<std::string> categories, int order,
                  const LunarToSolarFn& lunarToSolar)
        : categories_(std::move(categories)),
          counts_(categories_.size(), 0),
          ordered_(order >= kTimeDescending && order <= kSurnameDescending),
          lunarToSolar_(lunarToSolar) {}

    // With an order set, a record whose solar birth cannot be worked out is dropped completely: it
    // is neither counted nor listed. Without an order, the record is kept with instant and key
    // left at 0.
    void Add(const TRecordData& record) {
        TCusTreeItem item;
        item.id = record.id;
        if (ordered_) {
            TDateRec solar{};
            if (!SolarBirthOf(record, lunarToSolar_, solar)) return;
            item.instant = InstantOf(solar);
            item.surnameKey = SurnameKey(record.request.name);
        }
        item.nodeText = MakeNodeText(record);
        item.category = record.className;
        item.sex = record.request.isMale;
        // Only names in the stored list are counted, and only at their first position. Records of
        // other categories are still listed, and FillTree adds roots for them.
        const auto listed = std::find(categories_.begin(), categories_.end(), item.category);
        if (listed != categories_.end())
            ++counts_[static_cast<std::size_t>(listed - categories_.begin())];
        items_.push_back(std::move(item));
    }

    // Mutable so the readers can reserve and reverse in place and CollectItems can move the items
    // out.
    std::vector<TCusTreeItem>& Items() { return items_; }

    // Keeps the stored list's order and drops categories with no kept case.
    std::vector<std::string> CategoriesInUse() const {
        std::vector<std::string> inUse;
        for (std::size_t i = 0; i < categories_.size(); ++i) {
            if (counts_[i] > 0) inUse.push_back(categories_[i]);
        }
        return inUse;
    }

  private:
    std::vector<std::string> categories_;
    std::vector<int> counts_;
    bool ordered_;
    const LunarToSolarFn& lunarToSolar_;
    std::vector<TCusTreeItem> items_;
};

// Hands the cases `readCases` reads in one batch to the collector and arranges the items in
// `order`. `readCases` returns false, with `error` set, when it stopped or failed.
template <typename ReadCases>
bool CollectItems(MRecordBase& store, int order, const LunarToSolarFn& lunarToSolar,
                  PreparedTree& tree, std::string& error, ReadCases readCases) {
    // Resetting first means every failure path returns an empty tree, because items are moved into
    // it only after a successful read.
    tree = {};
    std::vector<std::string> categories;
    // BeginBatch is only attempted after the categories were read; if either call fails there is
    // no batch to end.
    if (!store.ReadCategories(categories) || !store.BeginBatch()) {
        error = store.GetLastError();
        return false;
    }
    ItemCollector collector(std::move(categories), order, lunarToSolar);
    const bool read = readCases(collector);
    // The batch is ended whether reading finished, stopped or failed, and its result is not
    // checked.
    store.EndBatch();
    if (!read) return false;
    tree.items = std::move(collector.Items());
    OrderItems(tree.items, order);
    tree.categoriesInUse = collector.CategoriesInUse();
    return true;
}

// Tells the progress every 50 cases and answers whether the reading goes on.
class ReadingPace {
  public:
    // stop may be null; progress is held by reference and must outlive the pace.
    ReadingPace(const std::atomic<bool>* stop, const PrepareProgressFn& progress, int total)
        : stop_(stop), progress_(progress), total_(total) {}

    bool Next() {
        if (stop_ != nullptr && stop_->load()) return false;
        // The stop check comes first, so a stop request ends reading without another report.
        // Progress fires before cases 51, 101, … with done_ = 50, 100, …; there is none before the
        // first case and none after the last.
        if (progress_ && done_ > 0 && done_ % 50 == 0) progress_(done_, total_);
        ++done_;
        return true;
    }

  private:
    const std::atomic<bool>* stop_;
    const PrepareProgressFn& progress_;
    int total_;
    int done_ = 0;
};

// This text lets callers tell a requested stop from a store error.
constexpr const char* kStopped = "stopped";

}  // namespace

bool PrepareItems(MRecordBase& store, const std::vector<std::int32_t>& ids, int order,
                  const LunarToSolarFn& lunarToSolar, PreparedTree& tree, std::string& error,
                  const std::atomic<bool>* stop, const PrepareProgressFn& progress) {
    // Reads the ids in the given order inside CollectItems' batch. Ids the store cannot read are
    // skipped without error, and an id listed twice yields two items.
    return CollectItems(store, order, lunarToSolar, tree, error, [&](ItemCollector& collector) {
        collector.Items().reserve(ids.size());
        ReadingPace pace(stop, progress, static_cast<int>(ids.size()));
        for (const std::int32_t id : ids) {
            if (!pace.Next()) {
                error = kStopped;
                return false;
            }
            TRecordData record;
            if (store.ReadCaseBatch(id, record)) collector.Add(record);
        }
        return true;
    });
}

// In list view every item becomes a root, in item order. In category view the roots of the
// categories in use come first; each item is then attached under the first root whose text equals
// its category, and a category not yet present gets a new root at the end. Children keep item
// order, and a case node's image is the item's sex value.
std::vector<TreeNode> FillTree(const PreparedTree& tree, int view) {
    std::vector<TreeNode> roots;
    if (view == kListView) {
        for (const TCusTreeItem& item : tree.items) {
            roots.push_back({item.nodeText, item.id, item.sex, {}});
        }
        return roots;
    }
    for (const std::string& name : tree.categoriesInUse) roots.push_back({name, -1, 2, {}});
    for (const TCusTreeItem& item : tree.items) {
        auto root = std::find_if(roots.begin(), roots.end(),
                                 [&](const TreeNode& node) { return node.text == item.category; });
        if (root == roots.end()) {
            roots.push_back({item.category, -1, 2, {}});
            // push_back may reallocate, so the iterator is taken again from the new end rather
            // than kept.
            root = roots.end() - 1;
        }
        root->children.push_back({item.nodeText, item.id, item.sex, {}});
    }
    return roots;
}

// Looks at two levels only, roots and their children, as FillTree builds; category roots (id -1)
// are skipped.
std::vector<std::int32_t> GetShownIds(const std::vector<TreeNode>& nodes) {
    std::vector<std::int32_t> ids;
    for (const TreeNode& node : nodes) {
        if (node.id != -1) ids.push_back(node.id);
        for (const TreeNode& child : node.children) {
            if (child.id != -1) ids.push_back(child.id);
        }
    }
    return ids;
}

// Shown ids are kept as they are, and each new id is appended once, in order. For example, shown
// {5,3} with new {3,7,7} gives {5,3,7}. With nothing shown, newIds is returned unchanged,
// duplicates included.
std::vector<std::int32_t> MergeShownIds(const std::vector<std::int32_t>& shown,
                                        const std::vector<std::int32_t>& newIds) {
    if (shown.empty()) return newIds;
    std::vector<std::int32_t> merged = shown;
    std::unordered_set<std::int32_t> present(shown.begin(), shown.end());
    for (const std::int32_t id : newIds) {
        if (present.insert(id).second) merged.push_back(id);
    }
    return merged;
}

std::string ShownCountCaption(int count) { return "【 " + std::to_string(count) + " 条案例】"; }

std::vector<std::int32_t> InitialTreeIds(MRecordBase& store) {
    std::vector<std::int32_t> ids;
    // The limit of 1000 matches InitialFillHint's threshold; the call's result is ignored, so a
    // failed read leaves the list empty.
    store.CaseIds(ids, 1000);
    return ids;
}

std::string InitialFillHint(std::int64_t caseCount) {
    // Up to 1000 cases fit in the first fill, so no hint is needed.
    if (caseCount <= 1000) return "";
    return "\n\n案例总数大致：" + std::to_string(caseCount) +
           "个，可以在树表上按鼠标右键，再点“显示全部命例”！";
}

// Busy is checked before the count. A zero or negative count refuses, and above 2000 the start
// comes with a notice, e.g. 2000 starts silently while 2001 adds kManyCasesNotice.
LoadAllCheck CheckLoadAll(bool busy, std::int64_t caseCount) {
    LoadAllCheck check;
    if (busy) {
        check.refusal = kWaitForLoading;
    } else if (caseCount <= 0) {
        check.refusal = kNothingToShow;
    } else {
        check.start = true;
        if (caseCount > 2000) check.notice = kManyCasesNotice;
    }
    return check;
}

bool CaseLoader::LoadAll(MRecordBase& store, int order, const LunarToSolarFn& lunarToSolar,
                         PreparedTree& tree, std::string& error,
                         const PrepareProgressFn& progress) {
    return CollectItems(store, order, lunarToSolar, tree, error, [&](ItemCollector& collector) {
        const std::int64_t total = store.CaseCount();
        // A negative count is the store's failure signal.
        if (total < 0) {
            error = store.GetLastError();
            return false;
        }
        collector.Items().reserve(static_cast<std::size_t>(total));
        ReadingPace pace(&stop_, progress, static_cast<int>(total));
        bool stopped = false;
        // Returning false from the callback ends the iteration; stopped records whether that came
        // from a stop request, so the error text can be chosen below.
        const bool read = store.ForEachCaseBatch([&](TRecordData& record) {
            stopped = !pace.Next();
            if (!stopped) collector.Add(record);
            return !stopped;
        });
        if (!read) {
            error = stopped ? kStopped : store.GetLastError();
            return false;
        }
        // The rows come oldest first; the tree takes them newest first, which is also the order
        // equal items keep.
        std::reverse(collector.Items().begin(), collector.Items().end());
        return true;
    });
}

}  // namespace tavrel
