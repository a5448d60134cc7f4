#pragma once

#include <QObject>
#include <string>

#include "places/custom_place.h"
#include "platform/text_script.h"

class QWidget;

namespace tavrel {

class IniFile;
class InputPanel;
class MUiFont;
struct MainMenus;

// The main window's dialogs that stand apart from the chart and the cases: 帮助, 关于, the
// interface script of 选项 › 界面文字, the custom place the panel's 未知地 asks for and the
// city coordinates of 城市经纬度. `placeFile` is dat/address.ini; the settings file, the panel
// and the fonts must outlive it.
class ProgramDialogs : public QObject {
  public:
    ProgramDialogs(QWidget& window, const MainMenus& menus, InputPanel& panel,
                   IniFile& settingsFile, std::string placeFile, MUiFont& fonts);

  private:
    // Kept for the next start.
    void ChooseInterfaceScript(TextScript script);
    void ChooseCustomPlace();
    void EditCityCoordinates();

    QWidget& window_;
    InputPanel& panel_;
    IniFile& settingsFile_;
    std::string placeFile_;
    MUiFont& fonts_;
    CustomPlace customPlace_;
};

}  // namespace tavrel
