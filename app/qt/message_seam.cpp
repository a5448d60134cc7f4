/*
 * Routes every message box and Yes/No question through one replaceable MessageSeam. Messages()
 * hands out the installed seam when there is one, and otherwise a function-local MessageBoxes that
 * opens QMessageBox dialogs. The ShowMessage family and AskYesNo first pass their ShownText
 * through Ui, so a replacing seam receives exactly the strings a real box would display.
 */
#include "qt/message_seam.h"

#include <QMessageBox>

#include "qt/interface_script.h"

namespace tavrel {
namespace {

class MessageBoxes final : public MessageSeam {
  public:
    void Show(QWidget* parent, const QString& title, const QString& text,
              MessageIcon icon) override {
        switch (icon) {
            case MessageIcon::kError:
                QMessageBox::critical(parent, title, text);
                break;
            case MessageIcon::kWarning:
                QMessageBox::warning(parent, title, text);
                break;
            // kInformation and kQuestion both end here, so Show never draws a question icon; only
            // Ask does.
            default:
                QMessageBox::information(parent, title, text);
                break;
        }
    }
    bool Ask(QWidget* parent, const QString& title, const QString& text) override {
        // Any button other than Yes makes Ask return false.
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    }
};

MessageSeam* installedMessages = nullptr;

}  // namespace

MessageSeam& Messages() {
    static MessageBoxes boxes;
    return installedMessages != nullptr ? *installedMessages : boxes;
}

void InstallMessageSeam(MessageSeam* seam) { installedMessages = seam; }

void ShowMessage(QWidget* parent, const ShownText& title, const ShownText& text, MessageIcon icon) {
    Messages().Show(parent, Ui(title), Ui(text), icon);
}

void ShowNotice(QWidget* parent, const ShownText& text) {
    ShowMessage(parent, "提示", text, MessageIcon::kInformation);
}

void ShowError(QWidget* parent, const ShownText& text) {
    ShowMessage(parent, "错误", text, MessageIcon::kError);
}

bool AskYesNo(QWidget* parent, const ShownText& title, const ShownText& text) {
    return Messages().Ask(parent, Ui(title), Ui(text));
}

}  // namespace tavrel
