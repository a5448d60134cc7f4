#pragma once

#include <QRect>
#include <QScrollArea>

class QApplication;
class QWidget;

namespace tavrel {

// Keeps a window whole within `available`, the work area of its screen: no larger than the
// area, frame included, and moved in where its frame would stick out. A window whose layout
// needs more room than that holds its content in a scroll area.
void FitOnScreen(QWidget& window, const QRect& available);

// Where a window opens: one placed by the program keeps its place; any other is centred on the
// window it belongs to (the screen's work area for a window of its own). Then FitOnScreen.
void PlaceOnScreen(QWidget& window, const QRect& available);

// A scroll area that asks for room for all of its content, so it scrolls only where the screen
// leaves it less; the content widget keeps its own size hint.
class WholeScrollArea : public QScrollArea {
  public:
    explicit WholeScrollArea(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// From now on every window of the program is placed on its screen as it is shown
// (PlaceOnScreen), and fitted again once the window manager has put its frame round it; a
// second call adds nothing.
void KeepWindowsOnScreen(QApplication& application);

}  // namespace tavrel
