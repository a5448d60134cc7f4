#pragma once

#include <QDialog>

class QTabWidget;

namespace tavrel {

class MUiFont;

// TFrmTxtHelp, "软件帮助": the pages 使用说明 and 升级改进历史, read-only, font-scaled as it
// is made; it opens centred on the main window, as every dialog does.
class HelpWindow final : public QDialog {
    Q_OBJECT

  public:
    HelpWindow(MUiFont& fonts, QWidget* parent);

  private:
    void AddPage(const char* title, const char* textFile);

    QTabWidget* pages_;
};

}  // namespace tavrel
