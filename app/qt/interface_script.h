#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "platform/text_script.h"

class QApplication;
class QWidget;

namespace tavrel {

// Shows the windows' own texts in traditional characters. Texts are looked up in the
// interface's catalogue (Qt's translation system, share/tavrel/translations/tavrel_zh_TW.qm or
// _zh_HK.qm, made at build time); a text put together at run time is converted as the core
// converts its own. It watches every widget: labels, buttons, group boxes, tabs, menus and
// actions, window titles, tool tips, placeholders and table headers, when they are first shown
// and whenever their text changes. What holds user data (line edits, text editors, lists, trees,
// combo boxes, whose texts are read back) is left as it is, and user texts named by KeepUserTexts
// stay as typed wherever they appear inside a label.
class InterfaceScript final : public QObject {
    Q_OBJECT

  public:
    // Installs the catalogue from `translationsFolder` and the watcher on the application for
    // `script`; nothing for simplified. False when the catalogue cannot be loaded (the program
    // then converts every text at run time).
    static bool Install(QApplication& application, TextScript script,
                        const QString& translationsFolder);
    // Back to the simplified texts for the windows made from now on.
    static void Uninstall();
    // A user's texts that may show inside the windows' texts (a name, a place, a category).
    static void KeepUserTexts(const std::vector<std::string>& texts);
    // The user's texts named so far (none while the windows are simplified).
    static std::vector<std::string> UserTexts();
    // `text` in the interface's script.
    static QString Shown(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit InterfaceScript(TextScript script, QObject* parent);
    QString Convert(const QString& text);
    void ApplyTo(QWidget& widget);
    void ApplyToTree(QWidget& window);

    TextScript script_;
    std::vector<std::string> keep_;
    QHash<QString, QString> shown_;
};

}  // namespace tavrel
