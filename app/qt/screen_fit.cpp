#include "qt/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

namespace tavrel {
namespace {

class ScreenFitter final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Menus, tool tips and list pop-ups place themselves beside what opened them.
            const Qt::WindowType type = widget->windowType();
            if ((type == Qt::Window || type == Qt::Dialog) && widget->screen() != nullptr) {
                FitOnScreen(*widget, widget->screen()->availableGeometry());
            }
        }
        return false;
    }
};

}  // namespace

void FitOnScreen(QWidget& window, const QRect& available) {
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
        return;
    }
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const QMargins decoration(client.left() - frame.left(), client.top() - frame.top(),
                              frame.right() - client.right(), frame.bottom() - client.bottom());
    window.resize(window.size().boundedTo(available.size().shrunkBy(decoration)));
    const QSize outer = window.frameGeometry().size();
    const int left = std::clamp(window.x(), available.left(),
                                std::max(available.left(), available.right() + 1 - outer.width()));
    const int top = std::clamp(window.y(), available.top(),
                               std::max(available.top(), available.bottom() + 1 - outer.height()));
    window.move(left, top);
}

WholeScrollArea::WholeScrollArea(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
}

QSize WholeScrollArea::sizeHint() const {
    const int frame = 2 * frameWidth();
    const QSize content = widget() != nullptr ? widget()->sizeHint() : QSize();
    return content + QSize(frame, frame);
}

QSize WholeScrollArea::minimumSizeHint() const {
    // Never narrower than the content beside a vertical scroll bar: it scrolls only down.
    const int content = widget() != nullptr ? widget()->minimumSizeHint().width() : 0;
    return {content + 2 * frameWidth() + verticalScrollBar()->sizeHint().width(),
            QScrollArea::minimumSizeHint().height()};
}

void KeepWindowsOnScreen(QApplication& application) {
    if (application.findChild<ScreenFitter*>(QStringLiteral("ScreenFitter")) != nullptr) return;
    auto* fitter = new ScreenFitter(&application);
    fitter->setObjectName(QStringLiteral("ScreenFitter"));
    application.installEventFilter(fitter);
}

}  // namespace tavrel
