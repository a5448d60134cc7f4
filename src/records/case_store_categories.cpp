/*
 * Keeps the list of category names as one joined string in the className column of case_extra.
 * ReadCategories splits that string and WriteCategories joins the list and overwrites it.
 * AddCategory reads the list, checks for the name, appends it and writes it back, all in one write
 * transaction.
 */
#include "records/case_names.h"
#include "records/case_store_internal.h"

namespace tavrel {

bool MRecordBase::ReadCategories(std::vector<std::string>& categories) {
    return Single(false, [&] {
        TContentValues rows;
        if (!connection_.GetTable("select className from case_extra;", {}, rows)) {
            lastError_ = connection_.LastError();
            return false;
        }
        // No case_extra row gives false without setting lastError_.
        if (rows.empty()) return false;
        categories = SplitItems(rows.front()["className"]);
        return true;
    });
}

bool MRecordBase::WriteCategories(const std::vector<std::string>& categories) {
    return Write(false, "无法更新案例类别！", [&] {
        if (connection_.ExecSql("update case_extra set className=?;", {JoinItems(categories)})) {
            return true;
        }
        lastError_ = WithFullDisk("无法更新案例类别！");
        return false;
    });
}

bool MRecordBase::AddCategory(const std::string& name) {
    // Read and written in one transaction, so a category another process adds meanwhile stays.
    return Write(false, "无法更新案例类别！", [&] {
        std::vector<std::string> categories;
        // Inside Write's batch, ReadCategories' Single runs directly on the connection that is
        // already open.
        if (!ReadCategories(categories)) return false;
        // A duplicate, as ContainsName judges it, is refused with its own message and nothing is
        // written.
        if (ContainsName(categories, name)) {
            lastError_ = "数据库已经有这个类别！";
            return false;
        }
        categories.push_back(name);
        return WriteCategories(categories);
    });
}

}  // namespace tavrel
