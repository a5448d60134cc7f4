/*
 * Shows one image inside a draggable scroll box. ImageWidget keeps a QImage, paints it at its
 * device-pixel ratio on white, and reports left presses, moves and releases in its own logical
 * coordinates. ScrollImage puts the widget on a contents widget and, after every placement or new
 * image, sets the contents' minimum size to the image's bottom-right plus the margin, so scroll
 * bars appear wherever the image lies. Dragging needs the owner to call StartDragging on a press;
 * later moves shift the image and a release ends it.
 */
#include "chart_view/scroll_image.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace tavrel {
namespace {

constexpr int kImageMargin = 3;

}  // namespace

// Example: box 800, image 600 gives 100; image 900 gives -50, raised to the 3-pixel margin.
int CentredImageOffset(int box, int image) { return std::max(kImageMargin, (box - image) / 2); }

// Example: room 400×300 and drawing 800×400 give min(0.5, 0.75) = 0.5. An empty drawing gets 1.
double FitScale(QSize room, QSize drawing) {
    if (drawing.isEmpty()) return 1;
    // A page squeezed to nothing still shows a picture of a pixel, not none.
    return std::min(std::max(1, room.width()) / static_cast<double>(drawing.width()),
                    std::max(1, room.height()) / static_cast<double>(drawing.height()));
}

ImageWidget::ImageWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void ImageWidget::SetImage(QImage image) {
    image_ = std::move(image);
    // Logical size is the pixel size divided by the ratio: 1440 device pixels at ratio 2 make a
    // 720-pixel widget.
    const QSize logical = (QSizeF(image_.size()) / image_.devicePixelRatio()).toSize();
    if (size() != logical) resize(logical);
    update();
}

void ImageWidget::SetBlank(QSize size) {
    QImage blank(size, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QPainter painter(&blank);
    painter.setPen(Qt::black);
    // The rectangle is one pixel short, so the right and bottom lines fall inside the image.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    painter.end();
    SetImage(std::move(blank));
}

void ImageWidget::PaintWhite() {
    image_.fill(Qt::white);
    update();
}

void ImageWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // WA_OpaquePaintEvent means Qt does not clear the background first, so the exposed area is
    // filled white here; any part beyond the image stays white.
    painter.fillRect(event->rect(), Qt::white);
    if (!image_.isNull()) painter.drawImage(QPointF(0, 0), image_);
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit LeftPressed(event->position().toPoint());
}

void ImageWidget::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMoved(event->position().toPoint());
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit LeftReleased();
}

void ImageWidget::contextMenuEvent(QContextMenuEvent* event) {
    if (menu_ != nullptr) menu_->popup(event->globalPos());
}

ScrollImage::ScrollImage(const char* boxName, const char* imageName, QWidget* parent)
    : QScrollArea(parent), contents_(new QWidget), image_(new ImageWidget(contents_)) {
    setObjectName(QString::fromLatin1(boxName));
    image_->setObjectName(QString::fromLatin1(imageName));
    image_->move(kImageMargin, kImageMargin);
    setWidget(contents_);
    // Resizable contents fill the viewport; the minimum size set by FitContents is what makes it
    // scroll.
    setWidgetResizable(true);
    setBackgroundRole(QPalette::Dark);
    connect(image_, &ImageWidget::MouseMoved, this, &ScrollImage::Drag);
    connect(image_, &ImageWidget::LeftReleased, this, [this] { dragging_ = false; });
    FitContents();
}

void ScrollImage::SetImage(QImage image) {
    image_->SetImage(std::move(image));
    FitContents();
}

void ScrollImage::SetBlank(QSize size) {
    image_->SetBlank(size);
    FitContents();
}

void ScrollImage::StartDragging(QPoint position) {
    dragging_ = true;
    dragStart_ = position;
}

void ScrollImage::Drag(QPoint position) {
    if (!dragging_) return;
    // After the move, the mouse is again at dragStart_ in image coordinates, so dragStart_ never
    // needs updating. Example: start (10, 10), mouse at (15, 12), and the image moves by (5, 2).
    PlaceImage(image_->pos() + position - dragStart_);
}

void ScrollImage::PlaceImage(QPoint topLeft) {
    image_->move(topLeft);
    FitContents();
}

void ScrollImage::CentreImage() {
    // Scrolled back to 0 first, so the placement is measured from the unscrolled contents.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    const QSize box = viewport()->size();
    PlaceImage({CentredImageOffset(box.width(), image_->width()),
                CentredImageOffset(box.height(), image_->height())});
}

QSize ScrollImage::Room() const {
    // maximumViewportSize is the viewport without scroll bars; a margin comes off each side.
    return maximumViewportSize() - QSize(2 * kImageMargin, 2 * kImageMargin);
}

void ScrollImage::FitContents() {
    const QRect area = image_->geometry();
    // QRect's right() is inclusive, hence +1. Example: an image at x 3 and 600 wide has right 602,
    // giving a minimum width of 606.
    contents_->setMinimumSize(std::max(0, area.right() + 1 + kImageMargin),
                              std::max(0, area.bottom() + 1 + kImageMargin));
}

}  // namespace tavrel
