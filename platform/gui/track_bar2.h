#pragma once
// The zoom and slice bars of the main window and the views: a horizontal slider with tick
// marks. It never shows a selection range (Qt sliders have none to hide).
#include <QSlider>

namespace vorlix {

class TTrackBar2 : public QSlider {
  Q_OBJECT
 public:
  explicit TTrackBar2(QWidget* parent = nullptr);
};

}  // namespace vorlix
