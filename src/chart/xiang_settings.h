#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/xiang_definitions.h"
#include "platform/ini_file.h"

namespace tavrel {

inline constexpr std::string_view kNewAspectItem = "【新增】";
inline constexpr std::string_view kAspectNameMessage = "相位名称是一个汉字！";
inline constexpr std::string_view kReplaceAspectTitle = "修改数据";
inline constexpr std::string_view kDeleteAspectTitle = "删除数据";
inline constexpr std::string_view kDeleteNewAspectMessage = "新增相位 不可删除！";
inline constexpr std::string_view kMissingAspectMessage = "没有这个相位数据，无法删除！";
std::string ReplaceAspectQuestion(std::string_view name);
std::string DeleteAspectQuestion(std::string_view name);

// An aspect name is one Chinese character: two bytes in GBK.
bool IsAspectName(std::string_view name);

// The names of the definitions, then 【新增】 while there is room for another.
std::vector<std::string> AspectListItems(const TXiangRelate& relate);
// The values an item of the list shows: a new one is unnamed, 10° with an orb of 3°, black.
TXiangItem AspectItemAt(const TXiangRelate& relate, int index);
bool IsNewAspectItem(const TXiangRelate& relate, int index);

// Replaces definition `index` by `item`, or appends it for the 【新增】 item, then orders the
// definitions by angle with an exchange sort (equal angles keep no promised order).
void StoreAspect(TXiangRelate& relate, int index, const TXiangItem& item);

// Writes the definitions under xiangWei0, xiangWei1 … in their order.
bool WriteAspectDefinitions(IniFile& ini, const TXiangRelate& relate);

enum class AspectDeletion { kDeleted, kMissingKey, kNotWritten };
// Removes key xiangWei`index`: each following key's value moves down one key, the last key goes.
// A file without definitions gets the defaults it was showing written first.
AspectDeletion DeleteAspectKey(IniFile& ini, int index);

// The list index of the definition named `name`, or the last item when there is none.
int AspectItemNamed(const TXiangRelate& relate, std::string_view name);

}  // namespace tavrel
