#pragma once

#include <QObject>
#include <QString>

#include "platform/shown_text.h"
#include "platform/text_script.h"

class QApplication;
class QWidget;

namespace tavrel {

// Puts the windows in traditional characters. The windows make their texts with Ui(), which
// gives each in the interface's script; this installs the catalogue (Qt's translation system,
// share/tavrel/translations/tavrel_zh_TW.qm or _zh_HK.qm, made at build time from the sources'
// literals) and looks up the literals a widget was built with (labels, buttons, group boxes,
// tabs, menus and actions, titles, tool tips, placeholders, table headers) when it is first
// shown. Only a text that is itself one of the program's literals is replaced, so what holds
// the user's data or was made by Ui() is never touched.
class InterfaceScript final : public QObject {
    Q_OBJECT

  public:
    // Installs the catalogue from `translationsFolder` and the watcher on the application for
    // `script`; nothing for simplified. False when the catalogue cannot be loaded (Ui() then
    // converts every text as it is made).
    static bool Install(QApplication& application, TextScript script,
                        const QString& translationsFolder);
    // Back to the simplified texts for the windows made from now on.
    static void Uninstall();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit InterfaceScript(QObject* parent);
    void ApplyTo(QWidget& widget);
    void ApplyToTree(QWidget& window);
};

// A text of the program in the interface's script: the catalogue's entry for a literal of the
// sources, else its conversion (a text the core made: an hour's name, a kind of house). Never
// for the user's texts, which are shown as typed.
QString Ui(const char* text);
QString Ui(const QString& text);
// A text of the program's words and the user's (ShownText::Typed), the user's kept as typed.
QString Ui(const ShownText& text);

}  // namespace tavrel
