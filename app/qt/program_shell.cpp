#include "qt/program_shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace tavrel {
namespace {

class Desktop final : public ShellSeam {
  public:
    void Restart() override {
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                QCoreApplication::arguments().mid(1));
        Quit();
    }
    // Queued, so that the command that asked finishes first; exit rather than quit, which would
    // put the main window's closing question about data that is already replaced.
    void Quit() override {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
    void OpenFolder(const QString& folder) override {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    }
};

ShellSeam* installedShell = nullptr;

}  // namespace

ShellSeam& Shell() {
    static Desktop desktop;
    return installedShell != nullptr ? *installedShell : desktop;
}

void InstallShellSeam(ShellSeam* seam) { installedShell = seam; }

}  // namespace tavrel
