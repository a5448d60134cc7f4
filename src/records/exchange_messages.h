#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/case_exchange.h"

namespace tavrel {

// The texts the import, export and maintenance commands of the main window show.
std::string ImportedMessage(int count);  // "共导入 %d 个案例！", then "请重启软件！" when any
// The same after birthday files, with the lines they skipped and read on a fixed zone.
std::string BirthdaysImportedMessage(int count, const std::vector<SkipNote>& skipped,
                                     int fixedZone);

// "共导入 3 个案例", then, when lines were skipped, "，跳过 2 行：第 3、7 行日期不存在"
// with a part per reason (a note that names its file gives it before its lines), and the cases
// read on Beijing time for want of a zone: "，其中 1
// 个案例的出生地不明或没有时区，按东八区（UTC+8）读入".
std::string BirthdayImportSummary(int count, const std::vector<SkipNote>& skipped, int fixedZone);
// Why a birthday file added nothing: "生日文件中没有可以导入的案例！", with its skipped lines.
std::string NoBirthdayCaseMessage(const std::vector<SkipNote>& skipped);
std::string BirthdaysExportedQuestion(int count, std::string_view folder);
// What a birthday file loses of a case, as the export summary names it.
inline constexpr std::string_view kBirthdayZoneLost = "时区（生日文件只按北京时间读回）";
inline constexpr std::string_view kBirthdayPlaceLost =
    "地点坐标（自定义或世界地名，读回时按地名重新查找）";
inline constexpr std::string_view kBirthdayEventsLost = "事件（生日文件不记事件）";
// One line per kind of loss: "3 个案例的时区（…）未能写入：张三（12）、李四（15）、王五（16）";
// at most kLossNamesShown names, then "等".
inline constexpr std::size_t kLossNamesShown = 20;
std::string LossSummary(const std::vector<LossNote>& losses);
std::string DatabaseExportedQuestion(int count, std::string_view file);
std::string BackupDoneMessage(std::string_view folder);
std::string ReorganisedMessage(int count);

inline constexpr std::string_view kOpenFolderTitle = "打开文件夹";
inline constexpr std::string_view kChooseImportFolder = "请选择导入文件夹：";
inline constexpr std::string_view kNoImportFolder = "不存在的文件夹，无法导入！";
inline constexpr std::string_view kNoImportDatabase = "不存在这个数据库文件，无法导入！";
inline constexpr std::string_view kChooseExportFolder = "请选择导出文件夹：";
inline constexpr std::string_view kBirthdayExportFailed =
    "没有可以导出的案例，或者无法创建导出文件夹，导出失败，请重启软件再次试试！";
inline constexpr std::string_view kChooseDatabasePlace = "请选择存放位置：";
inline constexpr std::string_view kDatabaseExportFailed =
    "没有可以导出的案例，或者无法创建导出数据库，导出失败，请重启软件再次试试！";
inline constexpr std::string_view kExportFileExists =
    "当前时间的数据库文件已经存在，请稍后再导出！";
inline constexpr std::string_view kNoCategoryChosen = "没有选择要导出的类别！";
inline constexpr std::string_view kExportCategoryCaption = "选择导出类别：";
inline constexpr std::string_view kChooseBackupPlace = "请选择备份位置：";
inline constexpr std::string_view kBackupFolderExists = "当前时间的文件夹已经存在，请稍后再备份！";
inline constexpr std::string_view kRestoreQuestion = "执行此操作将覆盖现有的案例数据，要继续吗？";
inline constexpr std::string_view kRestoreQuestionTitle = "注意了";
inline constexpr std::string_view kChooseRestorePlace = "请选择要还原的数据位置：";
inline constexpr std::string_view kNoRestoreDatabase = "没有要还原的的db数据文件！";
inline constexpr std::string_view kNoRestoreComments = "没有要还原的评语文件夹！";
inline constexpr std::string_view kRestoreDone = "成功还原，请重新打开软件！";
inline constexpr std::string_view kDeleteAllTitle = "删除所有案例";
inline constexpr std::string_view kReorganiseQuestion =
    "只有数据库案例较多，并且经过频繁删除、改名等操作，才需要整理数据。确定要整理吗？";
inline constexpr std::string_view kReorganiseTitle = "整理数据";

}  // namespace tavrel
