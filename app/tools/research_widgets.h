#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QPushButton;
class QWidget;

namespace tavrel {

// Spreadsheet programs take a CSV file for UTF-8 only with the byte order mark.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// A push button with its control name, as the research window's parts make them.
QPushButton* NamedButton(QWidget* parent, const char* name, const char* text);

// The caption of `buddy`, whose accessible name it becomes.
QLabel* BuddyCaption(QWidget* parent, const char* text, QWidget* buddy);

// A file name chosen in the save dialog, with the chosen filter's extension appended unless it
// already ends so; a file of that name is replaced only when the user says so.
std::optional<std::string> ChooseSaveName(QWidget* parent, const char* title,
                                          const QStringList& filters,
                                          const std::vector<std::string_view>& extensions);

}  // namespace tavrel
