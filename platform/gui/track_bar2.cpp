/*
 * A horizontal slider with tick marks below and a page step of 10.
 */
#include "platform/gui/track_bar2.h"

namespace vorlix {

TTrackBar2::TTrackBar2(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setTickPosition(QSlider::TicksBelow);
  setPageStep(10);
}

}  // namespace vorlix
