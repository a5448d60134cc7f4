/*
 * Wires the main window's menu actions and the input panel's request to the dialogs they open. The
 * constructor connects each signal once. The help and about windows are created anew on each
 * trigger and delete themselves on close. The custom place dialog works on a copy of the panel's
 * place held in customPlace_, which goes back to the panel only on acceptance. The city editor
 * runs modally on its own IniFile opened from placeFile_. A script choice is written to the
 * settings file and only announced.
 */
#include "main/program_dialogs.h"

#include <QAction>
#include <QWidget>

#include "main/input_panel.h"
#include "main/main_menus.h"
#include "places/city_editor_dialog.h"
#include "places/custom_place_dialog.h"
#include "platform/ini_file.h"
#include "qt/interface_script_setting.h"
#include "qt/message_seam.h"
#include "tools/about_dialog.h"
#include "tools/help_window.h"

namespace tavrel {

ProgramDialogs::ProgramDialogs(QWidget& window, const MainMenus& menus, InputPanel& panel,
                               IniFile& settingsFile, std::string placeFile, MUiFont& fonts)
    : QObject(&window),
      window_(window),
      panel_(panel),
      settingsFile_(settingsFile),
      placeFile_(std::move(placeFile)),
      fonts_(fonts) {
    connect(&panel_, &InputPanel::CustomPlaceRequested, this, &ProgramDialogs::ChooseCustomPlace);
    connect(menus.cityEditor, &QAction::triggered, this, &ProgramDialogs::EditCityCoordinates);
    connect(menus.help, &QAction::triggered, this, [this] {
        auto* help = new HelpWindow(fonts_, &window_);
        help->setAttribute(Qt::WA_DeleteOnClose);
        help->open();
    });
    // The check shows the script the running interface was built in; any script other than
    // simplified counts as traditional.
    const bool traditional = CurrentTextScript() != TextScript::kSimplified;
    (traditional ? menus.traditionalScript : menus.simplifiedScript)->setChecked(true);
    connect(menus.simplifiedScript, &QAction::triggered, this,
            [this] { ChooseInterfaceScript(TextScript::kSimplified); });
    // The traditional item always stores kTaiwan.
    connect(menus.traditionalScript, &QAction::triggered, this,
            [this] { ChooseInterfaceScript(TextScript::kTaiwan); });
    connect(menus.about, &QAction::triggered, this, [this] {
        auto* about = new AboutDialog(fonts_, &window_);
        about->setAttribute(Qt::WA_DeleteOnClose);
        about->open();
    });
}

void ProgramDialogs::ChooseInterfaceScript(TextScript script) {
    // On a failed write, an error naming the settings file is shown and the notice is skipped.
    if (!WriteInterfaceScript(settingsFile_, script)) {
        return ShowError(&window_,
                         ShownText("无法保存设置：") + ShownText::Typed(settingsFile_.Path()));
    }
    // Every window is built in one script; the next start builds them in the other.
    ShowNotice(&window_, script == TextScript::kSimplified ? "下次启动程序时界面文字改为简体。"
                                                           : "下次启动程序时界面文字改为繁體。");
}

void ProgramDialogs::ChooseCustomPlace() {
    // Kept in a member rather than a local so it still exists when the accepted handler applies
    // it, after this method has returned.
    customPlace_ = panel_.Custom();
    auto* dialog = new CustomPlaceDialog(customPlace_, settingsFile_, placeFile_, &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] { panel_.ApplyCustomPlace(customPlace_); });
    dialog->open();
}

void ProgramDialogs::EditCityCoordinates() {
    // A fresh IniFile on each opening, so the editor sees the place file as it is now; exec blocks
    // until the editor closes, and the file object lives no longer than the dialog.
    IniFile placeFile(placeFile_);
    CityEditorDialog dialog(placeFile, &window_);
    dialog.exec();
}

}  // namespace tavrel
