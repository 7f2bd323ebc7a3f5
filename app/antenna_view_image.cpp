/*
 * Holds the view's picture and paints it unscaled at the top-left over a white fill;
 * SizePictureToControl reallocates and clears it only when the control's size has changed.
 */
#include "app/antenna_view_image.h"

#include <QPainter>

namespace vorlix {

AntennaViewImage::AntennaViewImage(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::CrossCursor);
  // paintEvent fills the whole rect itself, so Qt need not erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(16, 16);
}

void AntennaViewImage::SizePictureToControl() {
  if (picture_.size() == size()) return;
  picture_ = QImage(size(), QImage::Format_RGB16);
  picture_.fill(Qt::white);
}

void AntennaViewImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
}

}  // namespace vorlix
