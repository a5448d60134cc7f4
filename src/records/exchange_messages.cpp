/*
 * Builds the texts the import, export, backup and maintenance commands show, from counts, paths
 * and skip or loss notes. The birthday messages share SkippedLinesList, which sums each note's
 * count and joins the per-note texts with a full-width semicolon. ImportedMessage and
 * BirthdaysImportedMessage add the restart request only when at least one case was imported.
 */
#include "records/exchange_messages.h"

namespace tavrel {

namespace {

// A huge file lists only so many of its skipped lines.
constexpr std::size_t kListedLines = 20;

// "第 3、7 行日期不存在", "第 1、2、…、20 等 45 行无法识别", or "a.txt 第 3 行…" with a file.
std::string SkippedLinesText(const SkipNote& note) {
    // A note that names its file puts the name before its list of lines.
    std::string text = note.file.empty() ? "第 " : note.file + " 第 ";
    // Lists at most kListedLines line numbers, joined by the enumeration comma.
    for (std::size_t i = 0; i < note.lines.size() && i < kListedLines; ++i) {
        if (i > 0) text += "、";
        text += std::to_string(note.lines[i]);
    }
    // Past the limit, the figure shown is note.count, the same number SkippedLinesList adds to its
    // total. For example, 45 skipped lines show the first 20, then 等 45.
    if (note.lines.size() > kListedLines) text += " 等 " + std::to_string(note.count);
    return text + " 行" + note.reason;
}

// "3 行：第 3、7 行日期不存在；第 9 行无法识别".
std::string SkippedLinesList(const std::vector<SkipNote>& skipped) {
    int total = 0;
    std::string list;
    for (const SkipNote& note : skipped) {
        // The leading total is the sum of every note's count: notes of 2 and 1 lines give "3 行：…".
        total += note.count;
        if (!list.empty()) list += "；";
        list += SkippedLinesText(note);
    }
    return std::to_string(total) + " 行：" + list;
}

}  // namespace

std::string ImportedMessage(int count) {
    std::string text = "共导入 " + std::to_string(count) + " 个案例！";
    if (count > 0) text += "请重启软件！";
    return text;
}

std::string BirthdaysImportedMessage(int count, const std::vector<SkipNote>& skipped,
                                     int fixedZone) {
    std::string text = BirthdayImportSummary(count, skipped, fixedZone) + "！";
    if (count > 0) text += "请重启软件！";
    return text;
}

std::string BirthdayImportSummary(int count, const std::vector<SkipNote>& skipped, int fixedZone) {
    std::string text = "共导入 " + std::to_string(count) + " 个案例";
    if (!skipped.empty()) text += "，跳过 " + SkippedLinesList(skipped);
    // Only a positive fixedZone adds the UTC+8 clause; zero or a negative value adds nothing.
    if (fixedZone > 0) {
        text += "，其中 " + std::to_string(fixedZone) +
                " 个案例的出生地不明或没有时区，按东八区（UTC+8）读入";
    }
    return text;
}

std::string NoBirthdayCaseMessage(const std::vector<SkipNote>& skipped) {
    std::string text = "生日文件中没有可以导入的案例";
    if (!skipped.empty()) text += "，跳过 " + SkippedLinesList(skipped);
    return text + "！";
}

std::string BirthdaysExportedQuestion(int count, std::string_view folder) {
    return " " + std::to_string(count) + " 个案例生日文件已经导出到：" + std::string(folder) +
           "，要打开这个文件夹吗？";
}

std::string LossSummary(const std::vector<LossNote>& losses) {
    std::string text;
    for (const LossNote& note : losses) {
        text += std::to_string(note.cases.size()) + " 个案例的" + note.reason + "未能写入：";
        // Each case shows as name（id), taken from the pair's second and first members, up to
        // kLossNamesShown of them. 等 marks a note with more cases than were named, and every note
        // ends its own line.
        for (std::size_t i = 0; i < note.cases.size() && i < kLossNamesShown; ++i) {
            text += (i == 0 ? "" : "、") + note.cases[i].second + "（" +
                    std::to_string(note.cases[i].first) + "）";
        }
        text += note.cases.size() > kLossNamesShown ? "等\n" : "\n";
    }
    return text;
}

std::string DatabaseExportedQuestion(int count, std::string_view file) {
    return " " + std::to_string(count) + " 个案例已经保存为数据库文件：" + std::string(file) +
           "，要打开所在文件夹吗？";
}

std::string BackupDoneMessage(std::string_view folder) {
    return "成功备份，已保存到" + std::string(folder) + "目录下";
}

std::string ReorganisedMessage(int count) {
    return " " + std::to_string(count) + " 个案例已经整理出来！";
}

}  // namespace tavrel
