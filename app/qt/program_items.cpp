#include "qt/program_items.h"

#include <QComboBox>

#include "platform/text_script.h"
#include "qt/interface_script.h"
#include "qt/qt_text.h"

namespace tavrel {

namespace {

// Apart from Qt::UserRole, which some boxes use for their own values.
constexpr int kProgramTextRole = Qt::UserRole + 1;

}  // namespace

void AddProgramItem(QComboBox& box, std::string_view text) {
    box.addItem(Ui(Q(text)));
    box.setItemData(box.count() - 1, Q(text), kProgramTextRole);
}

std::string ProgramText(const QComboBox& box) {
    // An editable box may hold a text the user typed over the chosen item.
    const QVariant written = box.currentData(kProgramTextRole);
    const bool chosen = written.isValid() && box.currentText() == box.itemText(box.currentIndex());
    return (chosen ? written.toString() : box.currentText()).toStdString();
}

void AddPlaceItem(QComboBox& box, std::string_view name) {
    box.addItem(PlaceShown(name));
    box.setItemData(box.count() - 1, Q(name), kProgramTextRole);
}

QString PlaceShown(std::string_view name) { return Q(NameInScript(name, CurrentTextScript())); }

int FindProgramItem(const QComboBox& box, std::string_view text) {
    const int found = box.findData(Q(text), kProgramTextRole);
    return found >= 0 ? found : box.findText(Q(text));
}

}  // namespace tavrel
