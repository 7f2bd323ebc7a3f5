#pragma once
// TVerDspDlg: the about box, caption "Vorlix", 640 x 420, centred. On the first start it
// serves as a splash and closes itself after a delay.
#include <QDialog>

#include "platform/gui/one_shot_timer.h"

namespace vorlix {

class TVerDspDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TVerDspDlg(QWidget* parent, int splash_ms = 5000);

  // Starts the delay after which the box closes itself.
  void StartSplashTimer() { Timer1.Start(); }
  bool SplashTimerActive() const { return Timer1.IsActive(); }

 private:
  void Timer1Timer();

  OneShotTimer Timer1;
};

}  // namespace vorlix
