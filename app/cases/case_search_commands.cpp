/*
 * Runs the two case searches and opens the result list for their hits. ConditionSearch opens the
 * condition dialog over the kept conditions_, and its found ids go to ShowResults. KeywordSearch
 * asks for text, splits it into keywords and searches the store while a progress indicator is
 * shown. ShowResults reads every id inside one store batch to build the lines, then opens
 * CaseResultsDialog, and the choice made there becomes the CasesFound signal.
 */
#include "cases/case_search_commands.h"
#include "qt/interface_script.h"
#include "qt/qt_text.h"

#include <QWidget>
#include <optional>
#include <string>

#include "cases/case_results_dialog.h"
#include "cases/case_search_dialog.h"
#include "cases/operation_progress.h"
#include "platform/string_util.h"
#include "qt/after_accept.h"
#include "qt/dialog_seam.h"
#include "qt/message_seam.h"

namespace tavrel {
CaseSearchCommands::CaseSearchCommands(QWidget& window, MRecordBase& store)
    : QObject(&window), window_(window), store_(store) {}

void CaseSearchCommands::ConditionSearch() {
    auto* dialog = new CaseSearchDialog(conditions_, store_, &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The inner closure captures a copy of the dialog's hits and not the dialog itself, which
    // deletes itself on close.
    RunWhenAccepted(dialog, this, [this, dialog] {
        return [this, found = dialog->Found()] { ShowResults(found); };
    });
    dialog->open();
}

void CaseSearchCommands::KeywordSearch() {
    const std::optional<QString> typed =
        Dialogs().InputText(&window_, Ui(Q(kFuzzyTitle)), Ui(Q(kFuzzyPrompt)), QString());
    if (!typed) return;
    const std::string text = typed->toStdString();
    // Empty or all-blank text ends with no message; text that yields no keywords gets a notice.
    if (Trim(text).empty()) return;
    const std::vector<std::string> keywords = SplitKeywords(text);
    if (keywords.empty()) return ShowNotice(&window_, kNoKeywords);
    std::vector<std::int32_t> found;
    {
        // The progress indicator lives only in this block, so it is gone before the notice or the
        // result list appears.
        OperationProgress progress(&window_, QStringLiteral("正在查找……"), true);
        found = SearchByKeywords(store_, keywords);
    }
    if (found.empty()) return ShowNotice(&window_, kNoKeywordHit);
    ShowResults(found);
}

void CaseSearchCommands::ShowResults(const std::vector<std::int32_t>& ids) {
    std::vector<std::string> lines;
    std::vector<std::int32_t> shown;
    // Every read shares one batch; if the batch cannot start, the store's error is shown and no
    // list opens.
    if (!store_.BeginBatch()) return ShowError(&window_, store_.GetLastError());
    for (const std::int32_t id : ids) {
        TRecordData record;
        // A case deleted since the search has no line to show.
        if (!store_.ReadCaseBatch(id, record)) continue;
        lines.push_back(ResultLine(record));
        shown.push_back(id);
    }
    store_.EndBatch();
    auto* dialog = new CaseResultsDialog(lines, shown, &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    RunWhenAccepted(dialog, this, [this, dialog] {
        // The ids, the chosen id and both boxes are read here, so the emitted closure holds no
        // pointer to the dialog; the ids are converted to int because CasesFound takes
        // std::vector<int>.
        const std::vector<std::int32_t> added =
            MergeOfResults({}, dialog->Ids(), dialog->Chosen(), dialog->ShowAll(), false).added;
        return [this, ids = std::vector<int>(added.begin(), added.end()), chosen = dialog->Chosen(),
                clear = dialog->ClearList()] { emit CasesFound(ids, chosen, clear); };
    });
    dialog->open();
}

}  // namespace tavrel
