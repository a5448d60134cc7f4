#include "gui_session.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QGuiApplication>

#include <memory>
#include <string>

#include "qt/fonts.h"

namespace tavrel::cli {

namespace {

std::unique_ptr<QGuiApplication>& Application() {
    static std::unique_ptr<QGuiApplication> application;
    return application;
}

// Qt wants a private runtime folder and warns on stderr when the session has none (a cron job, a
// container); give it the one it would fall back to, so scripts see only the tool's own messages.
void EnsureRuntimeFolder() {
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) return;
    const std::string folder = "/tmp/runtime-tavrel-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && info.st_uid == ::getuid() &&
        (info.st_mode & 0777) == 0700) {
        qputenv("XDG_RUNTIME_DIR", folder.c_str());
    }
}

}  // namespace

void StartGui() {
    if (QCoreApplication::instance() != nullptr) return;
    // The tool never opens a window; the offscreen platform still gives it fonts for measuring
    // and rendering charts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    EnsureRuntimeFolder();
    // Qt reads options of its own from the arguments (--style, --platform …); the tool's words
    // are read already, so Qt gets the program's name alone.
    static int argc = 1;
    static char name[] = "tavrel-cli";
    static char* argv[] = {name, nullptr};
    Application() = std::make_unique<QGuiApplication>(argc, argv);
    InstallFontSubstitutions();
}

void EndGui() { Application().reset(); }

}  // namespace tavrel::cli
