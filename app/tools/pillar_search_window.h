#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "pillars/pillar_search.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tavrel {

class MUiFont;
class UpDown;

// TFrmFanTui: the reverse search of four pillars, a modal dialog. 反推 searches from the start
// year and adds each find to the memo; 本命盘 closes it with OK for the main window to cast the
// last find.
class PillarSearchDialog : public QDialog {
    Q_OBJECT

  public:
    PillarSearchDialog(MUiFont& fonts, QWidget* parent = nullptr);

    // The lists show the stored pillars (all 0 before the first use: 癸亥 and 亥), the sex
    // follows the main window's.
    void Preset(const std::array<std::uint8_t, 4>& stored, bool male);

    // After OK: the pillars searched and the moment found, with the sex chosen.
    const FourPillars& SearchedPillars() const { return search_.searchPillars; }
    PillarHandOver HandOver() const;

  private:
    void BuildControls();
    void SearchCommand();

    MPillarSearch search_;
    QComboBox* yearStem_;
    QComboBox* yearBranch_;
    QComboBox* monthBranch_;
    QComboBox* dayStem_;
    QComboBox* dayBranch_;
    QComboBox* hourBranch_;
    QRadioButton* male_;
    QRadioButton* female_;
    QPlainTextEdit* memo_;
    QLineEdit* edtYear_;
    UpDown* upYear_;
    QPushButton* searchButton_;
    QPushButton* castButton_;
};

}  // namespace tavrel
