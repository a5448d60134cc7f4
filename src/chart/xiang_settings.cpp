/*
 * Edits the aspect definitions behind a settings list. The list shows each definition's name, plus
 * a 【新增】 row while there is room, so list index `count` stands for a new item. StoreAspect changes
 * the in-memory TXiangRelate and keeps it ordered by angle. WriteAspectDefinitions saves it under
 * consecutive keys. DeleteAspectKey works on the file directly, shifting later values down one
 * key.
 */
#include "chart/xiang_settings.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/text_codec.h"

namespace tavrel {

namespace {

// Rows of the list: the definitions plus one for 【新增】 when there is room; 8 definitions give 9
// rows, 30 give 30.
int ItemCount(const TXiangRelate& relate) {
    return relate.count + (relate.count < kMaxAspectDefinitions ? 1 : 0);
}

}  // namespace

std::string ReplaceAspectQuestion(std::string_view name) {
    return "要修改“" + std::string(name) + "”的相位数据吗？";
}

std::string DeleteAspectQuestion(std::string_view name) {
    return "要删除“" + std::string(name) + "”的相位数据吗？";
}

bool IsAspectName(std::string_view name) {
    bool exact = false;
    const std::string gbk = Utf8ToGbk(name, &exact);
    // The name must convert to GBK without loss, give exactly two bytes and start with a lead byte
    // of 0x81 or more; this rules out two ASCII characters.
    return exact && gbk.size() == 2 && static_cast<unsigned char>(gbk[0]) >= 0x81;
}

std::vector<std::string> AspectListItems(const TXiangRelate& relate) {
    std::vector<std::string> items;
    for (int i = 0; i < relate.count; ++i) items.emplace_back(relate.items[i].name);
    if (relate.count < kMaxAspectDefinitions) items.emplace_back(kNewAspectItem);
    return items;
}

bool IsNewAspectItem(const TXiangRelate& relate, int index) {
    return relate.count < kMaxAspectDefinitions && index == relate.count;
}

TXiangItem AspectItemAt(const TXiangRelate& relate, int index) {
    if (index >= 0 && index < relate.count) return relate.items[index];
    return TXiangItem{{}, 10, 3, 0};
}

void StoreAspect(TXiangRelate& relate, int index, const TXiangItem& item) {
    if (IsNewAspectItem(relate, index)) {
        relate.items[relate.count++] = item;
    } else if (index >= 0 && index < relate.count) {
        relate.items[index] = item;
    }
    // The sort runs even when the index matched nothing; an appended item moves to its angle's
    // place, so angles 0, 90, 30 end as 0, 30, 90.
    for (int i = 0; i < relate.count; ++i) {
        for (int j = i + 1; j < relate.count; ++j) {
            if (relate.items[j].angle < relate.items[i].angle) {
                std::swap(relate.items[i], relate.items[j]);
            }
        }
    }
}

bool WriteAspectDefinitions(IniFile& ini, const TXiangRelate& relate) {
    for (int i = 0; i < relate.count; ++i) {
        const TXiangItem& item = relate.items[i];
        const std::string value = std::string(item.name) + "*" + std::to_string(item.angle) + "*" +
                                  std::to_string(item.orb) + "*" + std::to_string(item.colour);
        // Keys from `count` on are left as they are. A failed write returns at once, and the keys
        // written before it stay written.
        if (!ini.WriteString(kAspectSection, AspectKey(i), value)) return false;
    }
    return true;
}

AspectDeletion DeleteAspectKey(IniFile& ini, int index) {
    // A file without definitions shows the defaults; deleting one of them saves the rest.
    if (!ini.ValueExists(kAspectSection, AspectKey(0)) &&
        !WriteAspectDefinitions(ini, LoadAspectDefinitions(ini))) {
        return AspectDeletion::kNotWritten;
    }
    if (!ini.ValueExists(kAspectSection, AspectKey(index))) return AspectDeletion::kMissingKey;
    int last = index;
    // Example with keys 0 to 3 and index 1: key 2's value goes to key 1, key 3's to key 2, then
    // key 3 is deleted. If a write fails, the keys already moved stay moved.
    while (ini.ValueExists(kAspectSection, AspectKey(last + 1))) {
        const std::string value = ini.ReadString(kAspectSection, AspectKey(last + 1), "");
        if (!ini.WriteString(kAspectSection, AspectKey(last), value))
            return AspectDeletion::kNotWritten;
        ++last;
    }
    return ini.DeleteKey(kAspectSection, AspectKey(last)) ? AspectDeletion::kDeleted
                                                          : AspectDeletion::kNotWritten;
}

int AspectItemNamed(const TXiangRelate& relate, std::string_view name) {
    for (int i = 0; i < relate.count; ++i) {
        if (name == relate.items[i].name) return i;
    }
    // With no match, this is the 【新增】 row when there is room, otherwise the last definition.
    return ItemCount(relate) - 1;
}

}  // namespace tavrel
