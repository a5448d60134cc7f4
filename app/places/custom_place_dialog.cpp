/*
 * Edits the custom place through three text fields and a hidden zone. The fields start from the
 * caller's place and can be filled from a world atlas search, from the common place in the
 * settings file, or by hand. Both ways out go through Check, which runs CheckCustomPlace on the
 * fields and moves the focus to the field it rejects. OK then copies the checked place into the
 * caller's place and accepts, while 保存 writes the fields as the common place. zone_ is set only by
 * SetFields and cleared by any change to the three fields, so it survives only while they show a
 * chosen or restored place.
 */
#include "places/custom_place_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "places/coordinate_notation.h"
#include "places/place_lookup.h"
#include "places/world_place_edits.h"
#include "places/world_places.h"
#include "qt/message_seam.h"
#include "qt/qt_text.h"

namespace tavrel {

namespace {

// The name may fill the chart request's place text: 150 two-byte characters.
constexpr int kPlaceNameLength = 150;
// Enough to scroll through a common name's namesakes; the rest wait for a longer query.
constexpr std::size_t kBirthPlaceLimit = 50;
// The world list's height is fixed to this many text lines plus its frame.
constexpr int kWorldPlaceRows = 6;

// "美国纽约  New York City  America/New_York": the place text, the local name and the zone.
QString WorldPlaceItem(const WorldPlace& place) {
    return Q(WorldPlaceDescription(place, CurrentTextScript()));
}

}  // namespace

CustomPlaceDialog::CustomPlaceDialog(CustomPlace& place, IniFile& settings,
                                     std::string placeFilePath, QWidget* parent)
    : QDialog(parent), place_(place), settings_(settings), placeFile_(std::move(placeFilePath)) {
    setObjectName(QStringLiteral("TFrmCustomAddress"));
    setWindowTitle(QStringLiteral("自定义地点、经纬度"));

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("EdtAddress"));
    // Its label stands before the row of the field and its button, so it names neither.
    name_->setAccessibleName(QStringLiteral("地名"));
    name_->setMaxLength(kPlaceNameLength);
    // Room for sixteen wide characters, though up to kPlaceNameLength can be typed.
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

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("EdtFindPlace"));
    search_->setAccessibleName(QStringLiteral("查找世界地名"));
    search_->setPlaceholderText(QStringLiteral("中文或外文地名，如 纽约、New York"));
    worldPlaces_ = new QListWidget(this);
    worldPlaces_->setObjectName(QStringLiteral("LstWorldPlaces"));
    worldPlaces_->setAccessibleName(QStringLiteral("世界地名"));
    worldPlaces_->setFixedHeight(worldPlaces_->fontMetrics().height() * kWorldPlaceRows +
                                 2 * worldPlaces_->frameWidth());
    // Wide enough for a row's names and zone, so that the zone is not cut.
    worldPlaces_->setMinimumWidth(worldPlaces_->fontMetrics().horizontalAdvance(
        QStringLiteral("美国圣安东尼奥 San Antonio America/Argentina/Buenos_Aires")));

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(name_);
    nameRow->addWidget(restore);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("查找"), search_);
    fields->addRow(worldPlaces_);
    fields->addRow(QStringLiteral("地名"), nameRow);
    fields->addRow(QStringLiteral("经度"), longitude_);
    fields->addRow(QStringLiteral("纬度"), latitude_);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    // Enter in a line edit presses the default button, so it runs Confirm.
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
    // Rejecting leaves the caller's place untouched.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, [this] { SaveCommonPlace(); });
    connect(restore, &QToolButton::clicked, this, [this] { RestoreCommonPlace(); });
    // Each change of the query rebuilds the list from scratch.
    connect(search_, &QLineEdit::textChanged, this, &CustomPlaceDialog::ListWorldPlaces);
    // Clearing the list in ListWorldPlaces moves the row to -1, which ChooseWorldPlace ignores
    // because item(-1) is null.
    connect(worldPlaces_, &QListWidget::currentRowChanged, this,
            &CustomPlaceDialog::ChooseWorldPlace);
    // A click on the current item again brings the place back after the fields were edited.
    connect(worldPlaces_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ChooseWorldPlace(worldPlaces_->row(item)); });
    // Enter in the search takes its best match; the default button then closes with it.
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        // If row 0 is already current, no row change fires, so fields edited by hand after
        // choosing it stay as they are.
        if (worldPlaces_->count() > 0) worldPlaces_->setCurrentRow(0);
    });
    // A field changed by hand no longer shows the chosen place, so its zone goes.
    for (QLineEdit* field : {name_, longitude_, latitude_}) {
        connect(field, &QLineEdit::textChanged, this, [this] { zone_.clear(); });
    }

    // Starts from the caller's custom place, with its zone.
    SetFields(CustomPlaceTexts(place_));
}

