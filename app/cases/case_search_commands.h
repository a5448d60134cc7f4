#pragma once

#include <QObject>
#include <cstdint>
#include <vector>

#include "records/case_search.h"
#include "records/case_store.h"

class QWidget;

namespace tavrel {

// 条件查找 and 模糊查找 over every stored case, and the result list they lead to. The conditions
// are kept for the whole run, so the search dialog opens with the last ones.
class CaseSearchCommands : public QObject {
    Q_OBJECT

  public:
    CaseSearchCommands(QWidget& window, MRecordBase& store);

    // Opens TFrmSearch; its hits go to the result list.
    void ConditionSearch();
    void KeywordSearch();
    // Opens the result list TFrmSameName over `ids`.
    void ShowResults(const std::vector<std::int32_t>& ids);

    const SearchConditions& Conditions() const { return conditions_; }

  signals:
    // A result was chosen: `ids` are the cases to add to the tree (all results with 全部显示到列表,
    // else the chosen one), `chosen` is the case to view, `clearList` asks to empty the tree first
    // (清空现有列表).
    void CasesFound(std::vector<int> ids, int chosen, bool clearList);

  private:
    QWidget& window_;
    MRecordBase& store_;
    SearchConditions conditions_;
};

}  // namespace tavrel
