#pragma once

#include <QString>
#include <string>
#include <string_view>

class QComboBox;

namespace tavrel {

// The items the program puts into a list box (an hour, a zone, a condition's words) are shown
// in the interface's script; what the program reads back is the item's own simplified text,
// kept with it, so the choice means the same whatever script shows it.
void AddProgramItem(QComboBox& box, std::string_view text);
// The chosen item's text as the program wrote it; for an item the user typed, as typed.
std::string ProgramText(const QComboBox& box);
// The index of the item the program wrote as `text`, or -1.
int FindProgramItem(const QComboBox& box, std::string_view text);
// A place of the atlas in a list box, shown by PlaceShown and read back by ProgramText as the
// atlas writes it.
void AddPlaceItem(QComboBox& box, std::string_view name);
// A place's name from the atlas (a province, a city) in the interface's script: a proper name,
// converted by its characters alone, never by the words of the program's texts.
QString PlaceShown(std::string_view name);

}  // namespace tavrel
