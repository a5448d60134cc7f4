#pragma once

#include <QDialog>

#include "chart/xiang_definitions.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tavrel {

class IniFile;
class MUiFont;

// TFrmSetXiang: the aspect definitions of section `xiang`, one at a time. It writes through the
// settings file its opener holds, so both see the same lines.
class AspectSettingsDialog : public QDialog {
    Q_OBJECT

  public:
    AspectSettingsDialog(IniFile& ini, MUiFont& fonts, QWidget* parent = nullptr);

    const TXiangRelate& Definitions() const { return relate_; }

  private:
    void BuildControls();
    // Reads the section again and selects item `index` (-1: the last).
    void Reload(int index);
    void ShowItem(int index);
    void ShowColour(int colour);
    void ChooseColour();
    void SaveCommand();
    void DeleteCommand();

    IniFile& ini_;
    TXiangRelate relate_{};
    int colour_ = 0;
    QComboBox* cboXiang_;
    QLineEdit* edtXiang_;
    QComboBox* cboAngle_;
    QComboBox* cboRange_;
    QLabel* txtColor_;
};

}  // namespace tavrel
