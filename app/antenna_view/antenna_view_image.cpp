#include "app/antenna_view/antenna_view_image.h"

#include <QMouseEvent>
#include <QPainter>

namespace vorlix {

AntennaViewImage::AntennaViewImage(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::CrossCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(16, 16);
  setMouseTracking(true);  // the cursor changes over the result picture without a button held
}

void AntennaViewImage::SizePictureToControl() {
  if (picture_.size() == size()) return;
  picture_ = QImage(size(), kViewPictureFormat);
  picture_.fill(Qt::white);
}

void AntennaViewImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
}

void AntennaViewImage::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (OnMouseDown) OnMouseDown(event->button(), event->modifiers(), p.x(), p.y());
  QWidget::mousePressEvent(event);
}

void AntennaViewImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (OnMouseMove) OnMouseMove(p.x(), p.y());
}

void AntennaViewImage::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (OnMouseUp) OnMouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

void AntennaViewImage::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click still counts as a press for the gestures.
  mousePressEvent(event);
  if (event->button() == Qt::LeftButton && OnDoubleClick) OnDoubleClick();
}

}  // namespace vorlix
