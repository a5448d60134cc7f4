#pragma once

#include <QWidget>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ini_file.h"
#include "records/case_store.h"
#include "records/event_kinds.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace tavrel {

inline constexpr std::string_view kEventsNotStored = "当前命盘不是已保存的命例，不能记录事件。";
// The stored case is still the one chosen, but the chart on show is another birth, or 新建 began
// a new one.
inline constexpr std::string_view kEventsOtherBirth = "当前星盘不是已存命例，事件已停用。";
inline constexpr std::string_view kEventsCaseDeleted = "该命例已删除。";
inline constexpr std::string_view kEventDateWrong =
    "日期不对，请按“年-月-日”输入日历上有的一天，例如 1990-5-6。";
inline constexpr std::string_view kEventTimeWrong =
    "时间请按“时:分”输入，例如 8:30；不知道可以空着。";
inline constexpr std::string_view kEventKindMissing = "请选择或填写事件的类别。";
inline constexpr std::string_view kSelectEventFirst = "请先选择一个事件！";
// Where the kinds offered live in the window settings.
inline constexpr std::string_view kEventSection = "Events";
inline constexpr std::string_view kEventKindsKey = "Kinds";

// The life events of the stored case on show, beside the comment editor: a table of them (its
// notes editable in place, 校正时辰… in its menu) and a row to add one. Disabled, with a note
// saying why, while the chart on show is not a stored case.
class CaseEventsPane : public QWidget {
    Q_OBJECT

  public:
    CaseEventsPane(MRecordBase& store, IniFile& settings, QWidget* parent = nullptr);

    // The stored case `id` is on show: its events, to be added, deleted and edited.
    void ShowCase(std::int32_t id);
    // No stored case is on show: nothing listed, nothing to do, and `why` in the note.
    void ShowNoCase(std::string_view why);
    // The stored case whose events are listed, or 0.
    std::int32_t CaseId() const { return caseId_; }
    // After the store changed (another process may have added or deleted events): the events
    // read again when they differ from those listed. A note being edited is not thrown away:
    // the list is read again once its edit ends.
    void Refresh();
    // The height the pane needs to list `rows` events above its entry line.
    int HeightForRows(int rows) const;

  signals:
    // After the events were read again: another case on show, or one added, deleted or edited.
    void EventsChanged();
    // 校正时辰…: the birth time of the stored case `id` to be tried against its events.
    void RectifyRequested(std::int32_t id);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void Enable(bool enabled);
    void Reload();
    void AddEvent();
    void DeleteSelected();
    void NoteEdited(QTableWidgetItem* item);
    // A kind typed that the list does not have joins it, in the settings too.
    void KeepKind(const std::string& kind);
    void FillKinds();

    MRecordBase& store_;
    IniFile& settings_;
    EventKinds kinds_;
    std::int32_t caseId_ = 0;
    std::vector<TCaseEvent> events_;
    bool filling_ = false;
    // The store changed while a note was being edited.
    bool refreshAfterEdit_ = false;

    QLabel* note_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* time_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* text_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QAction* rectify_ = nullptr;
};

}  // namespace tavrel
