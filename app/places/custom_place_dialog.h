#pragma once

#include <QDialog>
#include <string>

#include "places/custom_place.h"
#include "platform/ini_file.h"

class QLineEdit;
class QListWidget;

namespace tavrel {

// TFrmCustomAddress: the place typed in by hand (province 未知地) and the one common place kept
// in the settings file. OK checks the fields and makes them the custom place; 保存 keeps them as
// the common place; ">" brings the common place back into the fields. The search field lists
// the world atlas's places by name; choosing one fills the fields and gives the place its zone
// (CustomPlace::tz), which an edit of the fields takes away again.
class CustomPlaceDialog : public QDialog {
    Q_OBJECT

  public:
    // `place` is the program's custom place, changed only by OK; `settings` is the open
    // dat/tavrelinit.ini of the main window. Both must outlive the dialog. The place file
    // (dat/address.ini) gives the world places the coordinates the user corrected.
    CustomPlaceDialog(CustomPlace& place, IniFile& settings, std::string placeFilePath,
                      QWidget* parent = nullptr);

  private:
    CommonPlaceTexts Fields() const;
    void SetFields(const CommonPlaceTexts& texts);
    // The fields' check; on a refusal its message and the focus on the field at fault.
    bool Check(CustomPlaceCheck& check);
    void Confirm();
    void SaveCommonPlace();
    void RestoreCommonPlace();
    void ListWorldPlaces(const QString& query);
    void ChooseWorldPlace(int row);

    CustomPlace& place_;
    IniFile& settings_;
    IniFile placeFile_;
    QLineEdit* name_ = nullptr;
    QLineEdit* longitude_ = nullptr;
    QLineEdit* latitude_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListWidget* worldPlaces_ = nullptr;
    std::string zone_;  // the zone of the place in the fields
};

}  // namespace tavrel
