/*
 * Models the category editor: each line pairs a category name with the ids of its cases. Open
 * builds the lines from the stored list and one pass over every case. Move and Add change only the
 * lines, while Delete, Rename and Merge rewrite case rows through Rewrite, one write batch per
 * command, and then make the line ids match what was committed. Close writes the line names back
 * as the stored list. changed_ records any change, lastError_ keeps the store's error text, and
 * each command returns the messages to show.
 */
#include "records/category_editor.h"

#include <algorithm>
#include <map>

#include "platform/string_util.h"
#include "platform/text_codec.h"
#include "records/case_names.h"

namespace tavrel {

namespace {

constexpr std::string_view kCleanedMessage =
    "类别名中包含：\"、*、<、>、?、\\、/、|、'、：等字符。，已经处理为合适的文本！";
constexpr std::string_view kExistsSuffix = "：这个类别已经存在，请另外起一个名称！";

// Cleans a typed category name; the message first when the text had to change.
std::string CleanCategory(std::string text, std::vector<std::string>& messages) {
    // The cleaning message is pushed first so it comes before the command's own outcome.
    if (CleanName(text, 10)) messages.emplace_back(kCleanedMessage);
    return text;
}

// Names met only on cases come in the order of their GBK bytes, as the editor's sorted map
// holds them.
struct GbkOrder {
    bool operator()(const std::string& a, const std::string& b) const {
        // Names are compared by their GBK bytes. When those are equal, the UTF-8 bytes decide, so
        // two different names never count as the same map key.
        return Utf8ToGbk(a) < Utf8ToGbk(b) || (Utf8ToGbk(a) == Utf8ToGbk(b) && a < b);
    }
};

}  // namespace

bool CategoryEditor::Open(MRecordBase& store) {
    lines_.clear();
    // Only lines and changed_ are reset here; caption_ is rebuilt at the end, and lastError_ keeps
    // its old text until a new error.
    changed_ = false;
    std::vector<std::string> stored;
    if (!store.ReadCategories(stored)) {
        lastError_ = store.GetLastError();
        return false;
    }
    for (const std::string& name : stored) {
        // A name stored twice gets a single line, at its first place.
        if (IndexOf(name) == -1) lines_.push_back({name, {}});
    }
    std::map<std::string, std::vector<std::int32_t>, GbkOrder> unlisted;
    const bool read = store.ForEachCaseBatch([&](const TRecordData& record) {
        const int line = IndexOf(record.className);
        if (line != -1) {
            lines_[static_cast<std::size_t>(line)].ids.push_back(record.id);
        } else {
            // Cases whose category has no line are grouped by name in GbkOrder, so they can be
            // appended after the stored names.
            unlisted[record.className].push_back(record.id);
        }
        return true;
    });
    if (!read) {
        // A failed pass leaves no lines, so no half-built editor is shown.
        lines_.clear();
        lastError_ = store.GetLastError();
        return false;
    }
    for (auto& [name, ids] : unlisted) {
        lines_.push_back({name, std::move(ids)});
        // Appending found categories marks the list changed, so that Close stores them.
        changed_ = true;
    }
    UpdateCaption();
    return true;
}

std::string CategoryEditor::LineText(std::size_t index) const {
    // at() throws for an index past the end.
    const CategoryLine& line = lines_.at(index);
    std::string text = line.name;
    // Pads to 12 GBK bytes, e.g. a two-character name (4 bytes) gets 8 spaces, followed by two
    // more spaces and "3 案例" for three cases.
    for (std::size_t bytes = GbkByteLength(line.name); bytes < 12; ++bytes) text += ' ';
    return text + "  " + std::to_string(line.ids.size()) + " 案例";
}

void CategoryEditor::UpdateCaption() {
    std::size_t total = 0;
    for (const CategoryLine& line : lines_) total += line.ids.size();
    // Only Open recomputes the total; Delete replaces the caption with a text that has no count.
    caption_ = "编辑类别（全部案例，共" + std::to_string(total) + "个）";
}

int CategoryEditor::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Exact byte comparison, first match; letter case counts here, unlike in ChooseCategory.
        if (lines_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> CategoryEditor::Move(int& selected, int step) {
    if (selected < 0 || selected >= static_cast<int>(lines_.size())) {
        return {"请先点击选择一个类别！"};
    }
    const int target = selected + step;
    // The swap moves the name and its ids together. For example, selected 0 with step -1 gives
    // target -1, which is refused and leaves everything unchanged.
    if (target < 0 || target >= static_cast<int>(lines_.size())) return {"移动超出列表范围！"};
    std::swap(lines_[static_cast<std::size_t>(selected)], lines_[static_cast<std::size_t>(target)]);
    selected = target;
    changed_ = true;
    return {};
}

std::vector<std::string> CategoryEditor::MoveUp(int& selected) { return Move(selected, -1); }
std::vector<std::string> CategoryEditor::MoveDown(int& selected) { return Move(selected, 1); }

std::vector<std::string> CategoryEditor::Add(std::string text) {
    std::vector<std::string> messages;
    const std::string name = CleanCategory(std::move(text), messages);
    // The duplicate test uses the cleaned name, so a typed name that cleans into an existing one
    // is refused.
    if (IndexOf(name) != -1) {
        messages.push_back(name + std::string(kExistsSuffix));
        return messages;
    }
    lines_.push_back({name, {}});
    changed_ = true;
    messages.emplace_back("新增完成！");
    return messages;
}

template <typename Write>
std::vector<std::int32_t> CategoryEditor::Rewrite(MRecordBase& store,
                                                  const std::vector<std::int32_t>& ids,
                                                  Write write) {
    std::vector<std::int32_t> done;
    // If the batch cannot be opened, nothing is tried and the empty result tells callers that no
    // id was handled.
    if (!store.BeginBatch(MRecordBase::BatchKind::kWrite)) {
        lastError_ = store.GetLastError();
        return done;
    }
    for (const std::int32_t id : ids) {
        // Each id succeeds or fails on its own; done keeps the order of ids.
        if (write(id)) done.push_back(id);
    }
    // The batch is one transaction: when it cannot be committed nothing of it was written.
    if (!store.EndBatch()) {
        lastError_ = store.GetLastError();
        done.clear();
    }
    return done;
}

namespace {

// The ids of `all` that are not in `done`, in their order.
std::vector<std::int32_t> Remaining(const std::vector<std::int32_t>& all,
                                    const std::vector<std::int32_t>& done) {
    // Keeps the order of all, e.g. all {4,7,9} with done {7} gives {4,9}.
    std::vector<std::int32_t> rest;
    for (const std::int32_t id : all) {
        if (std::find(done.begin(), done.end(), id) == done.end()) rest.push_back(id);
    }
    return rest;
}

bool ValidLine(int selected, std::size_t count) {
    return selected >= 0 && static_cast<std::size_t>(selected) < count;
}

}  // namespace

std::vector<std::string> CategoryEditor::Delete(MRecordBase& store, int selected) {
    // -1 (no selection) and indexes past the end are both refused.
    if (!ValidLine(selected, lines_.size())) return {"没有选择的类别可以删除！"};
    CategoryLine& line = lines_[static_cast<std::size_t>(selected)];
    const std::vector<std::int32_t> done =
        Rewrite(store, line.ids, [&](std::int32_t id) { return store.DeleteCaseBatch(id); });
    // On a partial delete the line stays and keeps only the cases that are still stored; changed_
    // is set only when some were removed.
    if (done.size() != line.ids.size()) {
        line.ids = Remaining(line.ids, done);
        if (!done.empty()) changed_ = true;
        return {line.name + "：这个类别的案例没有删除完！"};
    }
    // line refers into lines_ and is not used after the erase. A line with no cases is erased
    // after an empty batch.
    lines_.erase(lines_.begin() + selected);
    changed_ = true;
    caption_ = "编辑类别（全部案例）";
    return {"删除完成！"};
}

std::vector<std::string> CategoryEditor::Rename(MRecordBase& store, int selected,
                                                std::string text) {
    if (!ValidLine(selected, lines_.size())) return {"没有选择的类别可以修改！"};
    std::vector<std::string> messages;
    const std::string name = CleanCategory(std::move(text), messages);
    CategoryLine& line = lines_[static_cast<std::size_t>(selected)];
    // The comparison uses the cleaned text, so input that cleans back to the current name counts
    // as unchanged.
    if (name == line.name) {
        messages.emplace_back("类别名称没有改变，请输入新的名称！");
        return messages;
    }
    if (IndexOf(name) != -1) {
        messages.push_back(name + std::string(kExistsSuffix));
        return messages;
    }
    const std::vector<std::int32_t> done = Rewrite(store, line.ids, [&](std::int32_t id) {
        TRecordData record;
        if (!store.ReadCaseBatch(id, record)) return false;
        record.className = name;
        return store.UpdateCaseBatch(id, record);
    });
    if (done.size() != line.ids.size()) {
        // The cases already moved belong to a category the list does not hold yet; the tree
        // shows them there and the next opening of the editor lists it.
        line.ids = Remaining(line.ids, done);
        if (!done.empty()) changed_ = true;
        messages.push_back(line.name + "：这个类别的案例没有修改完！");
        return messages;
    }
    // The line takes the new name only when every case was rewritten; otherwise it keeps the old
    // one.
    line.name = name;
    changed_ = true;
    messages.emplace_back("改名完成！");
    return messages;
}

std::vector<std::string> CategoryEditor::Merge(MRecordBase& store, int selected,
                                               std::string target) {
    if (!ValidLine(selected, lines_.size())) return {"没有选择的类别可以移动！"};
    // A source line with no cases is refused before any question of the target.
    if (lines_[static_cast<std::size_t>(selected)].ids.empty()) {
        return {"这个类别没有案例可以移动！"};
    }
    std::vector<std::string> messages;
    const std::string name = CleanCategory(std::move(target), messages);
    CategoryLine& source = lines_[static_cast<std::size_t>(selected)];
    if (name == source.name) {
        messages.emplace_back("同组类别不能移动，请输入已经存在的其他类别名称！");
        return messages;
    }
    const int targetIndex = IndexOf(name);
    // Merging only goes into an existing line; Add must create the target first.
    if (targetIndex == -1) {
        messages.emplace_back("请输入已经存在的类别名称，如果不存在可以先新建一个。");
        return messages;
    }
    const std::vector<std::int32_t> done = Rewrite(store, source.ids, [&](std::int32_t id) {
        TRecordData record;
        if (!store.ReadCaseBatch(id, record)) return false;
        record.className = name;
        return store.UpdateCaseBatch(id, record);
    });
    // source and destination both point into lines_, which no step here resizes.
    CategoryLine& destination = lines_[static_cast<std::size_t>(targetIndex)];
    destination.ids.insert(destination.ids.end(), done.begin(), done.end());
    // Taken before source.ids is replaced, since the comparison needs the original count. The
    // source line stays even when emptied.
    const bool complete = done.size() == source.ids.size();
    source.ids = Remaining(source.ids, done);
    if (!done.empty()) changed_ = true;
    messages.push_back(complete ? std::string("移动完成！")
                                : source.name + "：这个类别的案例没有移动完！");
    return messages;
}

bool CategoryEditor::Close(MRecordBase& store) {
    std::vector<std::string> names;
    names.reserve(lines_.size());
    for (const CategoryLine& line : lines_) names.push_back(line.name);
    // Lines with no cases are written too; changed_ is not reset.
    if (store.WriteCategories(names)) return true;
    lastError_ = store.GetLastError();
    return false;
}

ShownText DeleteCategoryQuestion(std::string_view name) {
    // The name is passed through ShownText::Typed, so it appears as the user typed it.
    return ShownText("确定要删除“") + ShownText::Typed(name) + "”这个类别吗？";
}
ShownText RenameCategoryQuestion(std::string_view name) {
    return ShownText("确定要修改“") + ShownText::Typed(name) + "”这个类别吗？";
}
ShownText MergeCategoryQuestion(std::string_view name) {
    return ShownText("确定要移动“") + ShownText::Typed(name) + "”这个类别吗？";
}

std::optional<std::string> ChooseCategory(const std::vector<std::string>& categories,
                                          std::string_view text) {
    // Surrounding blanks are ignored and the stored spelling is returned, first match winning.
    const std::string_view typed = Trim(text);
    for (const std::string& name : categories) {
        if (EqualsIgnoreCase(name, typed)) return name;
    }
    return std::nullopt;
}

}  // namespace tavrel
