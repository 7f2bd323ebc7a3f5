// The orderly close. While an engine call is on the stack (it processes window events in
// its loops) the close becomes a stop request and is carried out once the call returned,
// so nothing the engine uses is freed under it.
#include <QCloseEvent>

#include "app/main_wnd.h"

namespace vorlix {
namespace {

constexpr int kCloseWindowAction = 1;  // the deferred close, queued once however often asked

}  // namespace

void TMainWnd::closeEvent(QCloseEvent* event) {
  if (engine_busy_.IsBusy()) {
    event->ignore();
    engine_busy_.RunWhenIdle(kCloseWindowAction, [this] { close(); });
    return;
  }
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

// The settings are written when the close is allowed. A failed write has been shown to the
// user; the window closes all the same.
bool TMainWnd::FormCloseQuery() {
  WriteMainSettings();
  return true;
}

void TMainWnd::FormClose() {
  ResizeBound = false;
  WindowClosing = true;
  Timer1.Stop();
}

}  // namespace vorlix
