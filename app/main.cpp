#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "qt/accessible_controls.h"
#include "qt/fonts.h"
#include "qt/qt_translations.h"
#include "main/main_window.h"
#include "platform/data_root.h"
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
    tavrel::InstallQtTranslations(application);
    tavrel::InstallAccessibleControls();

    tavrel::DataRoot root;
    if (!tavrel::SetUpDataRoot(root)) {
        QMessageBox::critical(
            nullptr, QString::fromUtf8("错误"),
            QString::fromUtf8("无法建立数据目录：") + QString::fromStdString(root.folder));
        return 1;
    }
    tavrel::MainWindow window(root);
    window.show();
    return QApplication::exec();
}
