#include "cases/operation_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <cctype>

namespace tavrel {

namespace {

constexpr std::string_view kPercentSign = "％";

}  // namespace

int PercentOfProgressText(std::string_view text) {
    if (text.size() < kPercentSign.size() ||
        text.substr(text.size() - kPercentSign.size()) != kPercentSign) {
        return -1;
    }
    text.remove_suffix(kPercentSign.size());
    std::size_t start = text.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1])) != 0) --start;
    if (start == text.size() || text.size() - start > 3) return -1;
    return std::stoi(std::string(text.substr(start)));
}

OperationProgress::OperationProgress(QWidget* parent, const QString& label, bool busy) {
    dialog_ = new QProgressDialog(label, QString(), 0, busy ? 0 : 100, parent);
    dialog_->setObjectName(QStringLiteral("ProgressDialog"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setCancelButton(nullptr);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
    dialog_->show();
    QCoreApplication::processEvents();
}

OperationProgress::~OperationProgress() { delete dialog_; }

ProgressTextFn OperationProgress::Sink() {
    return [this](const std::string& text) { Show(text); };
}

void OperationProgress::Show(const std::string& text) {
    const int percent = PercentOfProgressText(text);
    const QString label = QString::fromStdString(text);
    dialog_->setLabelText(label);
    if (percent >= 0) dialog_->setValue(percent);
    QCoreApplication::processEvents();
    emit Shown(percent, label);
}

}  // namespace tavrel
