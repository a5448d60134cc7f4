#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <string>

#include "qt/accessible_controls.h"
#include "qt/fonts.h"

namespace tavrel::testing {

// The offscreen platform cannot pass size hints on to a window system, nor raise a window; it
// says so each time a dialog with a layout is shown or a tool window brought forward. That is
// the test platform's limit, not a fault of ours: every other message still reaches the output.
inline QtMessageHandler& PreviousMessageHandler() {
    static QtMessageHandler previous = nullptr;
    return previous;
}
inline void FilterPlatformNotes(QtMsgType type, const QMessageLogContext& context,
                                const QString& message) {
    if (message == QStringLiteral("This plugin does not support propagateSizeHints()") ||
        message == QStringLiteral("This plugin does not support raise()")) {
        return;
    }
    if (PreviousMessageHandler() != nullptr) PreviousMessageHandler()(type, context, message);
}

// The one application object of a Qt test program, with the chart font substitutions installed
// and the accessible list boxes installed, and a private runtime folder, as a desktop session
// gives one.
inline QApplication& QtApplication() {
    static int argc = 1;
    static char name[] = "tavrel_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
            const std::string folder = "/tmp/runtime-tavrel-tests-" + std::to_string(::getuid());
            ::mkdir(folder.c_str(), 0700);
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));
        }
        auto* created = new QApplication(argc, argv);
        PreviousMessageHandler() = qInstallMessageHandler(FilterPlatformNotes);
        InstallFontSubstitutions();
        InstallAccessibleControls();
        return created;
    }();
    return *app;
}

}  // namespace tavrel::testing
