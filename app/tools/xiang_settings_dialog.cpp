/*
 * Edits the aspect definitions kept in the settings file, one list entry at a time. Reload reads
 * them through ini_ into relate_ and fills the aspect list, and ShowItem copies the picked entry
 * into the name field, the two degree lists and the colour label, whose packed value lives in
 * colour_. SaveCommand and DeleteCommand change the file through ini_ and then call Reload, so the
 * list shows what is read back rather than relate_ as edited.
 */
#include "tools/xiang_settings_dialog.h"
#include "qt/interface_script.h"
#include "qt/qt_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

#include "chart/xiang_settings.h"
#include "platform/ini_file.h"
#include "platform/text_codec.h"
#include "qt/dialog_seam.h"
#include "qt/message_seam.h"
#include "qt/ui_font.h"

namespace tavrel {

namespace {

// Unpacks a colour stored with red in the low byte, green in the next and blue in the third, so
// 0x0000FF gives pure red; ChooseColour packs it back the same way.
QColor ColourOf(int windows) {
    return {windows & 0xFF, (windows >> 8) & 0xFF, (windows >> 16) & 0xFF};
}

// Item i reads as degree i, so a list's index is its value in degrees: 0 to last gives last + 1
// items, and ShowItem and SaveCommand use the index as the number.
QComboBox* DegreeList(QWidget* parent, const char* name, int last) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    for (int degree = 0; degree <= last; ++degree) list->addItem(QString::number(degree) + "度");
    list->setMaxVisibleItems(20);
    return list;
}

// TxtColor: a static text that reports clicks.
class ColourText final : public QLabel {
  public:
    ColourText(std::function<void()> clicked, QWidget* parent)
        : QLabel(QStringLiteral("线条颜色"), parent), clicked_(std::move(clicked)) {}

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Only a left-button release reports a click; other buttons do nothing here.
        if (event->button() == Qt::LeftButton) clicked_();
    }

  private:
    std::function<void()> clicked_;
};

}  // namespace

AspectSettingsDialog::AspectSettingsDialog(IniFile& ini, MUiFont& fonts, QWidget* parent)
    : QDialog(parent), ini_(ini) {
    setObjectName(QStringLiteral("FrmSetXiang"));
    setWindowTitle(QStringLiteral("相位设置"));
    // Controls are built before ScaleForm so it finds every child to scale, and Reload(-1) then
    // opens on the last list entry.
    BuildControls();
    fonts.ScaleForm(*this, {});
    Reload(-1);
}

