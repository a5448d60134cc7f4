/*
 * Loads Qt's own translation for the chosen script and installs it; the translator's parent is the
 * application, so it lives as long as the application does.
 */
#include "qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tavrel {

bool InstallQtTranslations(QCoreApplication& application, TextScript script) {
    auto* translator = new QTranslator(&application);
    // Any script other than kSimplified takes the traditional file.
    const QString name = script == TextScript::kSimplified ? QStringLiteral("qtbase_zh_CN")
                                                           : QStringLiteral("qtbase_zh_TW");
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace tavrel
