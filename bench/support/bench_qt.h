#pragma once

#include <QApplication>
#include <QByteArray>

#include "qt/fonts.h"

namespace tavrel::bench {

// The one application object of a benchmark that draws or shows windows: offscreen, with the
// chart font substitutions, created on first use.
inline void EnsureQtApplication() {
    static int argc = 1;
    static char name[] = "tavrel_qt_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* created = new QApplication(argc, argv);
        InstallFontSubstitutions();
        return created;
    }();
    (void)application;
}

}  // namespace tavrel::bench
