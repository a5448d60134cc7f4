#pragma once

#include <QWidget>
#include <string>

#include "astronomy/time_scales.h"
#include "calendar/lunar_calendar.h"
#include "chart/chart_request.h"
#include "places/place_settings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tavrel {

class UpDown;

// The style sheet of the save button while it reads 存旧: blue marks a stored case, or where blue
// does not read on the skin's button, the palette's link colour made readable.
QString StoredCaseMark(const QWidget& saveButton);

// The width of the panel before font scaling.
inline constexpr int kInputPanelWidth = 120;

// Panel2, the birth-entry panel on the right of the main window: date, calendar, zone, place,
// sex and name, and the buttons of the case and the casts. It holds what is typed; the checks
// and the cast are the window's.
class InputPanel : public QWidget {
    Q_OBJECT

  public:
    // `placeFile` is dat/address.ini.
    explicit InputPanel(std::string placeFile, QWidget* parent = nullptr);

    // The place controls as the saved settings restore them (no dialog).
    void RestorePlace(const PlaceState& place);
    // The date and time fields; the year through its up-down.
    void SetDate(const TDateRec& date);
    // 现在时间: 公历, no leap month, the clock's date and time.
    void SetToNow();
    // 新建: the entry of a new person as the program starts it: the present moment, the default
    // name and sex; the place of the last cast stays.
    void ClearEntry();
    // A moment of the calendar or the pillar search: 公历, no leap month, the date with the
    // year as the tool typed it.
    void ShowSolarMoment(const TDateRec& date, const QString& yearText);
    bool Male() const;
    void SetMale(bool male);
    // After the custom-place dialog closed with OK: its place becomes the place on show.
    void ApplyCustomPlace(const CustomPlace& place);
    const CustomPlace& Custom() const { return place_.customPlace; }

    QString YearText() const;
    QString NameText() const;
    void SetNameText(const QString& name);
    void SetYearUpDown(int year);
    void FocusYear();
    QString LongitudeText() const;
    QString LatitudeText() const;
    // Fills the request's date, calendar, sex, zone, name, the place indexes and the place text
    // (year and coordinates are checked by the window first).
    void FillRequest(TChartRequest& request, int year) const;
    // A stored case's entry on the controls: date, calendar, zone, sex, name, then its province
    // and city (the first city when its index is beyond the list, no dialog for 未知地), and
    // finally its own place text and coordinates over the city's.
    void ShowRequest(const TChartRequest& request);
    // Which reading of a repeated clock hour the entry means; kept with the entry on show.
    void SetRepeatedHour(RepeatedHour choice);
    // The year of the up-down (position + 1600) and the lists' date, for the calendar window.
    TDateRec UpDownDate() const;

  signals:
    void NewCaseClicked();
    void SaveClicked();
    void CastClicked();
    void AnnualTimeClicked();
    // The entry is the second person of a pair chart with the chart on show.
    void PairClicked();
    // 未知地 was chosen: the lead's custom-place dialog opens and answers with ApplyCustomPlace.
    void CustomPlaceRequested();

  private:
    void FillLists();
    void ChooseProvince(int province, bool restoring);
    void ChooseCity(int city);
    void ShowCoordinates(float longitude, float latitude);
    void FindCityCommand();
    // The zone list's choice: a fixed zone code, or a named zone.
    void ShowZone(std::uint8_t zone, const std::string& tz);
    // A named zone a chosen place brings; nothing for a place without one.
    void ShowPlaceZone(std::string_view tz);
    // The note under the zone list, again after every change of the date, the time or the zone.
    void UpdateZoneNote();

    std::string placeFile_;
    PlaceState place_;

    QLineEdit* edtYear_;
    UpDown* updYear_;
    QComboBox* cboMonth_;
    QComboBox* cboDay_;
    QComboBox* cboHour_;
    QComboBox* cboMinute_;
    QRadioButton* rdoSolar_;
    QRadioButton* rdoLunar_;
    QCheckBox* chkLeap_;
    QComboBox* cboZone_;
    QLabel* lblZoneNote_;
    MYiDateEx calendar_;
    RepeatedHour repeated_ = RepeatedHour::kUnchosen;
    QComboBox* cboProvince_;
    QComboBox* cboCity_;
    QLineEdit* edtLongitude_;
    QLineEdit* edtLatitude_;
    QRadioButton* rdoMale_;
    QRadioButton* rdoFemale_;
    QLineEdit* edtName_;
};

}  // namespace tavrel
