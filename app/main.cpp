/*
 * Starts the Qt application: it names the program, installs font substitutions and accessible
 * controls, sets up the data root, then reads the interface script from the stored init file
 * before it builds and shows the main window. The order matters because the script can only be
 * read from under a working data root, and translations must be installed before any window text
 * is made.
 */
#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "main/main_window.h"
#include "platform/data_root.h"
#include "platform/ini_file.h"
#include "qt/accessible_controls.h"
#include "qt/fonts.h"
#include "qt/interface_script.h"
#include "qt/interface_script_setting.h"
#include "qt/qt_translations.h"
#include "tavrel/version.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavrel"));
    QApplication::setApplicationDisplayName(QString::fromUtf8(tavrel::kApplicationTitle));
    QApplication::setApplicationVersion(QString::fromUtf8(tavrel::kVersion));
    // The installed menu entry and icon carry this name; Wayland matches windows to them by it.
    QApplication::setDesktopFileName(QStringLiteral("org.tavrel.Tavrel"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.tavrel.Tavrel")));
    tavrel::InstallFontSubstitutions();
    tavrel::InstallAccessibleControls();

    tavrel::DataRoot root;
    // When the data root cannot be set up, Qt's translations are installed without a script
    // argument, because the script setting lives under that root and cannot be read.
    if (!tavrel::SetUpDataRoot(root)) {
        tavrel::InstallQtTranslations(application);
        QMessageBox::critical(
            nullptr, QString::fromUtf8("错误"),
            QString::fromUtf8("无法建立数据目录：") + QString::fromStdString(root.folder));
        return 1;
    }
    // Both the Qt translations and the interface script take this one value, so the standard
    // dialog texts and the program's own texts start in the same script.
    const tavrel::TextScript script = tavrel::StartingInterfaceScript(
        tavrel::IniFile(tavrel::DataPath(root, "dat/tavrelinit.ini")));
    tavrel::InstallQtTranslations(application, script);
    // Interface catalogues are looked for in a translations folder under the defaults folder found
    // from the executable's folder, not under the data root.
    tavrel::InterfaceScript::Install(
        application, script,
        QString::fromStdString(tavrel::DefaultsFolder(tavrel::ExecutableFolder()) +
                               "/translations"));
    tavrel::MainWindow window(root);
    window.show();
    return QApplication::exec();
}
