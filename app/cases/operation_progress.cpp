/*
 * Shows a modal progress window for a long operation that runs on the UI thread, and feeds it
 * progress texts. The constructor shows the window and waits briefly until it is painted. The
 * callable from Sink passes each text to Show. Show sets the label, takes a trailing percentage as
 * the bar's value, processes pending events so the window repaints, and emits Shown. Closing and
 * Escape are filtered out for the object's whole life, and destroying the object deletes the
 * window.
 */
#include "cases/operation_progress.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QWindow>
#include <cctype>

namespace tavrel {

namespace {

// A full-width percent sign; its length and the comparisons below are in bytes, not characters.
constexpr std::string_view kPercentSign = "％";
// How long a progress window may take to appear before the work starts regardless.
constexpr int kMapWait = 1000;

}  // namespace

int PercentOfProgressText(std::string_view text) {
    if (text.size() < kPercentSign.size() ||
        text.substr(text.size() - kPercentSign.size()) != kPercentSign) {
        return -1;
    }
    text.remove_suffix(kPercentSign.size());
    std::size_t start = text.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1])) != 0) --start;
    // More than three digits is refused, so "1234％" gives -1 and stoi only ever sees 0 to 999.
    if (start == text.size() || text.size() - start > 3) return -1;
    return std::stoi(std::string(text.substr(start)));
}

OperationProgress::OperationProgress(QWidget* parent, const QString& label, bool busy) {
    // A maximum of 0 makes the bar a busy indicator instead of a percentage.
    dialog_ = new QProgressDialog(label, QString(), 0, busy ? 0 : 100, parent);
    dialog_->setObjectName(QStringLiteral("ProgressDialog"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setCancelButton(nullptr);
    dialog_->setMinimumDuration(0);
    // The window is neither hidden nor reset when the value reaches 100; it goes only when this
    // object is destroyed.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
    dialog_->installEventFilter(this);
    dialog_->show();
    // The work that follows holds the event loop: the window is painted now, once the display
    // has mapped it, or it stays blank until the work is done.
    QDeadlineTimer mapped(kMapWait);
    // Events are processed in slices of up to 20 ms until the window is exposed or kMapWait
    // milliseconds pass.
    while (dialog_->windowHandle() != nullptr && !dialog_->windowHandle()->isExposed() &&
           !mapped.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    dialog_->repaint();
    QCoreApplication::processEvents();
}

OperationProgress::~OperationProgress() { delete dialog_; }

bool OperationProgress::eventFilter(QObject* watched, QEvent* event) {
    if (watched != dialog_) return false;
    if (event->type() == QEvent::Close) {
        // The close request is ignored and consumed, so the window stays up.
        event->ignore();
        return true;
    }
    return event->type() == QEvent::KeyPress &&
           static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

ProgressTextFn OperationProgress::Sink() {
    // The callable holds this object and must not be called after the progress is destroyed.
    return [this](const std::string& text) { Show(text); };
}

void OperationProgress::Show(const std::string& text) {
    const int percent = PercentOfProgressText(text);
    const QString label = QString::fromStdString(text);
    dialog_->setLabelText(label);
    // A text without a percentage changes only the label, and Shown then gets -1.
    if (percent >= 0) dialog_->setValue(percent);
    QCoreApplication::processEvents();
    emit Shown(percent, label);
}

}  // namespace tavrel