CommonPlaceTexts CustomPlaceDialog::Fields() const {
    return {name_->text().toStdString(), longitude_->text().toStdString(),
            latitude_->text().toStdString(), zone_};
}

void CustomPlaceDialog::SetFields(const CommonPlaceTexts& texts) {
    name_->setText(QString::fromStdString(texts.name));
    longitude_->setText(QString::fromStdString(texts.longitude));
    latitude_->setText(QString::fromStdString(texts.latitude));
    // Set after the three texts: each setText fires textChanged, which clears zone_. Set first,
    // the zone would always be lost.
    zone_ = texts.tz;
}

// check is filled even on a refusal. Callers read check.place only after true.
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
        // No field to blame: the focus stays where it was.
        case CustomPlaceField::kNone:
            break;
    }
    return false;
}

void CustomPlaceDialog::Confirm() {
    CustomPlaceCheck check;
    if (!Check(check)) return;
    // The only place the caller's place changes.
    place_ = check.place;
    accept();
}

void CustomPlaceDialog::SaveCommonPlace() {
    CustomPlaceCheck check;
    if (!Check(check)) return;
    // The fields are written as texts, zone included, rather than check.place. The check only
    // ensures that a saved common place would pass OK.
    if (WriteCommonPlace(settings_, Fields())) {
        ShowNotice(this, kCommonPlaceSavedMessage);
    } else {
        ShowError(this, ShownText("无法写入文件：") + ShownText::Typed(settings_.Path()));
    }
}

void CustomPlaceDialog::RestoreCommonPlace() {
    CommonPlaceTexts texts;
    // False when the settings file holds no common place; the fields are then left as they are.
    if (ReadCommonPlace(settings_, texts)) {
        SetFields(texts);
    } else {
        ShowNotice(this, kNoCommonPlaceMessage);
    }
}

void CustomPlaceDialog::ListWorldPlaces(const QString& query) {
    worldPlaces_->clear();
    const std::span<const WorldPlace> all = WorldPlaces();
    // "伦敦,加拿大" keeps to that country, as --place does; a query that cannot be read lists none.
    PlaceQuery read;
    // ReadPlaceQuery returns an error text, empty on success. Any error leaves the list empty,
    // since it was already cleared.
    if (!ReadPlaceQuery(query.toStdString(), {}, read).empty()) return;
    for (const WorldPlace* place : FindWorldPlaces(read.name, kBirthPlaceLimit, read.country)) {
        auto* item = new QListWidgetItem(WorldPlaceItem(*place), worldPlaces_);
        // The row's data is the place's offset in the WorldPlaces span, read back by
        // ChooseWorldPlace.
        item->setData(Qt::UserRole, static_cast<qlonglong>(place - all.data()));
    }
}

void CustomPlaceDialog::ChooseWorldPlace(int row) {
    const QListWidgetItem* item = worldPlaces_->item(row);
    // Null for row -1 or a row past the end.
    if (item == nullptr) return;
    const WorldPlace& place =
        WorldPlaces()[static_cast<std::size_t>(item->data(Qt::UserRole).toLongLong())];
    // Read through placeFile_, so this row gets the coordinates the city editor writes for the
    // same atlas place.
    const WorldCoordinates at = WorldPlaceCoordinates(placeFile_, place);
    // Coordinates are turned back into the text notation the fields hold and CheckCustomPlace
    // reads.
    SetFields({WorldPlaceText(place), WriteCustomCoordinate(at.longitude),
               WriteCustomCoordinate(at.latitude), std::string(WorldPlaceZone(place))});
}

}  // namespace tavrel
