#include "places/custom_place_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "qt/message_seam.h"

namespace tavrel {

namespace {

// The name may fill the chart request's place text: 150 two-byte characters.
constexpr int kPlaceNameLength = 150;

}  // namespace

CustomPlaceDialog::CustomPlaceDialog(CustomPlace& place, IniFile& settings, QWidget* parent)
    : QDialog(parent), place_(place), settings_(settings) {
    setObjectName(QStringLiteral("TFrmCustomAddress"));
    setWindowTitle(QStringLiteral("自定义地点、经纬度"));

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("EdtAddress"));
    // Its label stands before the row of the field and its button, so it names neither.
    name_->setAccessibleName(QStringLiteral("地名"));
    name_->setMaxLength(kPlaceNameLength);
    name_->setMinimumWidth(name_->fontMetrics().horizontalAdvance(QStringLiteral("国")) * 16);
    longitude_ = new QLineEdit(this);
    longitude_->setObjectName(QStringLiteral("EdtLong"));
    latitude_ = new QLineEdit(this);
    latitude_->setObjectName(QStringLiteral("EdtLat"));
    auto* restore = new QToolButton(this);
    restore->setObjectName(QStringLiteral("BtoCommonly"));
    restore->setText(QStringLiteral(">"));
    restore->setToolTip(QStringLiteral("恢复常用地"));
    restore->setAccessibleName(restore->toolTip());

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(name_);
    nameRow->addWidget(restore);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("地名"), nameRow);
    fields->addRow(QStringLiteral("经度"), longitude_);
    fields->addRow(QStringLiteral("纬度"), latitude_);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    auto* save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("Button1"));
    save->setToolTip(QStringLiteral("保存为常用地"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, [this] { SaveCommonPlace(); });
    connect(restore, &QToolButton::clicked, this, [this] { RestoreCommonPlace(); });

    SetFields(CustomPlaceTexts(place_));
}

CommonPlaceTexts CustomPlaceDialog::Fields() const {
    return {name_->text().toStdString(), longitude_->text().toStdString(),
            latitude_->text().toStdString()};
}

void CustomPlaceDialog::SetFields(const CommonPlaceTexts& texts) {
    name_->setText(QString::fromStdString(texts.name));
    longitude_->setText(QString::fromStdString(texts.longitude));
    latitude_->setText(QString::fromStdString(texts.latitude));
}

bool CustomPlaceDialog::Check(CustomPlaceCheck& check) {
    check = CheckCustomPlace(Fields());
    if (check.ok) return true;
    ShowNotice(this, check.message);
    switch (check.focus) {
        case CustomPlaceField::kName:
            name_->setFocus();
            break;
        case CustomPlaceField::kLongitude:
            longitude_->setFocus();
            break;
        case CustomPlaceField::kLatitude:
            latitude_->setFocus();
            break;
        case CustomPlaceField::kNone:
            break;
    }
    return false;
}

void CustomPlaceDialog::Confirm() {
    CustomPlaceCheck check;
    if (!Check(check)) return;
    place_ = check.place;
    accept();
}

void CustomPlaceDialog::SaveCommonPlace() {
    CustomPlaceCheck check;
    if (!Check(check)) return;
    if (WriteCommonPlace(settings_, Fields())) {
        ShowNotice(this, kCommonPlaceSavedMessage);
    } else {
        ShowError(this, "无法写入文件：" + settings_.Path());
    }
}

void CustomPlaceDialog::RestoreCommonPlace() {
    CommonPlaceTexts texts;
    if (ReadCommonPlace(settings_, texts)) {
        SetFields(texts);
    } else {
        ShowNotice(this, kNoCommonPlaceMessage);
    }
}

}  // namespace tavrel
