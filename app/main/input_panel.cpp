/*
 * Builds the narrow birth-entry panel: the year edit with its up-down, the date lists, calendar
 * and sex choices, zone list and note, province and city lists, coordinates, name and the command
 * buttons. place_ holds the chosen province, its cities, the city, the coordinates and the place
 * text. ChooseProvince, ChooseCity and ShowCoordinates keep place_ and the widgets in step.
 * FillRequest reads the widgets into a TChartRequest and ShowRequest writes one back. Each change
 * of date, calendar or zone rebuilds a request in UpdateZoneNote to show how the clock will be
 * read.
 */
#include "main/input_panel.h"
#include "qt/interface_script.h"
#include "qt/named_widget.h"
#include "qt/program_items.h"
#include "qt/qt_text.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "astronomy/zone_rules.h"
#include "chart/time_grid.h"
#include "main/cast_entry.h"
#include "places/place_pick.h"
#include "places/province_zones.h"
#include "places/time_zones.h"
#include "places/world_place_edits.h"
#include "qt/contrast.h"
#include "qt/dialog_seam.h"
#include "qt/up_down.h"

namespace tavrel {
namespace {

// A list without a caption of its own on the narrow panel: `caption` is what it is read as.
QComboBox* List(QWidget* parent, const char* name, std::string_view caption) {
    // Twenty-four visible items let the hour list show all its hours without scrolling.
    auto* box = Named(new QComboBox(parent), name);
    box->setAccessibleName(Q(caption));
    box->setMaxVisibleItems(24);
    return box;
}

void AddItems(QComboBox* box, const std::vector<std::string>& items) {
    for (const std::string& item : items) AddProgramItem(*box, item);
}

// A field with its caption above it, as the labelled edits of the panel.
QLineEdit* LabelledEdit(QWidget* parent, QVBoxLayout* layout, const char* name,
                        std::string_view caption, int maxLength, std::string_view text) {
    // As the label's buddy, the edit takes the focus when the label's shortcut is used.
    auto* label = new QLabel(Q(caption), parent);
    auto* edit = Named(new QLineEdit(Q(text), parent), name);
    edit->setMaxLength(maxLength);
    label->setBuddy(edit);
    layout->addWidget(label);
    layout->addWidget(edit);
    return edit;
}

QHBoxLayout* Row(QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    layout->addLayout(row);
    return row;
}

}  // namespace

// Blue stays unless its least contrast against any colour of the button's brush falls below
// kReadableContrast. In that case the palette's link colour is made readable on that ground. The
// result is a style-sheet fragment such as "color: #0000ff;".
QString StoredCaseMark(const QWidget& saveButton) {
    const QPalette& palette = saveButton.palette();
    const QList<QColor> ground = BrushColours(palette.brush(QPalette::Button));
    QColor mark(Qt::blue);
    if (LeastContrast(mark, ground) < kReadableContrast) {
        mark = ReadableOn(palette.color(QPalette::Link), ground);
    }
    return QStringLiteral("color: %1;").arg(mark.name());
}

InputPanel::InputPanel(std::string placeFile, QWidget* parent)
    : QWidget(parent), placeFile_(std::move(placeFile)) {
    setObjectName(QStringLiteral("Panel2"));
    // Its 本命盘 is told apart from the chart page's by the panel it stands in.
    setAccessibleName(Q("出生资料"));
    setFixedWidth(kInputPanelWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);

    auto* btoNew = Named(new QPushButton(Q("新建"), this), "BtoNew");
    layout->addWidget(btoNew);

    auto* yearRow = Row(layout);
    edtYear_ = Named(new QLineEdit(QStringLiteral("2004"), this), "EdtYear");
    edtYear_->setMaxLength(kYearCharacters);
    edtYear_->setAccessibleName(Q("年"));
    updYear_ = Named(new UpDown(0, kYearUpDownMax, this), "UpDyear");
    updYear_->NameButtons(Q("年"));
    // 2004 - kFirstYear = 404, matching the year text on show.
    updYear_->SetPosition(2004 - kFirstYear);
    auto* sbtoNow = Named(new QToolButton(this), "SbtoNow");
    sbtoNow->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    sbtoNow->setToolTip(Q("现在时间"));
    sbtoNow->setAccessibleName(sbtoNow->toolTip());
    yearRow->addWidget(edtYear_, 1);
    yearRow->addWidget(updYear_);
    yearRow->addWidget(sbtoNow);

    cboMonth_ = List(this, "cbom", "月");
    cboDay_ = List(this, "cbod", "日");
    cboHour_ = List(this, "cbos", "时");
    cboMinute_ = List(this, "cbomin", "分");
    for (QComboBox* box : {cboMonth_, cboDay_, cboHour_, cboMinute_}) layout->addWidget(box);

    auto* calendarRow = Row(layout);
    rdoSolar_ = Named(new QRadioButton(Q("公历"), this), "Rdogl");
    rdoLunar_ = Named(new QRadioButton(Q("农历"), this), "Rdonl");
    auto* calendarGroup = new QButtonGroup(this);
    calendarGroup->addButton(rdoSolar_);
    calendarGroup->addButton(rdoLunar_);
    // A new panel starts on a solar date, and at 667 on a male entry.
    rdoSolar_->setChecked(true);
    calendarRow->addWidget(rdoSolar_);
    calendarRow->addWidget(rdoLunar_);
    chkLeap_ = Named(new QCheckBox(Q("农历闰月"), this), "Chkrun");
    layout->addWidget(chkLeap_);

    cboZone_ = List(this, "Cboshiqu", "时区");
    cboZone_->setToolTip(Q(kTimeZoneHint));
    // A long list: the popup takes the width of its longest name, not the panel's.
    cboZone_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboZone_->setMinimumContentsLength(4);
    // The popup is at least as wide as one long zone name plus 40 px, while the closed box stays
    // narrow.
    cboZone_->view()->setMinimumWidth(cboZone_->fontMetrics().horizontalAdvance(
                                          QStringLiteral("America/Argentina/ComodRivadavia")) +
                                      40);
    lblZoneNote_ = Named(new QLabel(this), "LblZoneNote");
    lblZoneNote_->setWordWrap(true);
    cboProvince_ = List(this, "CboProv", "省份");
    layout->addWidget(cboZone_);
    layout->addWidget(lblZoneNote_);
    layout->addWidget(cboProvince_);
    auto* cityRow = Row(layout);
    auto* findCity = Named(new QToolButton(this), "SpeedButton1");
    findCity->setText(QStringLiteral(">"));
    findCity->setToolTip(Q("输入县市名"));
    findCity->setAccessibleName(findCity->toolTip());
    cboCity_ = List(this, "CboCity", "城市");
    cboCity_->setToolTip(Q("选择邻近城市"));
    cboCity_->setMinimumContentsLength(4);
    cityRow->addWidget(findCity);
    cityRow->addWidget(cboCity_, 1);

    // The longitude edit takes at most 7 characters and the latitude edit 6, starting at "120" and
    // "30".
    edtLongitude_ = LabelledEdit(this, layout, "ledtjing", "经度", 7, "120");
    edtLatitude_ = LabelledEdit(this, layout, "ledtwei", "纬度", 6, "30");

    auto* sexRow = Row(layout);
    rdoMale_ = Named(new QRadioButton(Q("男"), this), "Rdona");
    rdoFemale_ = Named(new QRadioButton(Q("女"), this), "Rdonv");
    auto* sexGroup = new QButtonGroup(this);
    sexGroup->addButton(rdoMale_);
    sexGroup->addButton(rdoFemale_);
    rdoMale_->setChecked(true);
    sexRow->addWidget(rdoMale_);
    sexRow->addWidget(rdoFemale_);

    edtName_ = LabelledEdit(this, layout, "EdtName", "姓名", kNameFieldCharacters, kDefaultName);

    auto* btoSave = Named(new QPushButton(Q("存新"), this), "BtoSave");
    auto* btnCast = Named(new QPushButton(Q("本命盘"), this), "Btnpai");
    auto* btnAnnual = Named(new QPushButton(Q("流年时间"), this), "BtnXian");
    auto* btnPair = Named(new QPushButton(Q("合盘第二人"), this), "BtnHePan");
    btnPair->setToolTip(Q("以面板上的出生资料为第二人，与盘面上的本命盘合盘"));
    // As the default button, 本命盘 answers the Enter key.
    btnCast->setDefault(true);
    layout->addSpacing(6);
    layout->addWidget(btoSave);
    layout->addWidget(btnCast);
    layout->addWidget(btnAnnual);
    layout->addWidget(btnPair);
    layout->addStretch(1);

    // The lists are filled before any connection is made, so filling them and setting the Beijing
    // zone fire no UpdateZoneNote. The note is worked out once at the end of the constructor.
    FillLists();

    connect(btoNew, &QPushButton::clicked, this, &InputPanel::NewCaseClicked);
    connect(btoSave, &QPushButton::clicked, this, &InputPanel::SaveClicked);
    connect(btnCast, &QPushButton::clicked, this, &InputPanel::CastClicked);
    connect(btnAnnual, &QPushButton::clicked, this, &InputPanel::AnnualTimeClicked);
    connect(btnPair, &QPushButton::clicked, this, &InputPanel::PairClicked);
    connect(sbtoNow, &QToolButton::clicked, this, &InputPanel::SetToNow);
    // The up-down writes the year; typing a year moves the up-down only at the next cast.
    connect(updYear_, &UpDown::Clicked, this,
            [this](int position) { edtYear_->setText(QString::number(position + kFirstYear)); });
    // A place the user picks brings its zone; a stored case keeps the zone it was saved with.
    connect(cboProvince_, &QComboBox::activated, this, [this](int index) {
        // restoring is false here, so choosing the custom province asks for a custom place through
        // CustomPlaceRequested.
        ChooseProvince(index, false);
        ShowPlaceZone(ProvinceZone(index));
    });
    connect(cboCity_, &QComboBox::activated, this, [this](int city) {
        // A city does not carry a zone of its own: the zone shown is the one its province gives.
        ChooseCity(city);
        ShowPlaceZone(ProvinceZone(place_.province));
    });
    connect(findCity, &QToolButton::clicked, this, &InputPanel::FindCityCommand);
    // The hour and minute take part because a named zone can change offset within a day, for
    // summer time or a repeated hour.
    for (QComboBox* box : {cboMonth_, cboDay_, cboHour_, cboMinute_, cboZone_}) {
        connect(box, &QComboBox::currentIndexChanged, this, &InputPanel::UpdateZoneNote);
    }
    connect(edtYear_, &QLineEdit::textChanged, this, &InputPanel::UpdateZoneNote);
    connect(rdoLunar_, &QRadioButton::toggled, this, &InputPanel::UpdateZoneNote);
    connect(chkLeap_, &QCheckBox::toggled, this, &InputPanel::UpdateZoneNote);
    UpdateZoneNote();
}

// When `tz` is empty or still not found, the fixed zone code is used, and a code of kTimeZoneCount
// or more falls back to kBeijingTimeZone. For example, zone 30 with an empty tz shows Beijing
// time.
void InputPanel::ShowZone(std::uint8_t zone, const std::string& tz) {
    // A name this system's database lacks stays on show, so that the cast says so rather than
    // quietly reading the clock on the fixed zone.
    if (!tz.empty() && FindProgramItem(*cboZone_, tz) < 0) cboZone_->addItem(Q(tz));
    const int named = tz.empty() ? -1 : FindProgramItem(*cboZone_, tz);
    cboZone_->setCurrentIndex(named >= 0 ? named : zone < kTimeZoneCount ? zone : kBeijingTimeZone);
}

// While the year text is not a number within 1600..2200, the note text is cleared and no request
// is built.
void InputPanel::UpdateZoneNote() {
    const std::optional<int> year = CheckYearText(edtYear_->text().toStdString());
    if (!year) {
        lblZoneNote_->clear();
        return;
    }
    TChartRequest request;
    FillRequest(request, *year);
    const EntryZoneNote note = NoteEntryZone(request, calendar_);
    lblZoneNote_->setText(Ui(Q(note.text)));
    lblZoneNote_->setToolTip(Ui(Q(note.detail)));
    lblZoneNote_->setAccessibleName(Q(note.detail));
    // Only a problem note is coloured; otherwise the style sheet is reset to the panel's own.
    lblZoneNote_->setStyleSheet(note.problem ? QStringLiteral("color: #b00020;") : QString());
}

void InputPanel::FillLists() {
    AddItems(cboMonth_, MonthItems());
    AddItems(cboDay_, DayItems());
    AddItems(cboHour_, HourItems());
    AddItems(cboMinute_, MinuteItems());
    AddItems(cboZone_, ZoneItems());
    cboZone_->setCurrentIndex(kBeijingTimeZone);
    // Province items follow PROVINCE_NAME in order, so a province's number is its item index.
    for (std::string_view province : PROVINCE_NAME) cboProvince_->addItem(PlaceShown(province));
}

// place_ is replaced wholesale, and the city list is rebuilt from it without reading the place
// file. setCurrentIndex emits no activated, so the province handler and its ChooseProvince do not
// run here.
void InputPanel::RestorePlace(const PlaceState& place) {
    place_ = place;
    cboProvince_->setCurrentIndex(place_.province);
    cboCity_->clear();
    for (const City& city : place_.cities) cboCity_->addItem(PlaceShown(city.name));
    // An empty city list leaves no city chosen (-1), not place_.city.
    cboCity_->setCurrentIndex(place_.cities.empty() ? -1 : place_.city);
    edtLongitude_->setText(Q(place_.coordinateTexts.longitude));
    edtLatitude_->setText(Q(place_.coordinateTexts.latitude));
    // A new entry reads its clock as the place on show does, history included.
    ShowPlaceZone(place_.province == kCustomProvince ? std::string_view(place_.customPlace.tz)
                                                     : ProvinceZone(place_.province));
}

// The province's cities are read from the place file on each call. An empty list ends the call
// there, so the city, coordinates and place text stay as they were. For the custom province the
// first item is only shown, not chosen through ChooseCity. It is asked for only when the user
// picked it, not while restoring.
void InputPanel::ChooseProvince(int province, bool restoring) {
    place_.province = province;
    const IniFile placeFile(placeFile_);
    place_.cities = ReadProvinceCities(placeFile, province);
    cboCity_->clear();
    for (const City& city : place_.cities) cboCity_->addItem(PlaceShown(city.name));
    if (place_.cities.empty()) return;
    cboCity_->setCurrentIndex(0);
    if (province == kCustomProvince) {
        if (!restoring) emit CustomPlaceRequested();
        return;
    }
    ChooseCity(0);
}

// Nothing happens for the custom province or above, or for a city outside the list, such as -1
// after the list was cleared.
void InputPanel::ChooseCity(int city) {
    if (place_.province >= kCustomProvince || city < 0 ||
        static_cast<std::size_t>(city) >= place_.cities.size()) {
        return;
    }
    place_.city = city;
    const City& chosen = place_.cities[static_cast<std::size_t>(city)];
    ShowCoordinates(chosen.longitude, chosen.latitude);
    // The place text follows the chosen city, so a caller that must keep another text sets it
    // after this call, as ShowRequest does.
    place_.placeText = CityPlaceText(place_.province, chosen.name);
}

void InputPanel::ApplyCustomPlace(const CustomPlace& place) {
    place_.customPlace = place;
    place_.placeText = place.name;
    ShowCoordinates(place.longitude, place.latitude);
    ShowPlaceZone(place.tz);
}

// An empty name, or one not in the list, leaves the zone on show as it was.
void InputPanel::ShowPlaceZone(std::string_view tz) {
    if (tz.empty()) return;
    const int named = FindProgramItem(*cboZone_, tz);
    if (named >= 0) cboZone_->setCurrentIndex(named);
}

void InputPanel::ShowCoordinates(float longitude, float latitude) {
    place_.longitude = longitude;
    place_.latitude = latitude;
    // The namespace-qualified call reaches the free ShowCoordinates rather than this member.
    // place_ keeps both the floats and the texts the edits show.
    place_.coordinateTexts = tavrel::ShowCoordinates(longitude, latitude);
    edtLongitude_->setText(Q(place_.coordinateTexts.longitude));
    edtLatitude_->setText(Q(place_.coordinateTexts.latitude));
}

void InputPanel::FindCityCommand() {
    const std::optional<QString> answer =
        Dialogs().InputText(this, Ui(Q(kFindCityCaption)), Ui(Q(kFindCityPrompt)), QString());
    // A cancelled dialog or an empty answer leaves the panel unchanged.
    if (!answer || answer->isEmpty()) return;
    // The province on show first, then every province, then the world atlas.
    const PlacePick pick =
        PickPlace(ReadPlaceList(IniFile(placeFile_)), place_.province, answer->toStdString());
    const WorldPlace* chosen = pick.world;
    if (!pick.candidates.empty()) {
        // A name several countries share alike: the user says which place is meant.
        QStringList items;
        for (const WorldPlace* candidate : pick.candidates) {
            items << Q(WorldPlaceDescription(*candidate, CurrentTextScript()));
        }
        const std::optional<int> row = Dialogs().ChooseItem(this, Ui(Q(kFindCityCaption)),
                                                            Ui(Q(kChooseWorldPlacePrompt)), items);
        if (!row || *row < 0) return;
        chosen = pick.candidates[static_cast<std::size_t>(*row)];
    } else if (pick.province < 0) {
        return;
    }
    if (chosen != nullptr) {
        cboProvince_->setCurrentIndex(kCustomProvince);
        // restoring is true so that no CustomPlaceRequested fires. The world place's coordinates
        // and zone are applied right after.
        ChooseProvince(kCustomProvince, true);
        const WorldPlace& world = *chosen;
        const WorldCoordinates at = WorldPlaceCoordinates(IniFile(placeFile_), world);
        ApplyCustomPlace(
            {WorldPlaceText(world), at.longitude, at.latitude, std::string(WorldPlaceZone(world))});
        return;
    }
    // The province is switched only when it differs, which rereads its city list before the city
    // index is set.
    if (pick.province != place_.province) {
        cboProvince_->setCurrentIndex(pick.province);
        ChooseProvince(pick.province, true);
    }
    cboCity_->setCurrentIndex(pick.city);
    ChooseCity(pick.city);
    ShowPlaceZone(ProvinceZone(place_.province));
}

// The year passes through the up-down first, so it is clamped. For example, 1500 sets position 0
// and the edit shows "1600". Month and day indices are the value less 1, while hour and minute are
// used as they are.
void InputPanel::SetDate(const TDateRec& date) {
    SetYearUpDown(date.year);
    edtYear_->setText(QString::number(updYear_->Position() + kFirstYear));
    cboMonth_->setCurrentIndex(date.month - 1);
    cboDay_->setCurrentIndex(date.day - 1);
    cboHour_->setCurrentIndex(date.hour);
    cboMinute_->setCurrentIndex(date.minute);
}

void InputPanel::SetToNow() {
    rdoSolar_->setChecked(true);
    chkLeap_->setChecked(false);
    const TDateRec date = PanelDateOfClock(LocalClockNow());
    SetDate(date);
    // PanelDateOfClock already keeps the year within range, so this text equals the one SetDate
    // wrote.
    edtYear_->setText(QString::number(date.year));
}

void InputPanel::ClearEntry() {
    SetToNow();
    SetMale(true);
    SetNameText(Q(kDefaultName));
    // Resetting the repeated hour also works out the zone note again.
    SetRepeatedHour(RepeatedHour::kUnchosen);
}

void InputPanel::ShowSolarMoment(const TDateRec& date, const QString& yearText) {
    SetDate(date);
    // The caller's year text replaces the one SetDate derived from the clamped up-down.
    edtYear_->setText(yearText);
    rdoSolar_->setChecked(true);
    chkLeap_->setChecked(false);
}

bool InputPanel::Male() const { return rdoMale_->isChecked(); }
void InputPanel::SetMale(bool male) { (male ? rdoMale_ : rdoFemale_)->setChecked(true); }

QString InputPanel::YearText() const { return edtYear_->text(); }
QString InputPanel::NameText() const { return edtName_->text(); }
void InputPanel::SetNameText(const QString& name) { edtName_->setText(name); }
void InputPanel::SetYearUpDown(int year) { updYear_->SetPosition(YearUpDownPosition(year)); }
void InputPanel::FocusYear() { edtYear_->setFocus(Qt::OtherFocusReason); }
QString InputPanel::LongitudeText() const { return edtLongitude_->text(); }
QString InputPanel::LatitudeText() const { return edtLatitude_->text(); }

// The year comes from the caller, already checked, not from the edit. A negative list index, when
// nothing is chosen, becomes zone 0. For a named zone the code is the nearest fixed zone to its
// standard offset at this clock, or code 8 when the clock does not fit. For example, a standard
// offset of -18000 s gives 17.
void InputPanel::FillRequest(TChartRequest& request, int year) const {
    request.year = static_cast<std::int16_t>(year);
    request.month = static_cast<std::int16_t>(cboMonth_->currentIndex() + 1);
    request.day = static_cast<std::int16_t>(cboDay_->currentIndex() + 1);
    request.hour = static_cast<std::int16_t>(cboHour_->currentIndex());
    request.minute = static_cast<std::int16_t>(cboMinute_->currentIndex());
    request.isLunar = rdoLunar_->isChecked() ? 1 : 0;
    request.isLeapMonth = chkLeap_->isChecked() ? 1 : 0;
    request.isMale = rdoMale_->isChecked() ? 1 : 0;
    request.name = edtName_->text().toStdString();
    request.provinceIndex = static_cast<std::int16_t>(cboProvince_->currentIndex());
    request.cityIndex = static_cast<std::int16_t>(cboCity_->currentIndex());
    const int zone = cboZone_->currentIndex();
    if (zone < kTimeZoneCount) {
        request.zone = static_cast<std::uint8_t>(std::max(zone, 0));
        request.tz.clear();
    } else {
        request.tz = ProgramText(*cboZone_);
        const TDateRec clock{request.year, request.month, request.day, request.hour,
                             request.minute};
        const TClockResolution r = ResolveClock(request.tz, clock, RepeatedHour::kStandard);
        request.zone = static_cast<std::uint8_t>(
            ZoneCodeOfOffset(r.fit == ClockFit::kFits ? r.applied.StandardSeconds() : 8 * 3600));
    }
    request.repeatedHour = repeated_;
    request.placeText = place_.placeText;
}

void InputPanel::SetRepeatedHour(RepeatedHour choice) {
    repeated_ = choice;
    UpdateZoneNote();
}

// repeated_ is set before ShowZone, because changing the zone index sends currentIndexChanged to
// UpdateZoneNote, which reads it. Years of 0 or less are shown one lower: 0 shows "-1" and -5
// shows "-6". Only isMale == 1 counts as male.
void InputPanel::ShowRequest(const TChartRequest& request) {
    rdoLunar_->setChecked(request.isLunar != 0);
    rdoSolar_->setChecked(request.isLunar == 0);
    chkLeap_->setChecked(request.isLeapMonth != 0);
    SetDate({request.year, request.month, request.day, request.hour, request.minute});
    edtYear_->setText(QString::number(request.year <= 0 ? request.year - 1 : request.year));
    repeated_ = request.repeatedHour;
    ShowZone(request.zone, request.tz);
    rdoMale_->setChecked(request.isMale == 1);
    rdoFemale_->setChecked(request.isMale != 1);
    edtName_->setText(QString::fromStdString(request.name));
    // A province index outside 0..kCustomProvince is shown as the custom province.
    const int province = request.provinceIndex >= 0 && request.provinceIndex <= kCustomProvince
                             ? request.provinceIndex
                             : kCustomProvince;
    cboProvince_->setCurrentIndex(province);
    ChooseProvince(province, true);
    const int city =
        request.cityIndex >= 0 && static_cast<std::size_t>(request.cityIndex) < place_.cities.size()
            ? request.cityIndex
            : 0;
    if (!place_.cities.empty()) {
        cboCity_->setCurrentIndex(city);
        ChooseCity(city);
    }
    // The stored place text and coordinates are set after ChooseCity, which would otherwise leave
    // the city's own text and coordinates in place of the saved ones.
    place_.placeText = request.placeText;
    ShowCoordinates(request.longitude, request.latitude);
}

// The year is the up-down's, not the edit's, so a year typed since the up-down last moved is not
// seen here.
TDateRec InputPanel::UpDownDate() const {
    return {static_cast<std::int16_t>(updYear_->Position() + kFirstYear),
            static_cast<std::int16_t>(cboMonth_->currentIndex() + 1),
            static_cast<std::int16_t>(cboDay_->currentIndex() + 1),
            static_cast<std::int16_t>(cboHour_->currentIndex()),
            static_cast<std::int16_t>(cboMinute_->currentIndex())};
}

}  // namespace tavrel
