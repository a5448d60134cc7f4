#pragma once

#include <QDialog>

#include "places/city_editor.h"
#include "places/world_places.h"
#include "platform/ini_file.h"

class QComboBox;
class QLineEdit;

namespace tavrel {

// TFrmDiLi: edits the coordinates of a city of the place file, or after the provinces, under
// 世界地名, of a place of the world atlas found by the name typed into the city list. The file is
// written at once, all or nothing, when 修改 is confirmed and the fields pass their check.
class CityEditorDialog : public QDialog {
    Q_OBJECT

  public:
    // `placeFile` is dat/address.ini, kept open while the dialog lives.
    explicit CityEditorDialog(IniFile& placeFile, QWidget* parent = nullptr);

  private:
    bool WorldMode() const;
    // The atlas places whose names match the text typed into the city list.
    void ListWorldPlaces(const QString& text);
    const WorldPlace* ChosenWorldPlace() const;
    void ShowFields(const CityValueFields& fields);
    void ChooseProvince(int province);
    void ChooseCity();
    CityValueFields Fields() const;
    void Edit();

    IniFile& placeFile_;
    QComboBox* provinces_ = nullptr;
    QComboBox* cities_ = nullptr;
    QLineEdit* longitudeDegrees_ = nullptr;
    QLineEdit* longitudeMinutes_ = nullptr;
    QLineEdit* latitudeDegrees_ = nullptr;
    QLineEdit* latitudeMinutes_ = nullptr;
};

}  // namespace tavrel
