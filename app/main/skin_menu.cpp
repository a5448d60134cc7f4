/*
 * Reads and writes the skin choice and applies it as a style sheet for the whole application.
 * BuildSkinMenu lists the .skn files of the skins folder as checkable items in one exclusive
 * group, adds a system-default item, checks the stored choice and loads its sheet.
 * SwitchOnChosenSkin applies that sheet later. Choosing an item either loads and applies a sheet
 * or clears it, then updates settings_ and emits SettingsChanged.
 */
#include "main/skin_menu.h"

#include <QActionGroup>
#include <QApplication>
#include <filesystem>
#include <optional>

#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"

namespace tavrel {

namespace {

constexpr const char* kSection = "window";
constexpr const char* kSystemDefault = "系统默认";

// The base names of the skin files (the file name up to its first '.'), in name order.
QStringList SkinNames(const std::string& folder) {
    QStringList names;
    for (const std::string& path : FilesWithExtension(folder, ".skn")) {
        const QString file =
            QString::fromStdString(std::filesystem::path(path).filename().string());
        // For example "Mx1.skn" gives "Mx1" and "a.b.skn" gives "a".
        names.push_back(file.section(QLatin1Char('.'), 0, 0));
    }
    return names;
}

}  // namespace

SkinSettings ReadSkinSettings(const IniFile& windowSettings) {
    const SkinSettings defaults;
    return {windowSettings.ReadBool(kSection, "skined", defaults.skined),
            windowSettings.ReadString(kSection, "skinname", defaults.skinName)};
}

bool WriteSkinSettings(IniFile& windowSettings, const SkinSettings& settings) {
    return windowSettings.WriteBool(kSection, "skined", settings.skined) &&
           windowSettings.WriteString(kSection, "skinname", settings.skinName);
}

bool SkinEngine::Load(const std::string& path) {
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) return false;
    sheet_ = QString::fromStdString(*bytes);
    return true;
}

// Set on qApp, the sheet restyles every widget of the application.
void SkinEngine::SwitchOn() { qApp->setStyleSheet(sheet_); }

void SkinEngine::SwitchOff() { qApp->setStyleSheet(QString()); }

SkinMenu::SkinMenu(std::string skinsFolder, QWidget* parent)
    : QMenu(QString::fromUtf8("界面风格"), parent),
      skinsFolder_(std::move(skinsFolder)),
      items_(new QActionGroup(this)) {
    setObjectName(QStringLiteral("MnuSkin"));
    connect(items_, &QActionGroup::triggered, this, &SkinMenu::SelectSkin);
}

std::string SkinMenu::SkinPath(const QString& name) const {
    return skinsFolder_ + "/" + name.toStdString() + ".skn";
}

void SkinMenu::BuildSkinMenu(const SkinSettings& settings) {
    settings_ = settings;
    clear();
    const QStringList names = SkinNames(skinsFolder_);
    // With no skin files the menu stays empty, without even the system-default item, and settings_
    // keeps the stored choice.
    if (names.isEmpty()) return;
    // Each item carries its skin's file name: the text shown may be in another script.
    for (const QString& name : names) {
        QAction* item = addAction(Ui(name));
        item->setData(name);
        item->setCheckable(true);
        items_->addAction(item);
    }
    addSeparator();
    QAction* systemDefault = addAction(Ui(kSystemDefault));
    systemDefault->setCheckable(true);
    // The system-default item carries no data, which SelectSkin reads as an empty name.
    items_->addAction(systemDefault);

    if (settings_.skined) {
        const QString chosen = QString::fromStdString(settings_.skinName);
        // If no file matches the stored name, no item ends up checked.
        for (QAction* item : items_->actions()) {
            if (item->data().toString() == chosen) item->setChecked(true);
        }
        // The sheet is only loaded here; it shows once SwitchOnChosenSkin runs.
        engine_.Load(SkinPath(chosen));
    } else {
        systemDefault->setChecked(true);
    }
}

void SkinMenu::SwitchOnChosenSkin() {
    if (settings_.skined) engine_.SwitchOn();
}

void SkinMenu::SelectSkin(QAction* item) {
    item->setChecked(true);
    const QString name = item->data().toString();
    // An empty name comes from the system-default item.
    if (name.isEmpty()) {
        engine_.SwitchOff();
        settings_.skined = false;
        emit SettingsChanged();
        return;
    }
    // A skin file that has gone since the menu was built leaves the previous sheet showing and the
    // settings unchanged, with no signal.
    if (!engine_.Load(SkinPath(name))) {
        ShowNotice(parentWidget(), "对应的皮肤文件已经丢失，请关闭软件，再重新打开软件！");
        return;
    }
    engine_.SwitchOn();
    settings_.skinName = name.toStdString();
    settings_.skined = true;
    emit SettingsChanged();
}

}  // namespace tavrel