void AspectSettingsDialog::BuildControls() {
    cboXiang_ = new QComboBox(this);
    cboXiang_->setObjectName(QStringLiteral("CboXiang"));
    cboXiang_->setMaxVisibleItems(20);
    cboXiang_->setAccessibleName(QStringLiteral("相位"));
    auto* remove = new QPushButton(QStringLiteral("删除"), this);
    remove->setObjectName(QStringLiteral("Button1"));
    edtXiang_ = new QLineEdit(this);
    edtXiang_->setObjectName(QStringLiteral("EdtXiang"));
    cboAngle_ = DegreeList(this, "CboAngle", 180);
    cboRange_ = DegreeList(this, "CboRange", 12);
    txtColor_ = new ColourText([this] { ChooseColour(); }, this);
    txtColor_->setObjectName(QStringLiteral("TxtColor"));
    txtColor_->setToolTip(QStringLiteral("点击选择颜色"));
    txtColor_->setCursor(Qt::PointingHandCursor);
    auto* save = new QPushButton(QStringLiteral("保存数据"), this);
    save->setObjectName(QStringLiteral("BitBtn1"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));

    auto* grid = new QGridLayout;
    grid->addWidget(cboXiang_, 0, 0, 1, 2);
    grid->addWidget(remove, 0, 2);
    // Rows 1 to 3 each hold a caption with its field as buddy; the colour label then takes row 4
    // across all three columns.
    int row = 1;
    for (const auto& [caption, field] : {std::pair<const char*, QWidget*>{"相位名", edtXiang_},
                                         {"角度", cboAngle_},
                                         {"宽容度", cboRange_}}) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, 1, 2);
        ++row;
    }
    grid->addWidget(txtColor_, 4, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // activated fires only on a user's pick, not on setCurrentIndex, so Reload and SaveCommand
    // call ShowItem themselves after selecting.
    connect(cboXiang_, &QComboBox::activated, this, &AspectSettingsDialog::ShowItem);
    connect(remove, &QPushButton::clicked, this, &AspectSettingsDialog::DeleteCommand);
    connect(save, &QPushButton::clicked, this, &AspectSettingsDialog::SaveCommand);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void AspectSettingsDialog::Reload(int index) {
    relate_ = LoadAspectDefinitions(ini_);
    cboXiang_->clear();
    for (const std::string& item : AspectListItems(relate_)) cboXiang_->addItem(Ui(Q(item)));
    // An index of -1 or past the end picks the last entry; with an empty list count - 1 is -1,
    // which clears the selection.
    const int chosen = index < 0 || index >= cboXiang_->count() ? cboXiang_->count() - 1 : index;
    cboXiang_->setCurrentIndex(chosen);
    ShowItem(chosen);
}

void AspectSettingsDialog::ShowItem(int index) {
    const TXiangItem item = AspectItemAt(relate_, index);
    edtXiang_->setText(Q(item.name));
    // The clamps keep the value inside the lists built by DegreeList, 0 to 180 and 0 to 12, so a
    // stored 200 shows as 180.
    cboAngle_->setCurrentIndex(std::clamp(item.angle, 0, 180));
    cboRange_->setCurrentIndex(std::clamp(item.orb, 0, 12));
    ShowColour(item.colour);
    if (IsNewAspectItem(relate_, index)) edtXiang_->setFocus(Qt::OtherFocusReason);
}

void AspectSettingsDialog::ShowColour(int colour) {
    colour_ = colour;
    QPalette text = txtColor_->palette();
    text.setColor(QPalette::WindowText, ColourOf(colour));
    txtColor_->setPalette(text);
}

void AspectSettingsDialog::ChooseColour() {
    if (const auto chosen = Dialogs().ChooseColour(this, ColourOf(colour_))) {
        // Packs the chosen colour back into the layout ColourOf reads; when the dialog returns
        // nothing, colour_ is kept.
        ShowColour(chosen->red() | (chosen->green() << 8) | (chosen->blue() << 16));
    }
}

void AspectSettingsDialog::SaveCommand() {
    const int index = cboXiang_->currentIndex();
    if (index < 0) return;
    const std::string name = edtXiang_->text().trimmed().toStdString();
    if (!IsAspectName(name)) {
        ShowNotice(this, kAspectNameMessage);
        return;
    }
    // Overwriting an existing entry needs a yes; the new-entry slot is saved without asking.
    if (!IsNewAspectItem(relate_, index) &&
        !AskYesNo(this, kReplaceAspectTitle, ReplaceAspectQuestion(relate_.items[index].name))) {
        return;
    }
    TXiangItem item{{}, cboAngle_->currentIndex(), cboRange_->currentIndex(), colour_};
    // item.name starts zeroed and at most kAspectNameBytes - 1 bytes are copied, so its last byte
    // stays zero.
    std::memcpy(item.name, name.data(), std::min(name.size(), kAspectNameBytes - 1));
    StoreAspect(relate_, index, item);
    // A failed write is reported but the dialog still reloads, so the list shows what reading the
    // section gives.
    if (!WriteAspectDefinitions(ini_, relate_)) {
        ShowError(this, ShownText("无法写入设置文件：") + ShownText::Typed(ini_.Path()));
    }
    Reload(-1);
    // Reloading selects the last entry, so the saved entry is found again by name and shown.
    const int saved = AspectItemNamed(relate_, name);
    cboXiang_->setCurrentIndex(saved);
    ShowItem(saved);
}

void AspectSettingsDialog::DeleteCommand() {
    const int index = cboXiang_->currentIndex();
    if (index < 0) return;
    if (IsNewAspectItem(relate_, index)) {
        ShowNotice(this, kDeleteNewAspectMessage);
        return;
    }
    if (!AskYesNo(this, kDeleteAspectTitle, DeleteAspectQuestion(relate_.items[index].name))) {
        return;
    }
    switch (DeleteAspectKey(ini_, index)) {
        case AspectDeletion::kDeleted:
            break;
        // A missing key returns without reloading; a failed write still reloads below.
        case AspectDeletion::kMissingKey:
            ShowNotice(this, kMissingAspectMessage);
            return;
        case AspectDeletion::kNotWritten:
            ShowError(this, ShownText("无法写入设置文件：") + ShownText::Typed(ini_.Path()));
            break;
    }
    Reload(-1);
}

}  // namespace tavrel
