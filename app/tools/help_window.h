#pragma once

#include <QDialog>

class QTabWidget;

namespace tavrel {

class MUiFont;

// TFrmTxtHelp, "软件帮助": the pages 使用说明 and 升级改进历史, read-only, centred on the screen
// and font-scaled when first shown.
class HelpWindow final : public QDialog {
    Q_OBJECT

  public:
    HelpWindow(MUiFont& fonts, QWidget* parent);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void AddPage(const char* title, const char* textFile);

    MUiFont& fonts_;
    QTabWidget* pages_;
    bool scaled_ = false;
};

}  // namespace tavrel
