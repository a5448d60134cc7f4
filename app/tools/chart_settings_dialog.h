#pragma once

#include <QDialog>
#include <map>
#include <string>

#include "chart/chart_settings.h"
#include "platform/ini_file.h"
#include "presentation/font_settings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QLabel;
class QLineEdit;

namespace tavrel {

class MUiFont;
class UpDown;

inline constexpr std::string_view kSettingsSavedMessage =
    "软件设置已经修改，请点“本命盘”按钮重新排盘！";

// TFrmSetcan: the chart settings of dat/set.ini (section `tavrel` and the form font adjustment
// of section `set`). Nothing is written before 保存设置; the next cast reads what it wrote.
class ChartSettingsDialog : public QDialog {
    Q_OBJECT

  public:
    // `settingsPath` is dat/set.ini; `recommendedDelta` the form font delta for this screen.
    ChartSettingsDialog(std::string settingsPath, MUiFont& fonts, int recommendedDelta,
                        QWidget* parent = nullptr);

  private:
    void BuildControls(int recommendedDelta);
    void ShowSettings(const TChartSettings& settings, const TFormFontSettings& font);
    TChartSettings EditedSettings() const;
    TFormFontSettings EditedFontSettings() const;
    void ShowColour(int colour);
    void ChooseColour();
    void SaveCommand();
    void OpenAspectSettings();

    IniFile ini_;
    MUiFont& fonts_;
    int colour_ = 0xFFFFFF;
    std::map<std::string, QButtonGroup*> choices_;  // by key
    std::map<std::string, QCheckBox*> flags_;       // by key
    QLabel* swatch_;
    QLineEdit* orb_;
    UpDown* orbUpDown_;
    QComboBox* ziShi_;
    QSpinBox* boundaryMinutes_;
    QComboBox* uiSize_;
    QCheckBox* menuSize_;
    int recommended_ = 0;
};

}  // namespace tavrel
