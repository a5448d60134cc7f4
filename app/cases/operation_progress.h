#pragma once

#include <QObject>
#include <QString>
#include <string_view>

#include "records/case_exchange.h"

class QProgressDialog;
class QWidget;

namespace tavrel {

// The progress window of a long case-store operation, shown while it lives (a local of the
// command). The operation runs on the UI thread; the window is modal to the main window so
// nothing else starts meanwhile.
class OperationProgress : public QObject {
    Q_OBJECT

  public:
    // `label` is shown until the first progress text; with `busy` the bar only says it is working.
    OperationProgress(QWidget* parent, const QString& label, bool busy);
    ~OperationProgress() override;

    // Receives texts such as "导入进度：40％": the text as the label, its percentage as the value.
    ProgressTextFn Sink();

  signals:
    // After the window showed a new value.
    void Shown(int percent, const QString& text);

  protected:
    // Escape and the window's close button are refused: the work goes on, and without its
    // window the main window would take commands that break into the work's transaction.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Show(const std::string& text);

    QProgressDialog* dialog_ = nullptr;
};

// The percentage at the end of a progress text ("导入进度：40％" → 40), -1 when there is none.
int PercentOfProgressText(std::string_view text);

}  // namespace tavrel
