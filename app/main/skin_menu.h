#pragma once

#include <QMenu>
#include <QString>
#include <string>

class QAction;

namespace tavrel {

class IniFile;

// The skin choice, kept in the window settings under `window`.
struct SkinSettings {
    bool skined = false;
    std::string skinName = "Mx1";  // base name of the file in skins/
};

SkinSettings ReadSkinSettings(const IniFile& windowSettings);
// False when the file could not be written.
bool WriteSkinSettings(IniFile& windowSettings, const SkinSettings& settings);

// Restyles the whole application from a skin file, a Qt style sheet (skins/<name>.skn); off, the
// platform's own style shows.
class SkinEngine {
  public:
    // False, with the loaded sheet kept, when the file cannot be read.
    bool Load(const std::string& path);
    void SwitchOn();
    void SwitchOff();

  private:
    QString sheet_;
};

// The menu "界面风格": one item per skin file, then "系统默认". Every choice changes Settings()
// and signals SettingsChanged, for the window to store at once.
class SkinMenu final : public QMenu {
    Q_OBJECT

  public:
    // `skinsFolder` is the folder skins/ of the data root.
    SkinMenu(std::string skinsFolder, QWidget* parent);

    // Fills the menu from the skin files and checks the stored choice, loading its skin; the skin
    // shows from SwitchOnChosenSkin, when the window is shown.
    void BuildSkinMenu(const SkinSettings& settings);
    void SwitchOnChosenSkin();
    // A click on an item.
    void SelectSkin(QAction* item);

    const SkinSettings& Settings() const { return settings_; }

  signals:
    void SettingsChanged();

  private:
    std::string SkinPath(const QString& name) const;

    std::string skinsFolder_;
    SkinSettings settings_;
    SkinEngine engine_;
    QActionGroup* items_ = nullptr;
};

}  // namespace tavrel
