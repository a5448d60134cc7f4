#pragma once

#include <QImage>
#include <QScrollArea>

class QMenu;

namespace tavrel {

// The picture of a scroll box: paints its image at the image's device-pixel ratio, so the
// drawing stays sharp on a high-density screen, and reports the mouse in logical pixels.
class ImageWidget : public QWidget {
    Q_OBJECT

  public:
    explicit ImageWidget(QWidget* parent = nullptr);

    const QImage& Image() const { return image_; }
    // The widget takes the image's logical size.
    void SetImage(QImage image);
    // A white picture with a black outline, as the chart image before the first cast.
    void SetBlank(QSize size);
    // Paints the whole picture white, keeping its size.
    void PaintWhite();
    void SetPopupMenu(QMenu* menu) { menu_ = menu; }

  signals:
    void LeftPressed(QPoint position);
    void MouseMoved(QPoint position);
    void LeftReleased();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QImage image_;
    QMenu* menu_ = nullptr;
};

// A scroll box holding one image that can be dragged about inside it: a left press starts
// dragging when the owner says so, each move then shifts the image by the mouse's movement, and
// releasing the button ends it. The scrollable area grows to hold the image where it lies.
class ScrollImage : public QScrollArea {
    Q_OBJECT

  public:
    ScrollImage(const char* boxName, const char* imageName, QWidget* parent = nullptr);

    ImageWidget& Picture() { return *image_; }
    // The image shown, at its device-pixel ratio; the scrollable area follows its size.
    void SetImage(QImage image);
    void SetBlank(QSize size);
    // Dragging from `position` (image coordinates) until the left button is released.
    void StartDragging(QPoint position);
    bool Dragging() const { return dragging_; }
    // Places the image at (left, top) of the box.
    void PlaceImage(QPoint topLeft);
    // Both scroll positions to 0 and the image in the middle of the box, at least 3 pixels in.
    void CentreImage();
    // The room an image has in the box without scroll bars, inside the margins.
    QSize Room() const;

  private:
    void Drag(QPoint position);
    void FitContents();

    QWidget* contents_;
    ImageWidget* image_;
    bool dragging_ = false;
    QPoint dragStart_;
};

// The image's left (or top) in a box of client size `box`: centred, truncated toward zero,
// and at least 3.
int CentredImageOffset(int box, int image);

// The scale at which a drawing of `drawing` logical pixels fills `room` with its proportions
// kept: the whole drawing visible, touching two opposite sides.
double FitScale(QSize room, QSize drawing);

}  // namespace tavrel
