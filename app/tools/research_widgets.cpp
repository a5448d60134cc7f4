/*
 * Builds small parts for the research window: push buttons with control names, captions tied to
 * the field they label, and a chooser for a save file name. The save dialog and the question about
 * replacing a file come from the dialog and message seams.
 */
#include "tools/research_widgets.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <filesystem>

#include "qt/dialog_seam.h"
#include "qt/message_seam.h"
#include "qt/named_widget.h"
#include "qt/qt_text.h"

namespace tavrel {

QPushButton* NamedButton(QWidget* parent, const char* name, const char* text) {
    return Named(new QPushButton(QString::fromUtf8(text), parent), name);
}

QLabel* BuddyCaption(QWidget* parent, const char* text, QWidget* buddy) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    // The caption text also becomes the buddy's accessible name.
    buddy->setAccessibleName(QString::fromUtf8(text));
    return label;
}

std::optional<std::string> ChooseSaveName(QWidget* parent, const char* title,
                                          const QStringList& filters,
                                          const std::vector<std::string_view>& extensions) {
    const std::optional<FileChoice> choice =
        Dialogs().SaveFile(parent, QString::fromUtf8(title), filters);
    if (!choice || choice->path.isEmpty()) return std::nullopt;
    // The dialog's filter index picks the extension and is clamped into the list, so -1 falls on
    // the first extension. With extensions {".csv", ".png"}, index 1 and the path "grid", the name
    // becomes "grid.png".
    const auto filter = static_cast<std::size_t>(
        std::clamp(choice->filterIndex, 0, static_cast<int>(extensions.size()) - 1));
    std::string name = choice->path.toStdString();
    if (!choice->path.endsWith(Q(extensions[filter]), Qt::CaseInsensitive)) {
        name += extensions[filter];
    }
    // This overload of exists does not throw. When the check fails it returns false, so the name
    // is returned without asking.
    std::error_code error;
    if (std::filesystem::exists(name, error) &&
        !AskYesNo(parent, title, ShownText::Typed(name) + " 已存在，要替换它吗？")) {
        return std::nullopt;
    }
    return name;
}

}  // namespace tavrel
