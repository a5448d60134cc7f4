/*
 * Builds and runs the modal chart settings dialog, which edits the chart, pillar and interface
 * font settings kept in one settings file. The radio groups and check boxes come from the
 * kChoices, kPillarChoices and kFlags tables and are kept in choices_ and flags_ under their
 * settings keys, so ShowSettings and EditedSettings find each control by key. The constructor
 * builds every control first and only then shows the values read from the file. 默认值 only resets
 * the controls, and nothing reaches the file until 保存设置 writes both setting sets. The aspect
 * settings open in their own dialog on the same file.
 */
#include "tools/chart_settings_dialog.h"
#include "qt/qt_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "presentation/font_adjustment_list.h"
#include "presentation/font_settings.h"
#include "qt/dialog_seam.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"
#include "qt/program_items.h"
#include "qt/screen_fit.h"
#include "qt/ui_font.h"
#include "qt/up_down.h"
#include "tools/xiang_settings_dialog.h"

namespace tavrel {

namespace {

// Unpacks an integer colour with red in the low byte, green in the next and blue in the third, as
// a Windows COLORREF does; the top byte is ignored. For example, 0x00FF8000 gives red 0x00, green
// 0x80 and blue 0xFF.
QColor ColourOf(int windows) {
    return {windows & 0xFF, (windows >> 8) & 0xFF, (windows >> 16) & 0xFF};
}

// Packs the colour in the reverse order of ColourOf, so any value whose top byte is zero survives
// the round trip unchanged.
int WindowsColourOf(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// Describes one radio group: its object name, the settings key it is stored under in choices_, its
// caption and its button texts. Each button's id is its position in items, and that position is
// the integer that gets saved.
struct ChoiceControl {
    const char* name;
    const char* key;
    const char* caption;
    std::initializer_list<const char*> items;
};

// The radio groups, in the order the dialog shows them.
const ChoiceControl kChoices[] = {
    {"Rdozx_style", "guidao", "星盘制式", {"黄道制", "赤道制"}},
    {"Rdozx_luoji", "luoji", "罗喉、计都", {"罗南计北", "罗北计南"}},
    {"RdoMingGong", "mgong", "命宫起法", {"弧角计算", "按卯时起", "按日出起"}},
    {"RdoShenGong", "sgong", "身宫起法", {"同月亮", "弧角计算", "按酉时起", "按日落起"}},
    {"RdoDate", "iDate", "干支时间", {"北京时间", "真太阳时", "地方时"}},
    {"RdoMingDu", "mingdu", "命度算法", {"太阳度数", "折中计算"}},
    {"RdoShenDu", "shendu", "身度算法", {"月亮度数", "折中计算"}},
    {"RdoLayer", "iStarLayer", "星曜显示分布", {"单层", "多层"}},
    {"RdoTongXian", "iTongXian", "童限计算方式", {"精确", "粗算", "旧版"}},
    {"RdoDongCalc", "iDongCalc", "动盘计算方式", {"精确计算", "时辰计算"}},
};
// These groups sit in the pillar box instead of the grid, but they share choices_ with kChoices.
const ChoiceControl kPillarChoices[] = {
    {"RdoCaiName", "iCaiName", "财星简称", {"偏财=才、正财=财", "偏财=财、正财=才"}},
    {"RdoYunDate", "iYunLi", "大运计算历法", {"公历精算", "农历精算", "民间简算", "盲派起运"}},
};

// Describes one check box, stored in flags_ under its settings key.
struct FlagControl {
    const char* name;
    const char* key;
    const char* caption;
};
const FlagControl kFlags[] = {
    {"Chk12Gong", "b12Gong", "显示12宫"},     {"ChkTilt", "iTilt", "星盘文字旋转"},
    {"ChkHide", "bHideKing", "隐藏三王星"},   {"ChkSiZheng", "bLightColor", "四正宫蓝底显示"},
    {"ChkZiCenter", "bZiCenter", "子宫居中"},
};

// Builds a box of radio buttons whose ids run from 0 in item order, so checkedId is the item
// index. Each button is named after its box plus its id, e.g. "RdoDate" gives "RdoDate0" to
// "RdoDate2". The exclusive QButtonGroup is owned by the box and handed back through group. No
// button is checked until ShowSettings runs.
QGroupBox* RadioGroup(QWidget* parent, const ChoiceControl& control, QButtonGroup*& group) {
    auto* box = new QGroupBox(QString::fromUtf8(control.caption), parent);
    box->setObjectName(QString::fromLatin1(control.name));
    group = new QButtonGroup(box);
    auto* layout = new QHBoxLayout(box);
    int id = 0;
    for (const char* item : control.items) {
        auto* button = new QRadioButton(QString::fromUtf8(item), box);
        button->setObjectName(box->objectName() + QString::number(id));
        group->addButton(button, id++);
        layout->addWidget(button);
    }
    layout->addStretch();
    return box;
}

}  // namespace

// Order matters here: ShowSettings looks controls up with at(), so they must be built first.
// Scaling comes after the controls are filled, and the dialog is then resized to fit.
ChartSettingsDialog::ChartSettingsDialog(std::string settingsPath, MUiFont& fonts,
                                         int recommendedDelta, QWidget* parent)
    : QDialog(parent), ini_(std::move(settingsPath)), fonts_(fonts) {
    setObjectName(QStringLiteral("FrmSetcan"));
    setWindowTitle(QStringLiteral("排盘设置"));
    BuildControls(recommendedDelta);
    ShowSettings(ReadChartSettings(ini_), ReadFormFontSettings(ini_));
    fonts.ScaleForm(*this, {});
    resize(sizeHint());
}

// The grid has two columns, with row at / 2 and column at % 2. The ten kChoices fill rows 0 to 4,
// and the colour and orb boxes then take indexes 10 and 11, which puts both on row 5, one in each
// column.
void ChartSettingsDialog::BuildControls(int recommendedDelta) {
    auto* chart = new QGridLayout;
    int at = 0;
    for (const ChoiceControl& control : kChoices) {
        QButtonGroup* group = nullptr;
        chart->addWidget(RadioGroup(this, control, group), at / 2, at % 2);
        choices_[control.key] = group;
        ++at;
    }

    auto* colourBox = new QGroupBox(QStringLiteral("背景色"), this);
    auto* colourRow = new QHBoxLayout(colourBox);
    swatch_ = new QLabel(colourBox);
    swatch_->setObjectName(QStringLiteral("Labzx_Color"));
    swatch_->setFixedSize(40, 20);
    swatch_->setAutoFillBackground(true);
    swatch_->setFrameStyle(QFrame::Box);
    auto* colourButton = new QPushButton(QStringLiteral("色彩选择"), colourBox);
    colourButton->setObjectName(QStringLiteral("BtoColor"));
    colourRow->addWidget(swatch_);
    colourRow->addWidget(colourButton);
    colourRow->addStretch();

    auto* orbBox = new QGroupBox(QStringLiteral("相位误差值"), this);
    auto* orbRow = new QHBoxLayout(orbBox);
    orb_ = new QLineEdit(orbBox);
    orb_->setObjectName(QStringLiteral("LedtRangle"));
    // The orb text is read-only. It changes only when the Clicked handler below copies the
    // up-down's position into it, and EditedSettings reads the position, not this text.
    orb_->setReadOnly(true);
    orb_->setAccessibleName(orbBox->title());
    orb_->setMaximumWidth(40);
    orbUpDown_ = new UpDown(1, 10, orbBox);
    orbUpDown_->setObjectName(QStringLiteral("UpRangle"));
    orbUpDown_->NameButtons(orbBox->title());
    orbRow->addWidget(orb_);
    orbRow->addWidget(orbUpDown_);
    orbRow->addStretch();
    chart->addWidget(colourBox, at / 2, at % 2);
    ++at;
    chart->addWidget(orbBox, at / 2, at % 2);
    ++at;

    auto* flagsRow = new QGridLayout;
    int flagAt = 0;
    // The flags are laid out three to a row, so the five flags fill row 0 and the first two cells
    // of row 1.
    for (const FlagControl& control : kFlags) {
        auto* check = new QCheckBox(QString::fromUtf8(control.caption), this);
        check->setObjectName(QString::fromLatin1(control.name));
        flags_[control.key] = check;
        flagsRow->addWidget(check, flagAt / 3, flagAt % 3);
        ++flagAt;
    }

    auto* pillarBox = new QGroupBox(QStringLiteral("八字设置"), this);
    auto* pillarLayout = new QVBoxLayout(pillarBox);
    auto* ziRow = new QHBoxLayout;
    auto* ziLabel = new QLabel(QStringLiteral("子时计算"), pillarBox);
    ziRow->addWidget(ziLabel);
    ziShi_ = new QComboBox(pillarBox);
    ziShi_->setObjectName(QStringLiteral("CboZiShi"));
    ziLabel->setBuddy(ziShi_);
    // The combo index is the stored zishi value, so this item order must follow the settings'
    // numbering.
    for (const char* item :
         {"明日明时(不区分夜-早子时)", "明日今时", "今日明时(区分夜-早子时)", "今日今时"}) {
        ziShi_->addItem(Ui(item));
    }
    ziRow->addWidget(ziShi_);
    ziRow->addStretch();
    pillarLayout->addLayout(ziRow);
    // How near the birth a change of pillar or palace is pointed out beside the chart.
    auto* boundaryRow = new QHBoxLayout;
    auto* boundaryLabel = new QLabel(QStringLiteral("临界提醒：出生前后"), pillarBox);
    boundaryMinutes_ = new QSpinBox(pillarBox);
    boundaryMinutes_->setObjectName(QStringLiteral("SpnBoundary"));
    // At the minimum value of 0, Qt shows the special value text instead of a minute count.
    boundaryMinutes_->setRange(0, kMaxBoundaryMinutes);
    boundaryMinutes_->setSuffix(Ui(" 分钟"));
    boundaryMinutes_->setSpecialValueText(Ui("不提醒"));
    boundaryMinutes_->setAccessibleName(QStringLiteral("临界提醒分钟数"));
    boundaryLabel->setBuddy(boundaryMinutes_);
    boundaryRow->addWidget(boundaryLabel);
    boundaryRow->addWidget(boundaryMinutes_);
    boundaryRow->addWidget(new QLabel(QStringLiteral("内柱或宫度变化"), pillarBox));
    boundaryRow->addStretch();
    pillarLayout->addLayout(boundaryRow);
    for (const ChoiceControl& control : kPillarChoices) {
        QButtonGroup* group = nullptr;
        pillarLayout->addWidget(RadioGroup(pillarBox, control, group));
        choices_[control.key] = group;
    }

    auto* fontBox = new QGroupBox(QStringLiteral("界面字体(需重启)"), this);
    auto* fontRow = new QHBoxLayout(fontBox);
    uiSize_ = new QComboBox(fontBox);
    uiSize_->setObjectName(QStringLiteral("CboUiSize"));
    uiSize_->setAccessibleName(QStringLiteral("界面字体"));
    uiSize_->setMaxVisibleItems(15);
    menuSize_ = new QCheckBox(QStringLiteral("同时更改菜单字体"), fontBox);
    menuSize_->setObjectName(QStringLiteral("ChkMenuSize"));
    fontRow->addWidget(uiSize_);
    fontRow->addWidget(menuSize_);
    fontRow->addStretch();
    // Kept for ShowSettings, which rebuilds the font list every time it runs, including when the
    // defaults are shown.
    recommended_ = recommendedDelta;

    auto* aspects = new QPushButton(QStringLiteral("定相位"), this);
    aspects->setObjectName(QStringLiteral("Button1"));
    auto* defaults = new QPushButton(QStringLiteral("默认值"), this);
    defaults->setObjectName(QStringLiteral("Button2"));
    auto* save = new QPushButton(QStringLiteral("保存设置"), this);
    save->setObjectName(QStringLiteral("BitBtn1"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(aspects);
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    // The settings scroll above the buttons when enlarged fonts make them taller than the screen.
    auto* settings = new QWidget;
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    settingsLayout->addLayout(chart);
    settingsLayout->addLayout(flagsRow);
    settingsLayout->addWidget(pillarBox);
    settingsLayout->addWidget(fontBox);
    auto* scroll = new WholeScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrSettings"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(settings);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    connect(orbUpDown_, &UpDown::Clicked, this,
            [this](int position) { orb_->setText(QString::number(position)); });
    connect(colourButton, &QPushButton::clicked, this, &ChartSettingsDialog::ChooseColour);
    connect(aspects, &QPushButton::clicked, this, &ChartSettingsDialog::OpenAspectSettings);
    // Only the controls are reset. Default chart values and default-constructed font settings are
    // shown until the user saves or cancels.
    connect(defaults, &QPushButton::clicked, this,
            [this] { ShowSettings(DialogDefaultSettings(), TFormFontSettings{}); });
    connect(save, &QPushButton::clicked, this, &ChartSettingsDialog::SaveCommand);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Each stored choice value is used as a button id, so it has to be one of its group's item
// positions.
void ChartSettingsDialog::ShowSettings(const TChartSettings& s, const TFormFontSettings& font) {
    const std::map<std::string, int> values = {
        {"guidao", s.guidao},       {"luoji", s.luoji},           {"mgong", s.mgong},
        {"sgong", s.sgong},         {"iDate", s.iDate},           {"mingdu", s.mingdu},
        {"shendu", s.shendu},       {"iStarLayer", s.iStarLayer}, {"iTongXian", s.iTongXian},
        {"iDongCalc", s.iDongCalc}, {"iCaiName", s.iCaiName},     {"iYunLi", s.iYunLi},
    };
    // Because the groups are exclusive, checking the stored button also unchecks any button
    // checked before.
    for (const auto& [key, value] : values) choices_.at(key)->button(value)->setChecked(true);
    flags_.at("b12Gong")->setChecked(s.b12Gong);
    // iTilt is an int here: only 1 checks the box, and EditedSettings writes back 1 or 0.
    flags_.at("iTilt")->setChecked(s.iTilt == 1);
    flags_.at("bHideKing")->setChecked(s.bHideKing);
    flags_.at("bLightColor")->setChecked(s.bLightColor);
    flags_.at("bZiCenter")->setChecked(s.bZiCenter);
    ShowColour(s.bkcolor);
    orbUpDown_->SetPosition(s.npos);
    // The text is set here as well as the position, because the Clicked handler is the only other
    // place that writes orb_.
    orb_->setText(QString::number(s.npos));
    ziShi_->setCurrentIndex(s.zishi);
    boundaryMinutes_->setValue(s.iBoundaryMinutes);

    // The font sizes offered depend on the recommended delta and the saved variation, and
    // BuildFontAdjustmentList picks which item is selected.
    const FontAdjustmentList list = BuildFontAdjustmentList(recommended_, font.iFontSizeVar);
    uiSize_->clear();
    for (const std::string& item : list.items) AddProgramItem(*uiSize_, item);
    uiSize_->setCurrentIndex(list.selected);
    menuSize_->setChecked(font.bChangeMenuSize);
}

// Fills a fresh TChartSettings from the controls alone. Fields not set here keep TChartSettings'
// own defaults, and a choice reads as the checked button's id.
TChartSettings ChartSettingsDialog::EditedSettings() const {
    TChartSettings s;
    const auto choice = [this](const char* key) { return choices_.at(key)->checkedId(); };
    s.guidao = choice("guidao");
    s.luoji = choice("luoji");
    s.npos = orbUpDown_->Position();
    s.mgong = choice("mgong");
    s.sgong = choice("sgong");
    s.mingdu = choice("mingdu");
    s.shendu = choice("shendu");
    s.iDate = choice("iDate");
    s.b12Gong = flags_.at("b12Gong")->isChecked();
    s.iTilt = flags_.at("iTilt")->isChecked() ? 1 : 0;
    s.bHideKing = flags_.at("bHideKing")->isChecked();
    // This is the last colour shown, kept as an integer so no conversion back from the swatch is
    // needed.
    s.bkcolor = colour_;
    s.zishi = ziShi_->currentIndex();
    s.iCaiName = choice("iCaiName");
    s.iYunLi = choice("iYunLi");
    s.iStarLayer = choice("iStarLayer");
    s.iTongXian = choice("iTongXian");
    s.iDongCalc = choice("iDongCalc");
    s.bLightColor = flags_.at("bLightColor")->isChecked();
    s.bZiCenter = flags_.at("bZiCenter")->isChecked();
    s.iBoundaryMinutes = boundaryMinutes_->value();
    return s;
}

TFormFontSettings ChartSettingsDialog::EditedFontSettings() const {
    // The adjustment is parsed back from the chosen item's text rather than taken from its index.
    return {FontAdjustmentOf(ProgramText(*uiSize_)), menuSize_->isChecked()};
}

void ChartSettingsDialog::ShowColour(int colour) {
    colour_ = colour;
    QPalette swatch = swatch_->palette();
    // The swatch only shows this colour because BuildControls turned on autoFillBackground.
    swatch.setColor(QPalette::Window, ColourOf(colour));
    swatch_->setPalette(swatch);
}

void ChartSettingsDialog::ChooseColour() {
    // If the colour dialog is cancelled it returns nothing, and the current colour stays as it
    // was.
    if (const auto chosen = Dialogs().ChooseColour(this, ColourOf(colour_))) {
        ShowColour(WindowsColourOf(*chosen));
    }
}

void ChartSettingsDialog::SaveCommand() {
    // The chart write goes into a variable first so the font write still runs when it fails. The
    // dialog reports an error and stays open if either write failed, and accepts only when both
    // succeeded.
    const bool chart = WriteChartSettings(ini_, EditedSettings());
    if (!WriteFormFontSettings(ini_, EditedFontSettings()) || !chart) {
        ShowError(this, ShownText("无法写入设置文件：") + ShownText::Typed(ini_.Path()));
        return;
    }
    ShowNotice(this, kSettingsSavedMessage);
    accept();
}

void ChartSettingsDialog::OpenAspectSettings() {
    // The aspect dialog opens without blocking this one, uses the same settings file and fonts,
    // and is deleted when it closes.
    auto* aspects = new AspectSettingsDialog(ini_, fonts_, this);
    aspects->setAttribute(Qt::WA_DeleteOnClose);
    aspects->open();
}

}  // namespace tavrel
