/*
 * Lets the user correct the longitude and latitude stored for a place. The province combo fills
 * the city combo from that province's section of the place file. Its extra last entry instead
 * turns the city combo into a search over the world atlas. Choosing a city reads its stored values
 * into the four fields through ShowFields. Edit asks for confirmation, checks the fields with
 * CheckCityEdit, and writes either the city value or the world place value back to the same open
 * file. World items carry their atlas index as item data, which ChosenWorldPlace turns back into a
 * place.
 */
#include "places/city_editor_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "places/province_names.h"
#include "places/world_place_edits.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"
#include "qt/program_items.h"
#include "qt/qt_text.h"

namespace tavrel {

namespace {

// Matches listed in the city list while a world place is searched.
constexpr std::size_t kEditorPlaceLimit = 30;

// `caption` names the coordinate and the unit, as the labels around the field show them.
QLineEdit* Field(const char* name, const QString& caption, int length, QWidget* parent) {
    // The width is six digit advances plus 12 pixels, whatever the maximum length, so a
    // 4-character degree field is as wide as a 2-character minute field.
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(caption);
    field->setMaxLength(length);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 6 + 12);
    return field;
}

}  // namespace

CityEditorDialog::CityEditorDialog(IniFile& placeFile, QWidget* parent)
    : QDialog(parent), placeFile_(placeFile) {
    setObjectName(QStringLiteral("TFrmDiLi"));
    setWindowTitle(QStringLiteral("经纬度修改"));

    provinces_ = new QComboBox(this);
    provinces_->setObjectName(QStringLiteral("CboSheng"));
    // Items 0 to kPlaceFileProvinceCount-1 are the provinces in order, so a combo index is also
    // the province number passed to ReadSection and to the write calls. The world entry comes
    // last, at index kPlaceFileProvinceCount, which WorldMode tests.
    for (int province = 0; province < kPlaceFileProvinceCount; ++province) {
        provinces_->addItem(PlaceShown(ProvinceName(province)));
    }
    provinces_->addItem(Ui(Q(kWorldPlaceSection)));
    // One more than the provinces, so the whole list, world entry included, shows without
    // scrolling.
    provinces_->setMaxVisibleItems(kPlaceFileProvinceCount + 1);
    cities_ = new QComboBox(this);
    cities_->setObjectName(QStringLiteral("CboShi"));
    cities_->setMinimumContentsLength(8);
    // Degree fields take a sign besides their digits, so every value the check accepts fits.
    longitudeDegrees_ = Field("LedtJingDu", QStringLiteral("经度（度）"), 4, this);
    // Stays shown only if the first province has no cities, since ChooseProvince(0) fills the
    // fields only when its list is not empty.
    longitudeDegrees_->setText(QStringLiteral("120"));
    longitudeMinutes_ = Field("LedtJingFen", QStringLiteral("经度（分）"), 2, this);
    latitudeDegrees_ = Field("LedtWeiDu", QStringLiteral("纬度（度）"), 3, this);
    latitudeMinutes_ = Field("LedtWeiFen", QStringLiteral("纬度（分）"), 2, this);
    auto* edit = new QPushButton(QStringLiteral("修改"), this);
    edit->setObjectName(QStringLiteral("BtoEdit"));

    auto* grid = new QGridLayout;
    auto* provinceLabel = new QLabel(QStringLiteral("省份"), this);
    provinceLabel->setBuddy(provinces_);
    auto* cityLabel = new QLabel(QStringLiteral("城市"), this);
    cityLabel->setBuddy(cities_);
    grid->addWidget(provinceLabel, 0, 0);
    grid->addWidget(provinces_, 0, 1, 1, 4);
    grid->addWidget(cityLabel, 1, 0);
    grid->addWidget(cities_, 1, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("经度"), this), 2, 0);
    grid->addWidget(longitudeDegrees_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("度"), this), 2, 2);
    grid->addWidget(longitudeMinutes_, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("分"), this), 2, 4);
    grid->addWidget(new QLabel(QStringLiteral("纬度"), this), 3, 0);
    grid->addWidget(latitudeDegrees_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("度"), this), 3, 2);
    grid->addWidget(latitudeMinutes_, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("分"), this), 3, 4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(edit, 0, Qt::AlignRight);

    // activated fires only for the user's choices, not for the setCurrentIndex calls below, so
    // these handlers are not re-entered from ChooseProvince.
    connect(provinces_, &QComboBox::activated, this, [this](int index) { ChooseProvince(index); });
    connect(cities_, &QComboBox::activated, this, [this] { ChooseCity(); });
    connect(edit, &QPushButton::clicked, this, [this] { Edit(); });

    // Fills the list for the first province and shows its first city's values, as if the user had
    // chosen it.
    ChooseProvince(0);
}

bool CityEditorDialog::WorldMode() const {
    return provinces_->currentIndex() == kPlaceFileProvinceCount;
}

