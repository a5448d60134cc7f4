/*
 * Builds the about dialog as one vertical column. From top to bottom it holds an enlarged bold
 * title with the program name and version, the licence text as a selectable word-wrapped label, a
 * browser that renders the list of data sources from Markdown, and an OK button that accepts the
 * dialog. Each shown text goes through Ui first. The font scaling runs only after every control
 * exists, so it reaches all of them, and the final size then takes the scaled layout into account.
 */
#include "tools/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "qt/interface_script.h"
#include "qt/ui_font.h"
#include "tavrel/version.h"

namespace tavrel {

namespace {

constexpr const char* kLicence =
    "本程序是自由软件：你可以按自由软件基金会发布的GNU通用公共许可证第3版"
    "（或你选择的任何更新版本）再发布和修改它（SPDX：GPL-3.0-or-later）。"
    "发布本程序是希望它有用，但不提供任何担保，也不担保适销性或适用于某一用途。"
    "详见许可证全文：/usr/share/common-licenses/GPL-3 或 https://www.gnu.org/licenses/gpl-3.0.html";

// This is Markdown for the QTextBrowser: a level-three heading followed by a bullet list, one item
// per data set.
constexpr const char* kSources =
    "### 所用的公开数据\n\n"
    "- 行星：VSOP87（Bretagnon 与 Francou，1988，CDS VI/81）\n"
    "- 月亮：ELP/MPP02（Chapront 与 Francou，2003）\n"
    "- 冥王星：PLUTO95（Chapront 与 Francou，1995，CDS VI/88）\n"
    "- 历史农历与年号：廖育栋（Yuk Tung Liu）整理的中国历史历法资料（GPL-3）\n"
    "- 中国地名与经纬度：民政部、国家统计局行政区划（经纬度换算为WGS-84）\n"
    "- 世界地名：GeoNames cities500（CC BY 4.0）\n"
    "- 拼音：Unicode Unihan 数据库（Unicode许可证）\n"
    "- 繁体字：OpenCC 字词表（Apache-2.0）\n"
    "- 时区：IANA 时区数据库（公有领域）\n";

}  // namespace

AboutDialog::AboutDialog(MUiFont& fonts, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("关于Tavrel"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QString::fromUtf8(kApplicationTitle) + Ui("　七政四余排盘") +
                                 Ui("\n版本 ") + QString::fromUtf8(kVersion),
                             this);
    title->setObjectName(QStringLiteral("LabTitle"));
    QFont font = title->font();
    // The title is 1.4 times the label's inherited point size; for example, 9 points become 12.6.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    auto* licence = new QLabel(Ui(kLicence), this);
    licence->setObjectName(QStringLiteral("LabLicence"));
    licence->setWordWrap(true);
    // Mouse selection lets the user copy the licence text, which is otherwise read-only.
    licence->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(licence);
    auto* sources = new QTextBrowser(this);
    sources->setObjectName(QStringLiteral("TxtSources"));
    sources->setAccessibleName(QStringLiteral("所用的公开数据"));
    sources->setMarkdown(Ui(kSources));
    // Stretch factor 1 gives any extra height to the sources browser, not to the labels or the
    // buttons.
    layout->addWidget(sources, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("BtnBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // With no exclusions, every control is scaled. The call changes nothing when the user's delta
    // is 0.
    fonts.ScaleForm(*this, {});
    // The dialog is at least 560 by 460 pixels, and larger where the scaled layout asks for more.
    resize(std::max(sizeHint().width(), 560), std::max(sizeHint().height(), 460));
}

}  // namespace tavrel
