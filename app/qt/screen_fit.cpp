#include "qt/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace tavrel {
namespace {

bool Placeable(const QWidget& window) {
    return !(window.windowState() &
             (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// The frame round the window as its platform window reports it now (the widget's own record of
// it may lag behind the window manager); none while the window has no frame, or while the
// platform reports one that does not surround the window.
QMargins FrameOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0) return {};
    return frame;
}

// The frame the window manager puts round `window`: its own once it has one; before that the
// frame of the window it belongs to, which the same manager draws alike.
QMargins Decoration(const QWidget& window) {
    const QMargins own = FrameOf(window);
    if (!own.isNull()) return own;
    const QWidget* parent = window.parentWidget();
    return parent != nullptr ? FrameOf(*parent->window()) : own;
}

QRect FrameRect(const QWidget& window) { return window.geometry().marginsAdded(FrameOf(window)); }

// Puts the window's frame at `topLeft`. A window on the screen is moved by its frame; one not
// shown yet has no frame to go by, and would take the point for its client area with its title
// bar above it, off the area: its client area goes where it will lie inside the frame.
void MoveFrameTo(QWidget& window, QPoint topLeft) {
    QWindow* handle = window.windowHandle();
    if (handle != nullptr && handle->isExposed()) {
        handle->setFramePosition(topLeft);
        return;
    }
    const QMargins decoration = Decoration(window);
    window.setGeometry(QRect(topLeft + QPoint(decoration.left(), decoration.top()), window.size()));
}

QPoint KeptInside(QPoint topLeft, QSize outer, const QRect& available) {
    return {std::clamp(topLeft.x(), available.left(),
                       std::max(available.left(), available.right() + 1 - outer.width())),
            std::clamp(topLeft.y(), available.top(),
                       std::max(available.top(), available.bottom() + 1 - outer.height()))};
}

// The frame's size once `window` is no larger than `available` allows.
QSize FittedOuterSize(QWidget& window, const QRect& available, const QMargins& decoration) {
    window.resize(window.size().boundedTo(available.size().shrunkBy(decoration)));
    return window.size().grownBy(decoration);
}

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
                PlaceOnScreen(*widget, widget->screen()->availableGeometry());
                if (std::ranges::none_of(unframed_, [widget](const QPointer<QWidget>& shown) {
                        return shown == widget;
                    })) {
                    unframed_.emplace_back(widget);
                }
            }
        } else if (event->type() == QEvent::Expose && watched->isWindowType()) {
            FitFramed(static_cast<QWindow*>(watched));
        }
        return false;
    }

  private:
    // Once the window manager has framed a window just shown, its real frame is kept inside.
    void FitFramed(QWindow* handle) {
        if (!handle->isExposed()) return;
        std::erase_if(unframed_, [](const QPointer<QWidget>& widget) { return widget == nullptr; });
        const auto found = std::ranges::find_if(unframed_, [handle](const QPointer<QWidget>& w) {
            return w->windowHandle() == handle;
        });
        if (found == unframed_.end()) return;
        QWidget& widget = **found;
        unframed_.erase(found);
        if (widget.screen() != nullptr) FitOnScreen(widget, widget.screen()->availableGeometry());
    }

    std::vector<QPointer<QWidget>> unframed_;
};

}  // namespace

void FitOnScreen(QWidget& window, const QRect& available) {
    if (!Placeable(window)) return;
    const QMargins decoration = Decoration(window);
    const QSize outer = FittedOuterSize(window, available, decoration);
    const QPoint frame = FrameRect(window).topLeft();
    const QPoint inside = KeptInside(frame, outer, available);
    if (inside != frame) MoveFrameTo(window, inside);
}

void PlaceOnScreen(QWidget& window, const QRect& available) {
    if (!Placeable(window)) return;
    if (window.testAttribute(Qt::WA_Moved)) return FitOnScreen(window, available);
    const QMargins decoration = Decoration(window);
    const QSize outer = FittedOuterSize(window, available, decoration);
    const QWidget* owner =
        window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    const QPoint centre =
        owner != nullptr && owner->isVisible() ? FrameRect(*owner).center() : available.center();
    const QPoint topLeft(centre.x() - outer.width() / 2, centre.y() - outer.height() / 2);
    MoveFrameTo(window, KeptInside(topLeft, outer, available));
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