void CityEditorDialog::ListWorldPlaces(const QString& text) {
    // Clearing and refilling emit no signals while the user is still typing the query.
    const QSignalBlocker quiet(cities_);
    cities_->clear();
    const std::span<const WorldPlace> all = WorldPlaces();
    // Lists at most kEditorPlaceLimit matches. Each item's data is the place's offset within the
    // WorldPlaces span; for example, a match at all.data()+42 stores 42, and ChosenWorldPlace
    // indexes the same span with it.
    for (const WorldPlace* place : FindWorldPlaces(text.toStdString(), kEditorPlaceLimit)) {
        cities_->addItem(
            Q(WorldPlaceText(*place, CurrentTextScript()) + "  " + std::string(place->name)),
            static_cast<qlonglong>(place - all.data()));
    }
    // No match is chosen, so ChosenWorldPlace gives null until the user picks one. The typed text
    // is set again so the search field keeps it.
    cities_->setCurrentIndex(-1);
    cities_->setEditText(text);
}

const WorldPlace* CityEditorDialog::ChosenWorldPlace() const {
    // Null in province mode, while no match is chosen, or when the current item carries no data.
    if (!WorldMode() || cities_->currentIndex() < 0) return nullptr;
    const QVariant index = cities_->currentData();
    if (!index.isValid()) return nullptr;
    return &WorldPlaces()[static_cast<std::size_t>(index.toLongLong())];
}

void CityEditorDialog::ShowFields(const CityValueFields& fields) {
    longitudeDegrees_->setText(QString::fromStdString(fields.longitudeDegrees));
    longitudeMinutes_->setText(QString::fromStdString(fields.longitudeMinutes));
    latitudeDegrees_->setText(QString::fromStdString(fields.latitudeDegrees));
    latitudeMinutes_->setText(QString::fromStdString(fields.latitudeMinutes));
}

void CityEditorDialog::ChooseProvince(int province) {
    // The world's places are too many for a list: the city list becomes a search.
    cities_->setEditable(province == kPlaceFileProvinceCount);
    cities_->clear();
    if (province == kPlaceFileProvinceCount) {
        cities_->lineEdit()->setPlaceholderText(Ui("输入地名查找"));
        // UniqueConnection keeps repeated visits to the world entry from connecting the search
        // handler more than once.
        connect(cities_->lineEdit(), &QLineEdit::textEdited, this,
                &CityEditorDialog::ListWorldPlaces, Qt::UniqueConnection);
        // The fields keep the last shown values until a match is chosen.
        return;
    }
    // Each key of the province's section becomes one item. An empty section leaves both the list
    // and the fields unchanged.
    for (const std::string& city : placeFile_.ReadSection(ProvinceName(province))) {
        AddPlaceItem(*cities_, city);
    }
    if (cities_->count() > 0) {
        cities_->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the first city's values are shown by this
        // direct call.
        ChooseCity();
    }
}

void CityEditorDialog::ChooseCity() {
    if (WorldMode()) {
        if (const WorldPlace* place = ChosenWorldPlace()) {
            ShowFields(ReadWorldPlaceFields(placeFile_, *place));
        }
        return;
    }
    // The combo index doubles as the province number for the read.
    ShowFields(ReadCityValueFields(placeFile_, provinces_->currentIndex(), ProgramText(*cities_)));
}

CityValueFields CityEditorDialog::Fields() const {
    return {longitudeDegrees_->text().toStdString(), longitudeMinutes_->text().toStdString(),
            latitudeDegrees_->text().toStdString(), latitudeMinutes_->text().toStdString()};
}

void CityEditorDialog::Edit() {
    // Nothing happens with no item chosen, so a world query that matches nothing cannot be
    // written.
    if (cities_->currentIndex() < 0) return;
    const WorldPlace* place = ChosenWorldPlace();
    const int province = provinces_->currentIndex();
    const std::string city = ProgramText(*cities_);
    // A chosen world place takes precedence. Otherwise the province index and the city text name
    // the place file's entry.
    const std::string question =
        place != nullptr ? WorldPlaceEditQuestion(*place) : CityEditQuestion(province, city);
    // The question comes before the check, so invalid fields are reported only after the user
    // confirms.
    if (!AskYesNo(this, kCityEditCaption, question)) return;
    const CityEditCheck check = CheckCityEdit(Fields());
    if (!check.ok) {
        ShowMessage(this, kCityEditErrorCaption, check.message, MessageIcon::kWarning);
        return;
    }
    // The same checked value goes to either writer. A false result reports the place file's path.
    const bool written = place != nullptr ? WriteWorldPlaceValue(placeFile_, *place, check.value)
                                          : WriteCityValue(placeFile_, province, city, check.value);
    if (written) {
        ShowNotice(this, kCityEditDoneMessage);
    } else {
        ShowError(this, ShownText("无法写入文件：") + ShownText::Typed(placeFile_.Path()));
    }
}

}  // namespace tavrel
